// The library panel as the user meets it, over a real library file: clicks on
// rows and on their painted buttons, what the rows show, the menus, trips that
// fold open, and adding files through Qt's own file dialog. What the model and
// the play queue decide is tested without a screen in tst_librarymodel.
#include "app/AppManager.h"
#include "app/Helpers.h"
#include "app/Settings.h"
#include "controls/Palette.h"
#include "library/DbManager.h"
#include "library/DbModel.h"
#include "library/FilesListView.h"
#include "library/LibraryModel.h"
#include "library/LibraryRowDelegate.h"
#include "library/PlayQueue.h"
#include "library/RecordStore.h"
#include "library/VideoMessage.h"
#include "tests/support/LibraryRows.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {
const QString ImportTime = QStringLiteral("20240101120000000");

QStringList namesOf(const QList<DbModel> &group)
{
    QStringList names;
    for (const DbModel &model : group)
        names << model.fileName;
    return names;
}

int storedRows()
{
    return RecordStore().rows().size();
}

// What the panel hands to the track exporter: each request's files and name.
struct ExportLog
{
    QList<QPair<QStringList, QString>> requests;
    explicit ExportLog(FilesListView *list)
    {
        QObject::connect(list, &FilesListView::exportTrackRequested,
                         [this](const QList<DbModel> &rows, const QString &name) {
                             QStringList paths;
                             for (const DbModel &row : rows)
                                 paths << row.path;
                             requests << qMakePair(paths, name);
                         });
    }
};

// How far apart two colours are, channel by channel.
int distance(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// Pixels of the rectangle nearer the colour than the background.
int pixelsNear(const QImage &image,
               const QRect &rect,
               const QColor &colour,
               const QColor &background)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += distance(pixel, colour) < distance(pixel, background);
        }
    }
    return count;
}

// Pixels of the rectangle within a small distance of the colour.
int pixelsLike(const QImage &image, const QRect &rect, const QColor &colour)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += distance(image.pixelColor(x, y), colour) < 30;
    }
    return count;
}
} // namespace

class TestFileList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clickPlaysThroughTheQueue();
    void deleteButtonIsGuardedForTwoSeconds();
    void emptyListButtonEmptiesTheLibrary();
    void sortButtonKeepsTheChosenRow();
    void rowsPaintThumbnailNameAndBadge();
    void badgeAndTimeHaveTheirToolTips();
    void rowMenuSwitchesTheViewAndExports();
    void tripsFoldOpenAndPlay();
    void tripViewIsRemembered();
    void addingFilesOffersOnlyNewOnes();
    void onlyListedFilesGiveANotice();

private:
    QString touch(const QString &name);
    DbModel entry(const QString &name, const QString &time = ImportTime);
    void store(const DbModel &row) { QVERIFY(RecordStore().addRow(row)); }
    // A one-minute recording `minute` minutes after 2023-05-01 12:00 UTC, with facts.
    DbModel clip(int minute, char channel);
    void storeTwoTrips();
    // The panel over the library as stored now, shown in a window.
    void showList();
    QTreeView *view() const { return m_list->listView(); }
    QPoint centreOf(const QModelIndex &index) const { return view()->visualRect(index).center(); }
    void click(const QModelIndex &index);
    QMenu *openMenu(const QModelIndex &index, const char *name);
    void chooseFromRowMenu(const QString &path, const QString &offered);
    QRect partOf(const QModelIndex &index, QRect LibraryRowDelegate::Layout::*part) const;
    void driveFileDialog(const QStringList &paths);

    QTemporaryDir m_media;
    std::unique_ptr<RecordStore> m_store;
    std::unique_ptr<QWidget> m_window;
    LibraryModel *m_model = nullptr;
    PlayQueue *m_queue = nullptr;
    FilesListView *m_list = nullptr;
    QList<QList<DbModel>> m_groups;
};

void TestFileList::initTestCase()
{
    QVERIFY(m_media.isValid());
    AppManager::instance();
}

void TestFileList::init()
{
    Settings::tripView().set(0);
    m_store = std::make_unique<RecordStore>();
    QVERIFY(m_store->removeAll());
    AppManager::instance()->setPlayModelType(PlayMode::ThreeChannels);
    AppManager::instance()->setSpeedUnitType(SpeedUnit::KilometresPerHour);
}

void TestFileList::cleanup()
{
    m_window.reset();
    m_list = nullptr;
    m_queue = nullptr;
    m_model = nullptr;
    m_groups.clear();
    m_store.reset();
}

QString TestFileList::touch(const QString &name)
{
    return touchFile(m_media.path(), name);
}

DbModel TestFileList::entry(const QString &name, const QString &time)
{
    return libraryRow(m_media.path(), name, time);
}

DbModel TestFileList::clip(int minute, char channel)
{
    return clipRow(m_media.path(), minute, channel, ImportTime);
}

void TestFileList::storeTwoTrips()
{
    for (int minute = 0; minute < 5; ++minute) {
        store(clip(minute, 'F'));
        store(clip(minute, 'R'));
    }
    store(clip(15, 'F'));
}

void TestFileList::showList()
{
    m_window = std::make_unique<QWidget>();
    m_window->setObjectName("KelmoraWidget");
    m_window->resize(376, 700);
    m_model = new LibraryModel(m_store.get(), m_window.get());
    m_model->reload();
    m_queue = new PlayQueue(m_model, m_window.get());
    connect(m_queue, &PlayQueue::groupChosen, m_window.get(),
            [this](const QList<DbModel> &group) { m_groups << group; });
    m_list = new FilesListView(m_model, m_queue, m_window.get(), m_window.get());
    m_list->setPromptHost(m_window.get());
    m_list->resize(376, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestFileList::click(const QModelIndex &index)
{
    view()->scrollTo(index);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, centreOf(index));
}

QMenu *TestFileList::openMenu(const QModelIndex &index, const char *name)
{
    // As a right click does it: the event reaches the list's viewport.
    const QPoint pos = centreOf(index);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view()->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view()->viewport(), &event);
    const QList<QMenu *> menus = m_list->findChildren<QMenu *>(name);
    return menus.isEmpty() ? nullptr : menus.last();
}

void TestFileList::chooseFromRowMenu(const QString &path, const QString &offered)
{
    QMenu *menu = openMenu(m_model->indexOf(path), "rowMenu");
    QVERIFY(menu);
    QAction *action = menu->findChild<QAction *>("panoramaAction");
    QVERIFY(action);
    QCOMPARE(action->text(), offered);
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QTRY_VERIFY(m_list->findChildren<QMenu *>("rowMenu").isEmpty());
}

QRect TestFileList::partOf(const QModelIndex &index, QRect LibraryRowDelegate::Layout::*part) const
{
    // The font the row's figures are measured in, as the delete button's hit test takes it.
    QFont facts = view()->font();
    facts.setPixelSize(12);
    return LibraryRowDelegate::layoutOf(view()->visualRect(index), QFontMetrics(facts),
                                        index.data(LibraryModel::EventCountRole).toInt())
        .*part;
}

void TestFileList::clickPlaysThroughTheQueue()
{
    for (const char *name :
         {"20240101_120000_0001_F.MP4", "20240101_120000_0001_R.MP4", "20240101_130000_0002_F.MP4"})
        store(entry(name));
    AppManager::instance()->setPlayModelType(PlayMode::TwoChannels);
    showList();
    const QModelIndex rear = m_model->index(1, 0);
    click(rear);
    QCOMPARE(m_groups.size(), 1);
    QCOMPARE(namesOf(m_groups.last()),
             QStringList({"20240101_120000_0001_R.MP4", "20240101_120000_0001_F.MP4"}));
    QCOMPARE(view()->currentIndex(), rear);
    // Disabled until the player has opened the group: clicks meanwhile do nothing.
    QVERIFY(!view()->isEnabled());
    click(m_model->index(2, 0));
    QCOMPARE(m_groups.size(), 1);
    m_queue->setBusy(false);
    QVERIFY(view()->isEnabled());

    // What the queue chooses by itself shows chosen; the same group again does not move it.
    m_queue->playNextOf(m_model->entry(rear)->path);
    QCOMPARE(view()->currentIndex(), m_model->index(2, 0));
    m_queue->setBusy(false);
    m_queue->playSameAs(m_model->entry(rear)->path);
    QCOMPARE(m_groups.size(), 3);
    QCOMPARE(view()->currentIndex(), m_model->index(2, 0));
}

void TestFileList::deleteButtonIsGuardedForTwoSeconds()
{
    for (int i = 0; i < 4; ++i)
        store(entry(QString("clip_%1.mp4").arg(i), QString("2024010112000000%1").arg(i)));
    showList();
    const auto deleteFirstRow = [this] {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                          m_list->deleteButtonRect(m_model->index(0, 0)).center());
    };
    deleteFirstRow();
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(storedRows(), 3);
    QCOMPARE(m_groups.size(), 0); // the button takes the click: the row does not play
    QTest::qWait(FilesListView::DeleteGuardMs - 500);
    deleteFirstRow();
    QCOMPARE(m_model->rowCount(), 3); // within two seconds: taken for a double click
    QCOMPARE(m_groups.size(), 0); // nor is the row chosen by it
    QVERIFY(view()->isEnabled());
    QTest::qWait(600);
    deleteFirstRow();
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(storedRows(), 2);
    QCOMPARE(m_model->index(0, 0).data().toString(), QString("clip_2.mp4"));
    // A double click on the button (as a user's arrives: a click, then the
    // double click) deletes one row and plays none.
    QTest::qWait(FilesListView::DeleteGuardMs + 100);
    const QPoint button = m_list->deleteButtonRect(m_model->index(0, 0)).center();
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, button);
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, button);
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(m_model->index(0, 0).data().toString(), QString("clip_3.mp4"));
    QCOMPARE(m_groups.size(), 0);
}

void TestFileList::emptyListButtonEmptiesTheLibrary()
{
    for (int i = 0; i < 4; ++i)
        store(entry(QString("clip_%1.mp4").arg(i)));
    showList();
    click(m_model->index(0, 0));
    m_queue->setBusy(false);
    QSignalSpy nothing(m_queue, &PlayQueue::nothingToPlay);
    m_list->findChild<QPushButton *>("deleteButton")->click();
    QCOMPARE(nothing.size(), 1);
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(view()->model()->rowCount(), 0);
    QCOMPARE(storedRows(), 0);
    QVERIFY(m_queue->currentPath().isEmpty());
}

void TestFileList::sortButtonKeepsTheChosenRow()
{
    store(entry("b_later.mp4", "20240102120000000"));
    store(entry("z_first.mp4", "20240101120000000"));
    store(entry("a_first.mp4", "20240101120000000"));
    showList();
    const QString chosen = QDir(m_media.path()).filePath("z_first.mp4");
    click(m_model->indexOf(chosen));
    m_queue->setBusy(false);
    auto *sort = m_list->findChild<QPushButton *>("pushButton_4");
    QVERIFY(sort);
    sort->click(); // descending: newest first
    QVERIFY(m_model->isDescending());
    QCOMPARE(m_model->index(0, 0).data().toString(), QString("b_later.mp4"));
    QCOMPARE(view()->currentIndex(), m_model->indexOf(chosen));
    sort->click();
    QVERIFY(!m_model->isDescending());
    QCOMPARE(view()->currentIndex(), m_model->indexOf(chosen));
    QCOMPARE(view()->currentIndex().row(), 1);
}

void TestFileList::rowsPaintThumbnailNameAndBadge()
{
    // A row with its picture and three events, one cached without events
    // whose picture is gone, one never read.
    QImage red(58, 58, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(thumbnailPath() + "/red.png"));
    DbModel pictured = entry("a_pictured.mp4", "20240101120000000");
    pictured.thumbnail = "red.png";
    pictured.eventCount = 3;
    store(pictured);
    DbModel cached = entry("b_cached.mp4", "20240101120000001");
    cached.thumbnail = "gone.png";
    cached.eventCount = 0;
    store(cached);
    store(entry("c_never_read.mp4", "20240101120000002"));
    showList();
    const QImage shot = view()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor background = Palette::panelBackground();
    const QColor badge = Palette::eventMark(3);
    const QImage missing
        = LibraryRowDelegate::missingThumbnail().toImage().convertToFormat(QImage::Format_RGB32);

    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = m_model->index(row, 0);
        const QRect thumbnail = partOf(index, &LibraryRowDelegate::Layout::thumbnail);
        const QImage drawn = shot.copy(thumbnail);
        if (row == 0)
            QCOMPARE(drawn.pixelColor(29, 29), QColor(Qt::red));
        else
            QCOMPARE(drawn, missing); // a stand-in, not an empty square
        // The name, in the panel's text colour.
        QVERIFY2(pixelsNear(shot, partOf(index, &LibraryRowDelegate::Layout::name),
                            Palette::panelForeground(), background)
                     > 20,
                 qPrintable(index.data().toString()));
        const QRect button = partOf(index, &LibraryRowDelegate::Layout::deleteButton);
        QVERIFY(button.width() * button.height() - pixelsLike(shot, button, background) > 0);
        // Only a row with events has a badge.
        const QRect badgeRect = partOf(index, &LibraryRowDelegate::Layout::badge);
        QCOMPARE(badgeRect.isEmpty(), row != 0);
        if (row == 0) {
            QCOMPARE(shot.pixelColor(badgeRect.left() + 2, badgeRect.center().y()), badge);
            QVERIFY(pixelsNear(shot, badgeRect, Palette::panelForeground(), badge) > 0);
        } else {
            const QRect facts(partOf(index, &LibraryRowDelegate::Layout::time).topLeft(),
                              partOf(index, &LibraryRowDelegate::Layout::size).bottomRight());
            QCOMPARE(pixelsLike(shot, facts, badge), 0);
        }
    }
}

void TestFileList::badgeAndTimeHaveTheirToolTips()
{
    DbModel withEvents = entry("a_with_events.mp4");
    withEvents.eventCount = 3;
    store(withEvents);
    showList();
    const QModelIndex index = m_model->index(0, 0);
    const auto hover = [this](const QPoint &pos) {
        QHelpEvent event(QEvent::ToolTip, pos, view()->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(view()->viewport(), &event);
    };
    hover(partOf(index, &LibraryRowDelegate::Layout::badge).center());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("Driving events: 3"));
    hover(partOf(index, &LibraryRowDelegate::Layout::name).center());
    QTRY_VERIFY(!QToolTip::isVisible());
    // The time tells whole what a narrow list may cut short: its mark.
    hover(partOf(index, &LibraryRowDelegate::Layout::time).center());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("2024-01-01 12:00:00 (file time)"));
}

void TestFileList::rowMenuSwitchesTheViewAndExports()
{
    // A front camera's row as earlier versions stored it ("F": is3DVideo true),
    // and a panoramic channel whose cached record is of the panoramic type.
    DbModel frontRow = entry("20240101_120000_0001_F.MP4");
    frontRow.is3DVideo = true;
    store(frontRow);
    const QString front = frontRow.path;
    const DbModel panoramicRow = entry("20240101_120000_0001_A.MP4");
    store(panoramicRow);
    const QString panoramic = panoramicRow.path;
    VideoMessage record;
    record.fileName = QFileInfo(panoramic).fileName();
    record.path = panoramic;
    record.filesType = 3;
    QVERIFY(m_store->saveRecord(record));
    AppManager::instance()->setPlayModelType(PlayMode::OneChannel);
    showList();

    chooseFromRowMenu(front, "Show as 360°");
    QCOMPARE(m_model->entry(front)->viewChoice, DbModel::ViewChoice::Panorama);
    chooseFromRowMenu(panoramic, "Show flat");
    QCOMPARE(m_model->entry(panoramic)->viewChoice, DbModel::ViewChoice::Flat);
    QCOMPARE(m_groups.size(), 0); // neither plays

    // The other entry hands the row to the track exporter, named after the file.
    ExportLog exports(m_list);
    QMenu *menu = openMenu(m_model->indexOf(panoramic), "rowMenu");
    QVERIFY(menu);
    QAction *exportTrack = menu->findChild<QAction *>("exportTrackAction");
    QVERIFY(exportTrack);
    exportTrack->trigger();
    menu->close();
    QCOMPARE(exports.requests.size(), 1);
    QCOMPARE(exports.requests.first().first, QStringList({panoramic}));
    QCOMPARE(exports.requests.first().second, QString("20240101_120000_0001_A"));

    // Remembered by the library; choosing for the playing recording opens it again.
    showList();
    chooseFromRowMenu(panoramic, "Show as 360°");
    click(m_model->indexOf(front));
    m_queue->setBusy(false);
    chooseFromRowMenu(front, "Show flat");
    QCOMPARE(m_groups.size(), 2);
    QCOMPARE(m_groups.last().value(0).path, front);
    QCOMPARE(m_groups.last().value(0).viewChoice, DbModel::ViewChoice::Flat);
}

void TestFileList::tripsFoldOpenAndPlay()
{
    storeTwoTrips();
    AppManager::instance()->setPlayModelType(PlayMode::TwoChannels);
    showList();
    m_list->findChild<QPushButton *>("tripsButton")->click();
    QVERIFY(m_list->isTripView());
    QCOMPARE(m_model->tripCount(), 2);

    // Folded at first; a click on the trip's row opens it, another folds it.
    const QModelIndex first = m_model->tripIndex(0);
    const QModelIndex second = m_model->tripIndex(1);
    QVERIFY(!view()->isExpanded(first) && !view()->isExpanded(second));
    const QImage folded = view()->viewport()->grab(view()->visualRect(first)).toImage();
    QCOMPARE(folded.pixelColor(3, folded.height() / 2), Palette::tripHeaderBackground());
    click(first);
    QVERIFY(m_list->isTripOpen(0));
    QVERIFY(view()->isExpanded(first));
    QVERIFY(view()->visualRect(m_model->index(9, 0, first)).isValid());
    // Its mark turns.
    QVERIFY(view()->viewport()->grab(view()->visualRect(first)).toImage() != folded);
    click(m_model->tripIndex(1));
    QVERIFY(m_list->isTripOpen(1));
    click(first);
    QVERIFY(!m_list->isTripOpen(0));
    QVERIFY(!view()->isExpanded(first));
    QCOMPARE(m_groups.size(), 0);

    // The trip's menu exports the lead files' track in playing order.
    QMenu *menu = openMenu(first, "tripMenu");
    QVERIFY(menu);
    ExportLog exports(m_list);
    menu->findChild<QAction *>("exportTripAction")->trigger();
    menu->close();
    QCOMPARE(exports.requests.size(), 1);
    QStringList expected;
    for (int minute = 0; minute < 5; ++minute)
        expected << QDir(m_media.path())
                        .filePath(
                            QString("2023_0501_12%1_F.MOV").arg(minute * 100, 4, 10, QChar('0')));
    QCOMPARE(exports.requests.first().first, expected);
    const QDateTime start = QDateTime(QDate(2023, 5, 1), QTime(12, 0), Qt::UTC).toLocalTime();
    QCOMPARE(exports.requests.first().second, "trip-" + start.toString("yyyyMMdd-HHmmss"));

    // A double click plays the trip (as a user's arrives: a click first); its
    // playing row shows.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, centreOf(first));
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, centreOf(first));
    QCOMPARE(m_groups.size(), 1);
    QCOMPARE(namesOf(m_groups.last()),
             QStringList({"2023_0501_120000_F.MOV", "2023_0501_120000_R.MOV"}));
    QVERIFY(m_list->isTripOpen(0));
    QCOMPARE(view()->currentIndex(), m_model->index(0, 0, first));
    QVERIFY(m_queue->tripPlay().isActive());
    // No other trip starts while the player opens this one.
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, centreOf(m_model->tripIndex(1)));
    QCOMPARE(m_groups.size(), 1);
    m_queue->setBusy(false);

    // The trip menu's "Play trip" plays the trip it was opened on.
    menu = openMenu(m_model->tripIndex(1), "tripMenu");
    QVERIFY(menu);
    menu->findChild<QAction *>("playTripAction")->trigger();
    menu->close();
    QCOMPARE(namesOf(m_groups.last()), QStringList({"2023_0501_121500_F.MOV"}));
    m_queue->setBusy(false);

    // Open trips stay open when rows arrive and when the order is turned round.
    const DbModel added = clip(16, 'F');
    store(added);
    m_model->addRows({added});
    QVERIFY(m_list->isTripOpen(0) && m_list->isTripOpen(1));
    QVERIFY(view()->isExpanded(m_model->tripIndex(0)));
    QVERIFY(view()->visualRect(m_model->indexOf(added.path)).isValid());
    m_list->findChild<QPushButton *>("pushButton_4")->click();
    QVERIFY(m_model->isDescending());
    QVERIFY(view()->isExpanded(m_model->tripIndex(0)) && view()->isExpanded(m_model->tripIndex(1)));
}

void TestFileList::tripViewIsRemembered()
{
    storeTwoTrips();
    showList();
    QVERIFY(!m_list->isTripView());
    QCOMPARE(m_model->rowCount(), 11);
    m_list->findChild<QPushButton *>("tripsButton")->click();
    QCOMPARE(Settings::tripView().get(), 1);
    QCOMPARE(m_model->rowCount(), 2);

    // A panel made later shows trips at once.
    showList();
    QVERIFY(m_list->isTripView());
    QVERIFY(m_model->isTripView());
    QCOMPARE(m_model->rowCount(), 2);
    m_list->findChild<QPushButton *>("tripsButton")->click();
    QCOMPARE(Settings::tripView().get(), 0);
    QVERIFY(!m_model->isTripView());
    QCOMPARE(m_model->rowCount(), 11);
}

void TestFileList::driveFileDialog(const QStringList &paths)
{
    // Qt's own dialog (no native one under Xvfb): type the names and accept.
    QTimer::singleShot(0, this, [this, paths] {
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) != nullptr,
            10000);
        auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(edit);
        QStringList quoted;
        for (const QString &path : paths)
            quoted << "\"" + QFileInfo(path).fileName() + "\"";
        dialog->setDirectory(QFileInfo(paths.first()).path());
        edit->setText(quoted.join(' '));
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

void TestFileList::addingFilesOffersOnlyNewOnes()
{
    store(entry("already.mp4"));
    // Another letter case is another file.
    const QStringList fresh = {touch("2024_0501 it's 前.mp4"), touch("ALREADY.mp4")};
    showList();
    QSignalSpy adds(m_list, &FilesListView::starAddFiles);
    QSignalSpy imports(m_list, &FilesListView::importRequested);

    driveFileDialog({fresh[0], QDir(m_media.path()).filePath("already.mp4"), fresh[1]});
    m_list->findChild<QPushButton *>("pushButton_2")->click();
    QCOMPARE(adds.size(), 1);
    QTRY_COMPARE(imports.size(), 1);
    QCOMPARE(imports.first().at(0).toStringList(), fresh); // in the order picked
    QCOMPARE(imports.first().at(1).toBool(), false);
    QCOMPARE(Settings::lastOpenFolder().get(), m_media.path());
    QCOMPARE(m_model->rowCount(), 1); // the import itself is not the panel's

    // Paths from outside are imported and then played.
    m_list->openPaths({m_media.path()});
    QTRY_COMPARE(imports.size(), 2);
    QCOMPARE(imports.last().at(0).toStringList(), QStringList({m_media.path()}));
    QCOMPARE(imports.last().at(1).toBool(), true);
}

void TestFileList::onlyListedFilesGiveANotice()
{
    store(entry("already.mp4"));
    showList();
    QSignalSpy imports(m_list, &FilesListView::importRequested);
    driveFileDialog({QDir(m_media.path()).filePath("already.mp4")});
    m_list->findChild<QPushButton *>("pushButton_2")->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->findChild<QWidget *>("orbHudView") != nullptr, 10000);
    QTest::qWait(50);
    QCOMPARE(imports.size(), 0);
    QCOMPARE(m_model->rowCount(), 1);
}

KELMORA_TEST_MAIN(QApplication, TestFileList)
#include "tst_filelist.moc"
