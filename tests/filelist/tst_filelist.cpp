// The library panel on a real library file: loading and sorting, grouping,
// navigation, deleting and adding files through Qt's own file dialog.
#include "app/AppManager.h"
#include "app/Helpers.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "library/CmdModel.h"
#include "library/CustomListItem.h"
#include "library/DbManager.h"
#include "library/DbModel.h"
#include "library/FilesListView.h"
#include "library/ImportJob.h"
#include "library/ImportPresenter.h"
#include "library/RecordStore.h"
#include "library/TripHeaderRow.h"
#include "library/VideoMessage.h"
#include "tests/fixtures/RecordingFactory.h"
#include "tests/support/TestClips.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

namespace {
// Collects each model's fileName in the list's own order, so comparing against an expected list
// also checks the order in which a play group names its channels.
QStringList fileNamesOf(const QList<DbModel *> &models)
{
    QStringList names;
    for (const DbModel *model : models)
        names << model->fileName;
    return names;
}

// Reads the first argument of the spy's emission at `index` as the list of models handed to the
// player. This relies on the metatype registered in initTestCase. Callers pass `spy.size() - 1`
// for the latest group, so the spy must have at least one emission.
QList<DbModel *> groupOf(const QSignalSpy &spy, int index)
{
    return spy.at(index).at(0).value<QList<DbModel *>>();
}

// The paths of a table's rows, sorted.
QStringList storedPaths(const QString &table)
{
    // Runs on the default database connection. ORDER BY path makes the comparison independent of
    // the order in which rows were inserted or deleted.
    QSqlQuery query(QString("SELECT path FROM %1 ORDER BY path").arg(table));
    QStringList paths;
    while (query.next())
        paths << query.value(0).toString();
    return paths;
}

// One reading a second at a steady speed, starting at the given latitude.
QVector<FixtureSample> steadyDrive(double knots, double latNmea)
{
    QVector<FixtureSample> samples;
    for (int i = 0; i < 4; ++i) {
        FixtureSample s;
        s.second = i;
        s.latNmea = latNmea + 0.01 * i;
        s.speedKnots = knots;
        samples << s;
    }
    return samples;
}

// Returns a null image when the row widget or its "thumbnail" label is missing, so the comparison
// fails instead of crashing. Converting to RGB32 lets a pixmap-derived image compare equal to one
// loaded from disk in another format.
QImage shownThumbnail(CustomListItem *row)
{
    const auto *label = row ? row->findChild<QLabel *>("thumbnail") : nullptr;
    return label ? label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32)
                 : QImage();
}

// Starts at -1 and stays there if the query reports failure. The count is read right after
// selectDbModels returns, so it is only seen if the callback has run by then.
int countRows(DbTableKind kind)
{
    int rows = -1;
    DbManager::instance()->selectDbModels(
        kind, 0, {}, {},
        [&rows](QList<DbModel *> models, bool ok) { rows = ok ? models.size() : -1; });
    return rows;
}
} // namespace

// Each test seeds the library tables through RecordStore or DbManager, then builds a FilesListView
// inside m_window, which owns it. The test drives the view through its slots, buttons and
// synthetic mouse events, and observes it through signal spies and the database.
class TestFileList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loadsSortedAndResorts();
    void rowWidgetsFollowTheScroll();
    void eventBadgeOnlyWhereEventsAreKnown();
    void clickBuildsTheChannelGroup();
    void playModeChangeRebuildsTheGroup();
    void navigationWrapsAround();
    void deleteIsGuardedForTwoSeconds();
    void deletingTheOnlySelectedRowClearsAll();
    void clearAllEmptiesListAndDatabase();
    void sameNameInThreeFoldersKeepsEachItsOwn();
    void rowMenuSwitchesTheViewAndRemembersIt();
    void addingFilesThroughTheDialogImportsAndPlays();
    void onlyListedFilesGiveANotice();
    void tripViewGroupsFoldsAndIsRemembered();
    void playingATripGoesFileByFile();
    void tripViewSurvivesDeleteAndImport();

private:
    // A one-minute recording whose facts are stored, starting `minute`
    // minutes after 2023-05-01 12:00 UTC, on the front or rear channel.
    QString addClip(int minute, char channel);
    // The library of a trip of five minutes on two channels, then a single
    // front recording after a ten-minute gap.
    void addTwoTrips();
    void showTripView();
    void addEntry(const QString &name, const QString &time, bool onDisk = true);
    void driveFileDialog(const QStringList &paths);
    int rowOf(const QString &path) const;
    QAction *openRowMenu(int row);

    // Shared by every test for the whole run. Files written by one test stay on disk for later
    // ones, while init empties the database tables before each test.
    QTemporaryDir m_media;
    // Parent of the panel under test. Resetting it destroys the FilesListView along with it.
    std::unique_ptr<QWidget> m_window;
    // Non-owning; points into m_window's children and is cleared in cleanup.
    FilesListView *m_list = nullptr;
};

void TestFileList::initTestCase()
{
    // Registers the list type under this name so QSignalSpy can record currentWillPlayList
    // arguments, and groupOf can read them back with value().
    qRegisterMetaType<QList<DbModel *>>("QList<DbModel*>");
    AppManager::instance();
}

void TestFileList::init()
{
    // Every test starts in the flat list with empty file and record tables and three-channel play.
    // Tests that change play mode or the trip-view setting do not restore them; this reset does.
    Settings::tripView().set(0);
    DbManager::instance()->deleteAllData(DbTableKind::LoadFiles);
    DbManager::instance()->deleteAllData(DbTableKind::VideoMessage);
    AppManager::instance()->setPlayModelType(PlayMode::ThreeChannels);
}

void TestFileList::cleanup()
{
    // Destroys the window first, which deletes the panel it owns. m_list is then nulled so no
    // later test sees a dangling pointer.
    m_window.reset();
    m_list = nullptr;
}

void TestFileList::addEntry(const QString &name, const QString &time, bool onDisk)
{
    // With onDisk false, only the database row exists and no file is created at the path.
    const QString path = QDir(m_media.path()).filePath(name);
    if (onDisk) {
        QFile file(path);
        // Opening for writing creates an empty file; its content never matters to these tests.
        file.open(QIODevice::WriteOnly);
    }
    DbModel model;
    model.fileName = name;
    model.path = path;
    model.time = time;
    model.size = "1.0";
    RecordStore().addRow(model);
}

// a_first and z_first share a time string and b_later's is larger. So ascending order puts the tie
// first, with the name breaking the tie.
void TestFileList::loadsSortedAndResorts()
{
    addEntry("b_later.mp4", "20240102120000000");
    addEntry("z_first.mp4", "20240101120000000");
    addEntry("a_first.mp4", "20240101120000000");
    m_window = std::make_unique<QWidget>();
    // The rows are loaded while the panel is constructed, since rowCount is already 3 with no
    // further call.
    m_list = new FilesListView(m_window.get(), m_window.get());
    QCOMPARE(m_list->rowCount(), 3);
    QStringList order;
    for (int row = 0; row < 3; ++row)
        order << m_list->modelAt(row)->fileName;
    QCOMPARE(order, QStringList({"a_first.mp4", "z_first.mp4", "b_later.mp4"}));

    // "pushButton_4" is the sort-direction toggle. After one click, time order reverses but the
    // two tied rows keep ascending name order.
    auto *sort = m_list->findChild<QPushButton *>("pushButton_4");
    QVERIFY(sort);
    sort->click(); // descending: newest first, names still ascending
    order.clear();
    for (int row = 0; row < 3; ++row)
        order << m_list->modelAt(row)->fileName;
    QCOMPARE(order, QStringList({"b_later.mp4", "a_first.mp4", "z_first.mp4"}));
}

void TestFileList::rowWidgetsFollowTheScroll()
{
    for (int i = 0; i < 200; ++i)
        addEntry(QString("clip_%1.mp4").arg(i, 3, 10, QChar('0')), "20240101120000000", false);
    m_window = std::make_unique<QWidget>();
    m_list = new FilesListView(m_window.get(), m_window.get());
    // A 600-pixel-high list shows only a screenful of rows. That screenful is what the bound of 20
    // created widgets is measured against.
    m_list->resize(376, 600);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QListWidget *list = m_list->listWidget();
    // Counts the rows that currently have an item widget, that is, the rows built so far.
    const auto made = [list] {
        int count = 0;
        for (int row = 0; row < list->count(); ++row)
            count += list->itemWidget(list->item(row)) != nullptr;
        return count;
    };
    // Only the rows on screen get widgets, and they show their entries.
    QTRY_VERIFY(list->itemWidget(list->item(0)));
    QVERIFY(made() < 20);
    auto *first = qobject_cast<CustomListItem *>(list->itemWidget(list->item(0)));
    QVERIFY(first);
    QCOMPARE(first->model(), m_list->modelAt(0));
    QVERIFY(first->findChild<QLabel *>("label1"));
    QCOMPARE(first->findChild<QLabel *>("label1")->text(), QString("clip_000.mp4"));

    // Jumping straight to the bottom must build widgets for the last rows. The total stays under
    // 40 across both screenfuls, so the rows skipped over get none.
    list->scrollToBottom();
    QTRY_VERIFY(list->itemWidget(list->item(199)));
    QVERIFY(made() < 40);
    // A row selected before its widget exists is drawn selected once it does.
    // (After the list's start-up clear of the current row, 100 ms in.)
    QTest::qWait(150);
    list->setCurrentRow(100);
    QTRY_VERIFY(list->itemWidget(list->item(100)));
    // Row 100 is off screen when selected. Its widget is created only after scrolling to it, and
    // must then carry the "selected" property.
    QCOMPARE(list->itemWidget(list->item(100))->property("selected").toBool(), true);
}

void TestFileList::eventBadgeOnlyWhereEventsAreKnown()
{
    addEntry("a_with_events.mp4", "20240101120000000");
    // Times differing only in the last digit fix the row order at a, b, c, so `expected` can be
    // indexed by row.
    addEntry("b_cached.mp4", "20240101120000001");
    addEntry("c_never_read.mp4", "20240101120000002");
    const QString withEvents = QDir(m_media.path()).filePath("a_with_events.mp4");
    const QString cached = QDir(m_media.path()).filePath("b_cached.mp4");
    // Caching a record stores its count with the default limits; one without
    // samples has none.
    VideoMessage record;
    // Only name and path are set, so the cached record has no samples and its stored count is 0.
    // That is unlike the never-read row, whose count stays -1.
    record.fileName = "b_cached.mp4";
    record.path = cached;
    RecordStore().saveRecord(record);
    // saveRecord marks the record as saved; the test relies on that flag to know the write
    // happened.
    QVERIFY(record.isSave);
    // As a record with three events leaves its row.
    QVERIFY(DbManager::instance()->mergeJsonMessage(DbTableKind::LoadFiles, "path", withEvents,
                                                    {{DbModel::EventCountKey, 3}}));

    m_window = std::make_unique<QWidget>();
    m_list = new FilesListView(m_window.get(), m_window.get());
    m_list->resize(376, 600);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QListWidget *list = m_list->listWidget();
    // One row of each kind: 3 from merged JSON, 0 from a cached record without events, -1 for a
    // file never read.
    const QList<int> expected = {3, 0, -1};
    for (int row = 0; row < 3; ++row) {
        QTRY_VERIFY(list->itemWidget(list->item(row)));
        auto *item = qobject_cast<CustomListItem *>(list->itemWidget(list->item(row)));
        QCOMPARE(item->model()->eventCount, expected.at(row));
        auto *badge = item->findChild<QLabel *>("eventBadge");
        // Only a known positive count gets a badge. Rows with 0 or -1 must have no badge label at
        // all, not merely a hidden one.
        QCOMPARE(badge != nullptr, row == 0);
        if (badge) {
            QCOMPARE(badge->text(), QString("3"));
            QVERIFY(badge->isVisible());
            QCOMPARE(badge->toolTip(), QString("Driving events: 3"));
        }
    }
    // The count survives the row being written again (a view choice, say).
    DbModel copy = *m_list->modelAt(0);
    DbModel reread;
    reread.path = copy.path;
    reread.fromJsonMessage(copy.toDbMap().value("jsonMessage"));
    QCOMPARE(reread.eventCount, 3);
}

void TestFileList::clickBuildsTheChannelGroup()
{
    // All four rows share one time string, so they sort by name. The three 0001 files differ only
    // in the channel letter, and 0002_F has another stem.
    addEntry("20240101_120000_0001_F.MP4", "20240101120000000");
    addEntry("20240101_120000_0001_R.MP4", "20240101120000000");
    addEntry("20240101_120000_0001_I.MP4", "20240101120000000");
    addEntry("20240101_130000_0002_F.MP4", "20240101120000000");
    m_window = std::make_unique<QWidget>();
    m_list = new FilesListView(m_window.get(), m_window.get());
    QSignalSpy groups(m_list, &FilesListView::currentWillPlayList);
    // Rows in name order: I, F, R, 0002_F.
    int rRow = -1;
    // Finds the rear file's row by name rather than assuming its index.
    for (int row = 0; row < m_list->rowCount(); ++row)
        if (m_list->modelAt(row)->fileName.endsWith("_R.MP4"))
            rRow = row;
    // Calls the click slot directly, so no shown window or mouse event is needed.
    m_list->on_listWidget_itemClicked(m_list->listWidget()->item(rRow));
    QCOMPARE(groups.size(), 1);
    QCOMPARE(fileNamesOf(groupOf(groups, 0)),
             QStringList({"20240101_120000_0001_R.MP4", "20240101_120000_0001_F.MP4",
                          "20240101_120000_0001_I.MP4"}));
    QVERIFY(!m_list->listWidget()->isEnabled()); // until the player reports back
    // enableList stands in for the player's report that the group opened.
    m_list->enableList();
    QVERIFY(m_list->listWidget()->isEnabled());

    // In one-channel mode the same click yields a group holding only the clicked file.
    AppManager::instance()->setPlayModelType(PlayMode::OneChannel);
    m_list->on_listWidget_itemClicked(m_list->listWidget()->item(rRow));
    QCOMPARE(fileNamesOf(groupOf(groups, groups.size() - 1)),
             QStringList({"20240101_120000_0001_R.MP4"}));
}

void TestFileList::playModeChangeRebuildsTheGroup()
{
    addEntry("20240101_120000_0001_F.MP4", "20240101120000000");
    addEntry("20240101_120000_0001_R.MP4", "20240101120000000");
    // The panel is built in one-channel mode, so the first click below produces a one-file group.
    AppManager::instance()->setPlayModelType(PlayMode::OneChannel);
    m_window = std::make_unique<QWidget>();
    m_list = new FilesListView(m_window.get(), m_window.get());
    QSignalSpy groups(m_list, &FilesListView::currentWillPlayList);
    AppManager::instance()->setPlayModelType(
        PlayMode::TwoChannels); // nothing chosen yet: nothing announced
    QCOMPARE(groups.size(), 0);
    // Row 0 is the F file, since F sorts before R, and it becomes current.
    m_list->on_listWidget_itemClicked(m_list->listWidget()->item(0));
    // Passing through OneChannel first makes the last call a real change to TwoChannels. The
    // expected group then holds the current F file with its R partner.
    AppManager::instance()->setPlayModelType(PlayMode::OneChannel);
    AppManager::instance()->setPlayModelType(PlayMode::TwoChannels);
    QCOMPARE(fileNamesOf(groupOf(groups, groups.size() - 1)),
             QStringList({"20240101_120000_0001_F.MP4", "20240101_120000_0001_R.MP4"}));
}

void TestFileList::navigationWrapsAround()
{
    for (int i = 0; i < 3; ++i)
        addEntry(QString("clip_%1.mp4").arg(i), QString("2024010112000000%1").arg(i));
    AppManager::instance()->setPlayModelType(PlayMode::OneChannel);
    m_window = std::make_unique<QWidget>();
    m_list = new FilesListView(m_window.get(), m_window.get());
    QSignalSpy groups(m_list, &FilesListView::currentWillPlayList);
    QSignalSpy deletes(m_list, &FilesListView::userSelectDelete);
    // Name of the first file in the latest group, or an empty string before any group is emitted.
    const auto lastPlayed = [&groups] {
        return groups.isEmpty() ? QString()
                                : fileNamesOf(groupOf(groups, groups.size() - 1)).value(0);
    };
    const QString last = m_list->modelAt(2)->path;
    const QString first = m_list->modelAt(0)->path;

    // Next of the last row wraps to row 0.
    m_list->playNextOf(last);
    QCOMPARE(lastPlayed(), QString("clip_0.mp4"));
    m_list->playNextOf(first); // the list is disabled while a group opens: ignored
    QCOMPARE(groups.size(), 1);
    m_list->enableList();
    // Previous of the first row wraps to the last row and moves the selection there.
    m_list->playPreviousOf(first);
    QCOMPARE(lastPlayed(), QString("clip_2.mp4"));
    QCOMPARE(m_list->listWidget()->currentRow(), 2);
    // The list is still disabled from the previous call here, yet a group is emitted. The same-as
    // call therefore is not blocked by the disabled list, unlike next and previous.
    m_list->playSameAs(first);
    QCOMPARE(lastPlayed(), QString("clip_0.mp4"));
    QCOMPARE(m_list->listWidget()->currentRow(), 2); // same-as does not move the selection
    m_list->enableList();
    // The path is not in the list, so no group is expected. Instead userSelectDelete is emitted
    // once, with both arguments true.
    m_list->playNextOf(QDir(m_media.path()).filePath("gone.mp4"));
    QCOMPARE(deletes.size(), 1);
    QCOMPARE(deletes.first().at(0).toBool(), true);
    QCOMPARE(deletes.first().at(1).toBool(), true);
}

void TestFileList::deleteIsGuardedForTwoSeconds()
{
    for (int i = 0; i < 3; ++i)
        addEntry(QString("clip_%1.mp4").arg(i), QString("2024010112000000%1").arg(i));
    m_window = std::make_unique<QWidget>();
    m_list = new FilesListView(m_window.get(), m_window.get());
    m_window->show();
    // Each row widget holds exactly one push button, its delete button. The click goes through it
    // as a user's would.
    const auto deleteRow = [this](int row) {
        QWidget *rowWidget = m_list->rowWidget(row);
        QVERIFY(rowWidget);
        QList<QPushButton *> buttons = rowWidget->findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 1);
        buttons.first()->click();
    };
    // The first delete removes row 0 (clip_0) from both the list and the LoadFiles table.
    deleteRow(0);
    QCOMPARE(m_list->rowCount(), 2);
    QCOMPARE(countRows(DbTableKind::LoadFiles), 2);
    // At 1.5 s the second delete falls inside the guard. After 0.6 s more, the total of 2.1 s is
    // past it. The row then deleted is clip_1, leaving clip_2.
    QTest::qWait(1500);
    deleteRow(0);
    QCOMPARE(m_list->rowCount(), 2); // within two seconds: ignored
    QTest::qWait(600);
    deleteRow(0);
    QCOMPARE(m_list->rowCount(), 1);
    QCOMPARE(countRows(DbTableKind::LoadFiles), 1);
    QCOMPARE(m_list->modelAt(0)->fileName, QString("clip_2.mp4"));
}

void TestFileList::deletingTheOnlySelectedRowClearsAll()
{
    addEntry("only.mp4", "20240101120000000");
    m_window = std::make_unique<QWidget>();
    m_list = new FilesListView(m_window.get(), m_window.get());
    QSignalSpy deletes(m_list, &FilesListView::userSelectDelete);
    // Makes the only row the current one, as if the player were about to open it.
    m_list->on_listWidget_itemClicked(m_list->listWidget()->item(0));
    m_list->enableList(); // the player has opened the group
    QWidget *rowWidget = m_list->rowWidget(0);
    // Deleting the current and only row is expected to empty the list, emit userSelectDelete once
    // and leave no current model.
    rowWidget->findChild<QPushButton *>()->click();
    QCOMPARE(m_list->rowCount(), 0);
    QCOMPARE(deletes.size(), 1);
    QCOMPARE(m_list->currentModel(), nullptr);
    QCOMPARE(countRows(DbTableKind::LoadFiles), 0);
}

void TestFileList::clearAllEmptiesListAndDatabase()
{
    for (int i = 0; i < 4; ++i)
        addEntry(QString("clip_%1.mp4").arg(i), "20240101120000000");
    m_window = std::make_unique<QWidget>();
    m_list = new FilesListView(m_window.get(), m_window.get());
    QSignalSpy deletes(m_list, &FilesListView::userSelectDelete);
    // "deleteButton" clears every row in one step. It is expected to emit userSelectDelete once,
    // empty the table and leave no play group.
    m_list->findChild<QPushButton *>("deleteButton")->click();
    QCOMPARE(m_list->rowCount(), 0);
    QCOMPARE(deletes.size(), 1);
    QCOMPARE(countRows(DbTableKind::LoadFiles), 0);
    QVERIFY(m_list->playGroup().isEmpty());
}

// Rows are found by path because several rows can share a file name. Returns -1 when the path is
// not listed.
int TestFileList::rowOf(const QString &path) const
{
    for (int row = 0; row < m_list->rowCount(); ++row) {
        if (m_list->modelAt(row)->path == path)
            return row;
    }
    return -1;
}

void TestFileList::sameNameInThreeFoldersKeepsEachItsOwn()
{
    // A camera restarts its numbering after each format: three FILE0001.MP4,
    // each with its own drive and picture size. The first was added by an
    // earlier version (name-keyed row, thumbnail and cached record).
    QStringList paths;
    // Different picture sizes give each recording a distinct thumbnail. Different speeds make each
    // record's maximum speed identify its file.
    const QSize sizes[] = {{160, 90}, {96, 160}, {128, 128}};
    const double knots[] = {20, 40, 60};
    for (int i = 0; i < 3; ++i) {
        const QString folder = QDir(m_media.path()).filePath(QString("card%1").arg(i + 1));
        QVERIFY(QDir().mkpath(folder));
        // Each recording is written into its own folder under the same name. Its telemetry comes
        // from steadyDrive with a latitude offset of one per folder.
        RecordingFactory factory(folder);
        factory.setPreset("ultrafast");
        factory.setVideo(sizes[i].width(), sizes[i].height());
        QVERIFY2(factory.makeTextStream("FILE0001.MP4", steadyDrive(knots[i], 2232.1 + i)),
                 qPrintable(factory.error()));
        paths << factory.path("FILE0001.MP4");
    }
    const auto modelOf = [](const QString &path) {
        DbModel model;
        model.path = path;
        model.fileName = QFileInfo(path).fileName();
        return model;
    };

    // The first recording is entered directly, with an older time, a tiny size and is3DVideo set,
    // rather than imported.
    DbModel earlier = modelOf(paths[0]);
    earlier.time = "20230101120000000";
    earlier.size = "0.1";
    earlier.is3DVideo = true; // what earlier versions stored for an "F" in the name
    QVERIFY(RecordStore().addRow(earlier));
    QImage legacy(58, 58, QImage::Format_RGB32);
    legacy.fill(Qt::red);
    // A solid red 58 by 58 image under the name-keyed file name. It cannot be mistaken for a
    // thumbnail rendered from a recording.
    QVERIFY(legacy.save(thumbnailPath() + "/FILE0001_.png"));
    // As the render view of earlier versions cached it, after its first play.
    VideoMessage cached = RecordStore().find(earlier);
    RecordStore().saveRecord(cached);
    QVERIFY(cached.isSave);

    {
        // The store and job live only in this block. The import of the other two recordings has
        // finished, waiting up to a minute, and both are gone before the panel is built.
        RecordStore store;
        ImportJob import(&store);
        QSignalSpy finished(&import, &ImportJob::finished);
        import.importPaths({paths[1], paths[2]}, false);
        QVERIFY(finished.wait(60000));
    }
    m_window = std::make_unique<QWidget>();
    m_list = new FilesListView(m_window.get(), m_window.get());
    QCOMPARE(m_list->rowCount(), 3);

    // Each row shows its own picture: the old row its old one.
    QImage own[3];
    // Expected images: the legacy picture for the old row, and the files named by
    // CmdModel::thumbnailName for the two imported paths.
    own[0] = legacy;
    for (int i : {1, 2})
        own[i] = QImage(thumbnailPath() + "/" + CmdModel::thumbnailName(paths[i]))
                     .convertToFormat(QImage::Format_RGB32);
    // Checks that the imported thumbnails exist and differ from each other and from the legacy
    // image, so the per-row comparisons below can tell them apart.
    QVERIFY(!own[1].isNull() && own[1] != own[2] && own[1] != legacy);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(shownThumbnail(m_list->rowWidget(rowOf(paths[i]))) == own[i],
                 qPrintable(paths[i]));

    // Each shows its own telemetry, first parsed then from the cache, as the
    // render view looks it up and stores it.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 3; ++i) {
            VideoMessage record = RecordStore().find(*m_list->modelAt(rowOf(paths[i])));
            // maxSpeed is a string; converting it and allowing 0.01 knots tolerates formatting.
            // For example, 40 must match the second recording.
            QVERIFY2(qAbs(record.maxSpeed.toDouble() - knots[i]) < 0.01,
                     qPrintable(QString("%1: %2 knots").arg(paths[i], record.maxSpeed)));
            QCOMPARE(record.path, paths[i]);
            QCOMPARE(record.isSave,
                     i == 0 || pass == 1); // the old row's record is read, not parsed
            if (!record.isSave)
                RecordStore().saveRecord(record);
        }
    }

    // The selection survives a re-sort in either direction on its own path.
    m_list->on_listWidget_itemClicked(m_list->listWidget()->item(rowOf(paths[1])));
    m_list->enableList();
    auto *sort = m_list->findChild<QPushButton *>("pushButton_4");
    // Two clicks flip the order down and back up. The current model and current row must both
    // still be the second recording, found by its path.
    sort->click();
    sort->click();
    QCOMPARE(m_list->currentModel()->path, paths[1]);
    QCOMPARE(m_list->listWidget()->currentRow(), rowOf(paths[1]));

    // Deleting one keeps the others' rows and records.
    m_list->rowWidget(rowOf(paths[1]))->findChild<QPushButton *>()->click();
    QCOMPARE(m_list->rowCount(), 2);
    QCOMPARE(storedPaths("LoadFiles"), QStringList({paths[0], paths[2]}));
    QCOMPARE(storedPaths("VideoMessage"), QStringList({paths[0], paths[2]}));

    // So does deleting the old row (a fresh panel: no two-second guard).
    m_window = std::make_unique<QWidget>();
    m_list = new FilesListView(m_window.get(), m_window.get());
    QCOMPARE(m_list->rowCount(), 2);
    // Deleting the old, name-keyed row leaves only the third recording's rows. The remaining row
    // still shows its own thumbnail.
    m_list->rowWidget(rowOf(paths[0]))->findChild<QPushButton *>()->click();
    QCOMPARE(storedPaths("LoadFiles"), QStringList({paths[2]}));
    QCOMPARE(storedPaths("VideoMessage"), QStringList({paths[2]}));
    QVERIFY(shownThumbnail(m_list->rowWidget(0)) == own[2]);
}

QAction *TestFileList::openRowMenu(int row)
{
    // As a right click does it: the event reaches the list's viewport.
    QWidget *viewport = m_list->listWidget()->viewport();
    // Uses the centre of the row's rectangle in viewport coordinates. This is only meaningful when
    // the row is laid out, which is why callers show the window first.
    const QPoint pos
        = m_list->listWidget()->visualItemRect(m_list->listWidget()->item(row)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &event);
    // Takes the last "rowMenu" child, because an earlier menu can still exist. Returns null when
    // no menu opened or it has no "panoramaAction".
    const QList<QMenu *> menus = m_list->findChildren<QMenu *>("rowMenu");
    return menus.isEmpty() ? nullptr : menus.last()->findChild<QAction *>("panoramaAction");
}

void TestFileList::rowMenuSwitchesTheViewAndRemembersIt()
{
    // A front camera's row as earlier versions stored it ("F": is3DVideo true),
    // and a panoramic channel whose cached record is of the panoramic type.
    const QString front = QDir(m_media.path()).filePath("20240101_120000_0001_F.MP4");
    const QString panoramic = QDir(m_media.path()).filePath("20240101_120000_0001_A.MP4");
    for (const QString &path : {front, panoramic}) {
        QFile(path).open(QIODevice::WriteOnly);
        DbModel model;
        model.fileName = QFileInfo(path).fileName();
        model.path = path;
        model.time = "20240101120000000";
        // Only the front file is stored with is3DVideo set. The panoramic file's view type comes
        // from its cached record instead.
        model.is3DVideo = path == front;
        QVERIFY(RecordStore().addRow(model));
    }
    VideoMessage record;
    record.fileName = QFileInfo(panoramic).fileName();
    record.path = panoramic;
    record.filesType = 3;
    RecordStore().saveRecord(record);
    AppManager::instance()->setPlayModelType(PlayMode::OneChannel);

    // Checks the offered label, waits for the menu to show, and clicks the action where a user
    // would. It then waits for every "rowMenu" to be gone, so the next openRowMenu finds a fresh
    // one.
    const auto choose = [this](const QString &path, const QString &offered) {
        QAction *action = openRowMenu(rowOf(path));
        QVERIFY(action);
        QCOMPARE(action->text(), offered);
        auto *menu = qobject_cast<QMenu *>(action->parent());
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QTRY_VERIFY(m_list->findChildren<QMenu *>("rowMenu").isEmpty());
    };
    // Reads the choice stored for one path. It falls back to Automatic unless exactly one row
    // matches.
    const auto storedChoice = [](const QString &path) {
        DbModel::ViewChoice choice = DbModel::ViewChoice::Automatic;
        DbManager::instance()->selectDbModels(DbTableKind::LoadFiles, 0, {{"path", path}}, {},
                                              [&](QList<DbModel *> models, bool) {
                                                  if (models.size() == 1)
                                                      choice = models.first()->viewChoice;
                                              });
        return choice;
    };

    m_window = std::make_unique<QWidget>();
    m_list = new FilesListView(m_window.get(), m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Each file is offered the view it is not shown in. The front file is offered "Show as 360°"
    // and the panoramic one "Show flat", and each pick is stored.
    choose(front, "Show as 360°");
    QCOMPARE(storedChoice(front), DbModel::ViewChoice::Panorama);
    QCOMPARE(m_list->modelAt(rowOf(front))->viewChoice, DbModel::ViewChoice::Panorama);
    choose(panoramic, "Show flat");
    QCOMPARE(storedChoice(panoramic), DbModel::ViewChoice::Flat);

    // The other entry hands the row to the track exporter, named after the file.
    QStringList requested;
    // The handler records every model's path followed by the name given. The expected name is the
    // file name without its extension.
    connect(m_list, &FilesListView::exportTrackRequested,
            [&requested](const QList<DbModel> &models, const QString &name) {
                for (const DbModel &model : models)
                    requested << model.path;
                requested << name;
            });
    QVERIFY(openRowMenu(rowOf(panoramic)));
    QMenu *menu = m_list->findChildren<QMenu *>("rowMenu").last();
    QAction *exportTrack = menu->findChild<QAction *>("exportTrackAction");
    QVERIFY(exportTrack);
    // Triggering the action directly skips the click; the menu is then closed by hand.
    exportTrack->trigger();
    menu->close();
    QCOMPARE(requested, QStringList({panoramic, "20240101_120000_0001_A"}));

    // Remembered by the library; choosing for the playing recording opens it again.
    m_window = std::make_unique<QWidget>();
    m_list = new FilesListView(m_window.get(), m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    choose(panoramic, "Show as 360°");
    QSignalSpy groups(m_list, &FilesListView::currentWillPlayList);
    m_list->on_listWidget_itemClicked(m_list->listWidget()->item(rowOf(front)));
    m_list->enableList();
    choose(front, "Show flat");
    // Two groups are expected: one from the click, and one re-emitted because the choice changed
    // for the recording being played. The second carries the front file with its new Flat choice.
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groupOf(groups, 1).value(0)->path, front);
    QCOMPARE(groupOf(groups, 1).value(0)->viewChoice, DbModel::ViewChoice::Flat);
    QCOMPARE(storedChoice(front), DbModel::ViewChoice::Flat);
    QCOMPARE(storedChoice(panoramic), DbModel::ViewChoice::Panorama);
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

void TestFileList::addingFilesThroughTheDialogImportsAndPlays()
{
    QStringList clips;
    // An apostrophe, a non-ASCII character and spaces in the names exercise the quoting used by
    // driveFileDialog.
    for (const QString &name : {QString("2024_0501 it's 前.mp4"), QString("second clip.mp4")}) {
        const QString path
            = makeTestClip(QDir(m_media.path()).filePath(name), "testsrc2=s=160x90:r=10:d=1");
        QVERIFY(!path.isEmpty());
        clips << path;
    }
    addEntry("already.mp4", "20240101120000000");
    m_window = std::make_unique<QWidget>();
    m_window->resize(1108, 693);
    auto *videoView = new QWidget(m_window.get());
    videoView->resize(732, 495);
    m_list = new FilesListView(m_window.get(), m_window.get());
    m_list->setVideoView(videoView);
    // As the main window wires them.
    auto *import = new ImportJob(new RecordStore(m_window.get()), m_window.get());
    new ImportPresenter(import, videoView, m_window.get());
    m_list->setImportJob(import);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QSignalSpy adds(m_list, &FilesListView::starAddFiles);
    QSignalSpy groups(m_list, &FilesListView::currentWillPlayList);

    driveFileDialog(clips);
    // "pushButton_2" opens the dialog. The dialog is driven by the timer already queued, and
    // starAddFiles is expected right away.
    m_list->findChild<QPushButton *>("pushButton_2")->click();
    QCOMPARE(adds.size(), 1);
    // Up to a minute for both imports to add their rows, then up to ten seconds for the first new
    // row's group.
    QTRY_COMPARE_WITH_TIMEOUT(m_list->rowCount(), 3, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(groups.size(), 1, 10000);
    // Ascending order: the first new row (after the one already listed) plays.
    QCOMPARE(fileNamesOf(groupOf(groups, 0)).value(0), QString("2024_0501 it's 前.mp4"));
    // The folder of the chosen files is stored as the last open path.
    QCOMPARE(settingsValue(SettingsKeys::LastOpenPath), m_media.path());
    QVERIFY(QFileInfo::exists(thumbnailPath() + "/" + CmdModel::thumbnailName(clips.first())));
}

void TestFileList::onlyListedFilesGiveANotice()
{
    addEntry("already.mp4", "20240101120000000");
    m_window = std::make_unique<QWidget>();
    m_window->resize(1108, 693);
    m_list = new FilesListView(m_window.get(), m_window.get());
    // The window itself serves as the video view, and no import job is set.
    m_list->setVideoView(m_window.get());
    m_window->show();
    // Only a file that is already listed is chosen. A notice named "orbHudView" must appear in the
    // window, and the row count must stay at one.
    driveFileDialog({QDir(m_media.path()).filePath("already.mp4")});
    m_list->findChild<QPushButton *>("pushButton_2")->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->findChild<QWidget *>("orbHudView") != nullptr, 10000);
    QCOMPARE(m_list->rowCount(), 1);
}

QString TestFileList::addClip(int minute, char channel)
{
    const QDateTime start
        = QDateTime(QDate(2023, 5, 1), QTime(12, 0), Qt::UTC).addSecs(minute * 60);
    const QString name
        = start.toString("yyyy_MMdd_HHmmss") + QStringLiteral("_%1.MOV").arg(QChar(channel));
    // addEntry creates the file and a plain row. That row is deleted by path just below and
    // written again with the clip facts, so the path keeps a single row.
    addEntry(name, "20240101120000000");
    // The row again, with the facts the player stores once it read the file.
    DbModel model;
    model.fileName = name;
    model.path = QDir(m_media.path()).filePath(name);
    model.time = "20240101120000000";
    model.size = "1.0";
    model.hasClip = true;
    model.clip.path = model.path;
    model.clip.startMs = start.toMSecsSinceEpoch();
    // Each clip lasts 60 s and covers 1000 m. Five lead clips make the 5:00 and 5.0 KM of the
    // first trip header. 5000 m in miles is about 3.1.
    model.clip.durationMs = 60000;
    model.clip.metres = 1000;
    // Distinct per minute, so no two clips share a maximum speed.
    model.clip.maxKnots = 40 + minute;
    model.clip.movingKnots = 30.0 * 60;
    model.clip.movingSamples = 60;
    model.clip.fixes = 60;
    DbManager::instance()->deleteData(DbTableKind::LoadFiles, {{"path", model.path}});
    RecordStore().addRow(model);
    return model.path;
}

void TestFileList::addTwoTrips()
{
    // Minutes 0 to 4 on both channels give ten files. Minute 15 follows ten minutes after the
    // minute-4 clip ends, and the tests expect it to form a second trip.
    for (int minute = 0; minute < 5; ++minute) {
        addClip(minute, 'F');
        addClip(minute, 'R');
    }
    addClip(15, 'F');
}

void TestFileList::showTripView()
{
    m_window = std::make_unique<QWidget>();
    // Sized so both headers and the opened rows lie inside the viewport, where the mouse clicks in
    // the trip tests land.
    m_window->resize(376, 700);
    m_list = new FilesListView(m_window.get(), m_window.get());
    m_list->resize(376, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // "tripsButton" switches to the trip view. The switch is also stored in the setting that init
    // resets.
    m_list->findChild<QPushButton *>("tripsButton")->click();
    QVERIFY(m_list->isTripView());
}

void TestFileList::tripViewGroupsFoldsAndIsRemembered()
{
    addTwoTrips();
    AppManager::instance()->setSpeedUnitType(SpeedUnit::KilometresPerHour);
    showTripView();
    QListWidget *list = m_list->listWidget();
    QCOMPARE(m_list->tripCount(), 2);
    // Rows are header, ten files, header, one file. That places the headers at rows 0 and 11, with
    // no model at row 0.
    QCOMPARE(m_list->rowCount(), 13); // two headers and eleven files
    QCOMPARE(m_list->trip(0).clips.size(), 10);
    // Only the five F files lead the first trip. Its header figures count the lead channel, while
    // "Files: 10" counts both channels.
    QCOMPARE(m_list->trip(0).leadClips.size(), 5);
    QCOMPARE(m_list->trip(1).clips.size(), 1);
    QCOMPARE(m_list->headerRow(0), 0);
    QCOMPARE(m_list->headerRow(1), 11);
    QCOMPARE(m_list->modelAt(0), nullptr);

    // Start and end in the computer's time, the figures of the lead channel.
    const QDateTime start = QDateTime(QDate(2023, 5, 1), QTime(12, 0), Qt::UTC).toLocalTime();
    TripHeaderRow *first = m_list->tripHeader(0);
    QVERIFY(first);
    QCOMPARE(first->titleText(),
             start.toString("yyyy-MM-dd  HH:mm") + QChar(0x2013)
                 + start.addSecs(300).toString("HH:mm") + " local time");
    QCOMPARE(first->figuresText(), QString("5:00  \u00B7  5.0 KM  \u00B7  Files: 10"));
    QCOMPARE(m_list->tripHeader(1)->figuresText(),
             QString("1:00  \u00B7  1.0 KM  \u00B7  Files: 1"));
    // Changing the speed unit rewrites the header in place: 5.0 km becomes 3.1 miles.
    AppManager::instance()->setSpeedUnitType(SpeedUnit::MilesPerHour);
    QCOMPARE(first->figuresText(), QString("5:00  \u00B7  3.1 Miles  \u00B7  Files: 10"));
    AppManager::instance()->setSpeedUnitType(SpeedUnit::KilometresPerHour);

    // Folded at first; a click on the header opens it, another folds it.
    const auto shownFiles = [list] {
        int shown = 0;
        for (int row = 0; row < list->count(); ++row)
            shown += list->item(row)->type() != QListWidgetItem::UserType + 2
                && !list->item(row)->isHidden();
        return shown;
    };
    QCOMPARE(shownFiles(), 0);
    const auto clickHeader = [this, list](int trip) {
        const QRect rect = list->visualItemRect(list->item(m_list->headerRow(trip)));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };
    // Each header click toggles only its own trip. The counts go 10, then 11, then 1 once the
    // first trip folds again.
    clickHeader(0);
    QCOMPARE(shownFiles(), 10);
    QVERIFY(first->isOpen());
    QTRY_VERIFY(list->itemWidget(list->item(1))); // the opened rows get their widgets
    clickHeader(1);
    QCOMPARE(shownFiles(), 11);
    clickHeader(0);
    QCOMPARE(shownFiles(), 1);
    QVERIFY(!m_list->tripHeader(0)->isOpen());

    // The header's menu exports the lead files' track in playing order.
    QStringList requested;
    connect(m_list, &FilesListView::exportTrackRequested,
            [&requested](const QList<DbModel> &models, const QString &name) {
                for (const DbModel &model : models)
                    requested << model.fileName;
                requested << name;
            });
    // A context-menu event on the header opens "tripMenu". Its export action hands over the lead
    // files only, in playing order.
    const QPoint at = list->visualItemRect(list->item(m_list->headerRow(0))).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    auto *menu = m_list->findChild<QMenu *>("tripMenu");
    QVERIFY(menu);
    menu->findChild<QAction *>("exportTripAction")->trigger();
    menu->close();
    QStringList expected;
    for (int minute = 0; minute < 5; ++minute)
        expected << QString("2023_0501_12%1_F.MOV").arg(minute * 100, 4, 10, QChar('0'));
    // The export name is "trip-" plus the local start time, so it follows the computer's time
    // zone.
    expected << "trip-" + start.toString("yyyyMMdd-HHmmss");
    QCOMPARE(requested, expected);

    // The choice is remembered; the flat list is as it always was.
    QCOMPARE(Settings::tripView().get(), 1);
    // A fresh panel opens in the trip view from the stored setting. Toggling back shows the eleven
    // files as a flat list again, first and last by name.
    m_window = std::make_unique<QWidget>();
    m_list = new FilesListView(m_window.get(), m_window.get());
    QVERIFY(m_list->isTripView());
    QCOMPARE(m_list->rowCount(), 13);
    m_list->findChild<QPushButton *>("tripsButton")->click();
    QCOMPARE(Settings::tripView().get(), 0);
    QCOMPARE(m_list->rowCount(), 11);
    QCOMPARE(m_list->modelAt(0)->fileName, QString("2023_0501_120000_F.MOV"));
    QCOMPARE(m_list->modelAt(10)->fileName, QString("2023_0501_121500_F.MOV"));
}

void TestFileList::playingATripGoesFileByFile()
{
    addTwoTrips();
    AppManager::instance()->setPlayModelType(PlayMode::TwoChannels);
    showTripView();
    QSignalSpy groups(m_list, &FilesListView::currentWillPlayList);
    QSignalSpy trips(m_list, &FilesListView::tripPlaying);
    QListWidget *list = m_list->listWidget();
    const QRect header = list->visualItemRect(list->item(m_list->headerRow(0)));
    // As a user's double click arrives: a click, then the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, header.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, header.center());
    QCOMPARE(groups.size(), 1);
    QCOMPARE(fileNamesOf(groupOf(groups, 0)),
             QStringList({"2023_0501_120000_F.MOV", "2023_0501_120000_R.MOV"}));
    // Playing a trip opens it and selects row 1, its first file, just below the header.
    QVERIFY(m_list->isTripOpen(0)); // the playing row shows
    QCOMPARE(list->currentItem(), list->item(1));
    QCOMPARE(trips.size(), 1);
    // The tripPlaying argument describes the trip: index 0, five lead paths and ten clips in all.
    auto play = trips.last().at(0).value<TripPlay>();
    QCOMPARE(play.index, 0);
    QCOMPARE(play.leadPaths.size(), 5);
    QCOMPARE(play.clipCount(), 10);

    // Each end plays the trip's next front file with its rear one, not the
    // next row (the rear file of the same minute).
    for (int minute = 1; minute < 5; ++minute) {
        m_list->enableList();
        m_list->playNextOf(play.leadPaths[minute - 1]);
        QCOMPARE(fileNamesOf(groupOf(groups, groups.size() - 1)).value(0),
                 QString("2023_0501_120%1_F.MOV").arg(minute * 100, 3, 10, QChar('0')));
        QCOMPARE(groupOf(groups, groups.size() - 1).size(), 2);
        QCOMPARE(trips.last().at(0).value<TripPlay>().index, minute);
    }
    // Back one, then past the last file the next trip plays.
    m_list->enableList();
    // Previous of the last lead plays the minute-3 pair. Next of it plays minute 4 again.
    m_list->playPreviousOf(play.leadPaths[4]);
    QCOMPARE(fileNamesOf(groupOf(groups, groups.size() - 1)).value(0),
             QString("2023_0501_120300_F.MOV"));
    m_list->enableList();
    m_list->playNextOf(play.leadPaths[3]);
    m_list->enableList();
    // Next past the last lead moves to the second trip. That trip has a single lead file, so the
    // group holds one file.
    m_list->playNextOf(play.leadPaths[4]);
    QCOMPARE(fileNamesOf(groupOf(groups, groups.size() - 1)),
             QStringList({"2023_0501_121500_F.MOV"}));
    QCOMPARE(trips.last().at(0).value<TripPlay>().leadPaths.size(), 1);

    // A file chosen by hand plays alone and ends the trip.
    m_list->enableList();
    // Opening the trip first makes row 2 (minute 0, R) visible and clickable.
    m_list->setTripOpen(0, true);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    QCOMPARE(fileNamesOf(groupOf(groups, groups.size() - 1)).value(0),
             QString("2023_0501_120000_R.MOV"));
    QVERIFY(!trips.last().at(0).value<TripPlay>().isActive());
    QVERIFY(!m_list->tripPlay().isActive());
    // Next from there skips the header between the trips.
    m_list->enableList();
    // Row 10 is the first trip's last file. The next row is the header at row 11, so the expected
    // group starts with the single file after it.
    m_list->playNextOf(m_list->modelAt(10)->path);
    QCOMPARE(fileNamesOf(groupOf(groups, groups.size() - 1)).value(0),
             QString("2023_0501_121500_F.MOV"));
}

void TestFileList::tripViewSurvivesDeleteAndImport()
{
    addTwoTrips();
    showTripView();
    QSignalSpy groups(m_list, &FilesListView::currentWillPlayList);
    // Starts trip 0 directly; its first lead file is at row 1.
    m_list->playTrip(0);
    m_list->enableList();
    QCOMPARE(m_list->tripPlay().index, 0);

    // Deleting the playing front file plays the next row and regroups.
    m_list->rowWidget(1)->findChild<QPushButton *>()->click();
    QCOMPARE(fileNamesOf(groupOf(groups, groups.size() - 1)).value(0),
             QString("2023_0501_120000_R.MOV"));
    // QTRY allows the regrouping to finish after the click returns.
    QTRY_COMPARE(m_list->tripCount(), 2);
    QTRY_COMPARE(m_list->trip(0).clips.size(), 9);
    QCOMPARE(m_list->rowCount(), 12);
    QCOMPARE(m_list->currentModel()->fileName, QString("2023_0501_120000_R.MOV"));
    QVERIFY(m_list->isTripOpen(0));

    // A file added later (as an import reloads) joins the second trip and plays.
    m_list->enableList();
    // Minute 16 follows minute 15 directly, so the tests expect the new file to join the second
    // trip.
    const QString added = addClip(16, 'F');
    // Reloading as an import does: the trip count stays 2, and the added file plays with its trip
    // opened.
    m_list->loadListFromDb(false, false);
    QCOMPARE(m_list->tripCount(), 2);
    QCOMPARE(m_list->trip(1).clips.size(), 2);
    QCOMPARE(groupOf(groups, groups.size() - 1).value(0)->path, added);
    QVERIFY(m_list->isTripOpen(1));

    // Clearing everything leaves no trip behind.
    m_list->findChild<QPushButton *>("deleteButton")->click();
    QCOMPARE(m_list->rowCount(), 0);
    QCOMPARE(m_list->tripCount(), 0);
}

KELMORA_TEST_MAIN(QApplication, TestFileList)
#include "tst_filelist.moc"
