// The whole player walked the way a user walks it, with real parts only:
// recordings added through Qt's own file dialog, a three-channel group
// played on libVLC and OpenGL, telemetry followed on the dial, the chart and
// the map page, the control bar's tools, a cut and a still written by ffmpeg,
// the settings dialog, and a restart over the same app-data folder.
// The steps run in order and share one window; screenshots go to the build tree.
#include "app/AppManager.h"
#include "app/Helpers.h"
#include "app/KelmoraWidget.h"
#include "app/LogToFile.h"
#include "app/MainComposition.h"
#include "app/SettingsKeys.h"
#include "edit/RangeHandle.h"
#include "edit/VideoEdit.h"
#include "library/CmdModel.h"
#include "library/DbModel.h"
#include "library/FilesListView.h"
#include "library/LibraryModel.h"
#include "library/LibraryRowDelegate.h"
#include "library/PlayQueue.h"
#include "library/VideoMessage.h"
#include "playback/OrbPlayer.h"
#include "playback/PlayObject.h"
#include "playback/PlayObjectState.h"
#include "playback/PlaybackSession.h"
#include "playback/PlayerTool.h"
#include "playback/VideoView.h"
#include "render/RenderView.h"
#include "render/VideoRender.h"
#include "telemetry/DisplayMessageView.h"
#include "telemetry/GsensorView.h"
#include "telemetry/MapShow.h"
#include "telemetry/SpeedDial.h"
#include "tests/fixtures/RecordingFactory.h"
#include "tests/support/PageScript.h"
#include "tests/support/PlayerTestMain.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QTreeView>
#include <QWebEngineView>
#include <QtTest>

namespace {

// Follows every import progress bar that shows: its range and highest value.
struct ProgressWatch : QObject
{
    // The largest range maximum of any progress bar that showed.
    int maximum = 0;
    // The highest value any of those bars reported.
    int seen = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *bar = qobject_cast<QProgressBar *>(watched);
        // The filter sits on the whole application, so only a show event of an object named
        // progressBar counts. Each show adds one more connection.
        if (bar && event->type() == QEvent::Show && bar->objectName() == "progressBar") {
            maximum = qMax(maximum, bar->maximum());
            connect(bar, &QProgressBar::valueChanged, this,
                    [this](int value) { seen = qMax(seen, value); });
        }
        // Never consumes the event, so the import layer behaves as it would without the watch.
        return false;
    }
};

// Two moments, three channels each; 26 characters, the channels of one
// moment differ in one character, the moments in three.
const QStringList kMomentOne
    = {"2023_0501_120000_001_F.mp4", "2023_0501_120000_001_R.mp4", "2023_0501_120000_001_I.mp4"};
const QStringList kMomentTwo
    = {"2023_0501_121500_002_F.mp4", "2023_0501_121500_002_R.mp4", "2023_0501_121500_002_I.mp4"};
// The number of samples per recording. Later steps compare the map track's length and the record's
// gpsItems count with it.
constexpr int kSeconds = 8;

// A steady drive in Shenzhen, one valid fix a second.
QVector<FixtureSample> cityDrive()
{
    QVector<FixtureSample> samples;
    for (int i = 0; i < kSeconds; ++i) {
        FixtureSample s;
        s.second = i;
        // NMEA ddmm.mmmm: 2232.1234 is 22°32.1234'. Latitude grows by 0.01 minute a second, and
        // speed goes 20, 23 … 41 knots, so each second shows a different value.
        s.latNmea = 2232.1234 + 0.01 * i;
        s.lonNmea = 11404.5678 + 0.012 * i;
        s.speedKnots = 20 + 3 * i;
        s.heading = 45;
        s.acc[0] = 100 * i - 300;
        s.acc[1] = 50;
        s.acc[2] = 1000;
        samples << s;
    }
    return samples;
}

// Northward out of Hong Kong over the border into Shenzhen.
QVector<FixtureSample> borderDrive()
{
    QVector<FixtureSample> samples;
    for (int i = 0; i < kSeconds; ++i) {
        FixtureSample s;
        s.second = i;
        // 0.9 minute a second puts second 0 at 22°24' and second 7 at 22°30.3'. initTestCase
        // checks that the first point is outside isInChina and the last inside.
        s.latNmea = 2224.0000 + 0.9 * i; // 22°24' .. 22°30.3'
        s.lonNmea = 11406.0000;
        s.speedKnots = 30 + 2 * i;
        s.heading = 0;
        s.acc[0] = 10 * i;
        s.acc[1] = -20 * i;
        s.acc[2] = 256;
        samples << s;
    }
    return samples;
}

QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    return evaluateInPage(page, script);
}

QVariantMap pageState(MapShow *map)
{
    // The page script's own bookkeeping. Later steps read its trackCalls, track, markerCalls and
    // marker keys.
    return evaluate(map->view()->page(), QStringLiteral("KelmoraMap.snapshot()")).toMap();
}

// Popups and dialogs are top-level windows of their own.
template<typename T> T *findAnywhere(const QString &name = QString())
{
    // Only visible windows count. A top-level widget matches before its children, and an empty
    // name matches any object of type T.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (auto *self = qobject_cast<T *>(top);
            self && (name.isEmpty() || top->objectName() == name))
            return self;
        for (T *child : top->findChildren<T *>(name))
            if (child->isVisible())
                return child;
    }
    return nullptr;
}

QJsonObject probe(const QString &path)
{
    QProcess ffprobe;
    // A timeout or output that is not JSON gives an empty object, so the caller's retry loop
    // simply probes again.
    ffprobe.start("ffprobe", {"-v", "error", "-show_streams", "-show_format", "-of", "json", path});
    if (!ffprobe.waitForFinished(30000))
        return {};
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

QString readLog()
{
    // The whole log that LogToFile writes in the app-data folder, read anew on each call.
    QFile file(QDir(appDataPath()).filePath("log.txt"));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestAcceptance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs these slots in declaration order, and each one leaves the window in the state
    // the next expects: rows imported, a group playing, settings changed.
    void addsSixRecordingsThroughTheDialog();
    void rowClickPlaysTheGroupInStep();
    void everySecondMovesTheTelemetry();
    void seekPauseFullScreenZoomAndSwap();
    void speedColourAndPanorama();
    void cutAndStillLandInTheSaveFolder();
    void settingsApplyAtOnce();
    void endOfRecordingMovesOnAndLoopReplays();
    void restartKeepsLibraryCacheAndSettings();
    void deleteRowAndClearAll();

private:
    void compose();
    void tearDown();
    void shoot(const QString &name);
    void clickRow(int row);
    void chooseInRowMenu(int row, const char *text);
    int rowOf(const QString &fileName) const;
    QPushButton *barButton(const char *name) const;
    QModelIndex rowIndex(int row) const { return m_panels.library->index(row, 0); }
    PlayerTool *bar() const { return m_panels.videoView->playerTool(); }
    PlaybackSession *session() const { return m_panels.session; }
    OrbPlayer *player() const { return session()->player(); }
    RenderView *renderView() const { return m_panels.videoView->renderView(); }
    void waitForPlaying(const QString &fileName);

    // Holds the six recordings and the save folder. It is removed with the test object.
    QTemporaryDir m_media;
    QString m_saveDir;
    QString m_artifacts;
    // Created before the window, so the player's log lines from start-up on land in log.txt. It is
    // reset only after tearDown.
    std::unique_ptr<LogToFile> m_log;
    KelmoraWidget *m_window = nullptr;
    // Cleared by tearDown so no step reaches a panel of a deleted window.
    MainPanels m_panels;
};

void TestAcceptance::initTestCase()
{
    // Registered so that queued signals and spies can carry PlayObjectState.
    qRegisterMetaType<PlayObjectState>("PlayObjectState");
    m_artifacts = QStringLiteral(ACCEPTANCE_ARTIFACTS);
    // The screenshots of an earlier run are removed first.
    QDir(m_artifacts).removeRecursively();
    QVERIFY(QDir().mkpath(m_artifacts));
    QVERIFY(QDir().mkpath(appDataPath()));
    m_log = std::make_unique<LogToFile>(QDir(appDataPath()).filePath("log.txt"));
    QVERIFY(m_log->isOpen());

    RecordingFactory factory(m_media.path());
    factory.setVideo(160, 90);
    factory.setPreset("ultrafast");
    for (const QString &name : kMomentOne)
        QVERIFY2(factory.makeTextStream(name, cityDrive()), qPrintable(factory.error()));
    for (const QString &name : kMomentTwo)
        QVERIFY2(
            factory.makeGpsBox(name, borderDrive(), RecordingFactory::GpsBoxForm::LayoutB, true),
            qPrintable(factory.error()));
    // The border drive's first fix lies outside the region and its last inside, so the map sees
    // the crossing.
    QVERIFY(!isInChina(22.0 + 24.0 / 60, 114.1));
    QVERIFY(isInChina(22.0 + 30.3 / 60, 114.1));
    for (const QString &name : kMomentOne + kMomentTwo)
        QCOMPARE(name.size(), 26);

    m_saveDir = QDir(m_media.path()).filePath("saved");
    QVERIFY(QDir().mkpath(m_saveDir));
    // Stored before the window is composed, so the cut and the still go to m_saveDir.
    settingsValue(QLatin1String(SettingsKeys::SaveFilePath), m_saveDir, true);
    // Three-channel play is set before compose, so the first group plays as three channels.
    AppManager::instance()->setPlayModelType(PlayMode::ThreeChannels); // three channels
    compose();
}

void TestAcceptance::cleanupTestCase()
{
    tearDown();
    m_log.reset();
}

void TestAcceptance::compose()
{
    // As the entry function does it.
    m_window = new KelmoraWidget;
    m_window->setGeometry(mainWindowGeometry(1920, 1080));
    m_panels = composeMainWindow(m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    afterMainWindowShown(m_panels);
    // Offline the probe never succeeds; load the page as a success would.
    m_panels.map->onNetworkResult(true);
    // Both waits must pass before any step evaluates a script: first the page must be ready, then
    // its KelmoraMap object must exist.
    QTRY_VERIFY_WITH_TIMEOUT(m_panels.map->isPageReady(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(
        evaluate(m_panels.map->view()->page(), "typeof KelmoraMap === 'object'").toBool(), 10000);
}

void TestAcceptance::tearDown()
{
    // Returns early with no window, so cleanupTestCase can follow the restart step's own tearDown
    // and compose.
    if (!m_window)
        return;
    m_window->close();
    delete m_window;
    m_window = nullptr;
    m_panels = MainPanels();
    // Processes events for 200 ms, so deferred deletions run before the next compose or the exit.
    QTest::qWait(200);
}

void TestAcceptance::shoot(const QString &name)
{
    QCoreApplication::processEvents();
    // In full screen the video view is a window of its own, so it is grabbed instead of the main
    // window.
    QWidget *target = m_panels.videoView && m_panels.videoView->isWindow()
        ? static_cast<QWidget *>(m_panels.videoView)
        : m_window;
    target->grab().save(QDir(m_artifacts).filePath(name + ".png"));
}

int TestAcceptance::rowOf(const QString &fileName) const
{
    for (int row = 0; row < m_panels.library->rowCount(); ++row) {
        const DbModel *entry = m_panels.library->entry(rowIndex(row));
        if (entry && entry->fileName == fileName)
            return row;
    }
    // -1 when no row has the name. clickRow then fails on the invalid index with "no row -1".
    return -1;
}

// A click on the row's name.
void TestAcceptance::clickRow(int row)
{
    QTreeView *list = m_panels.fileList->listView();
    QTRY_VERIFY_WITH_TIMEOUT(list->isEnabled(), 20000);
    const QModelIndex index = rowIndex(row);
    QVERIFY2(index.isValid(), qPrintable(QString("no row %1").arg(row)));
    list->scrollTo(index);
    const QRect item = list->visualRect(index);
    // A third of the way along the row stays clear of the delete button at its right end, and the
    // next line checks this.
    const QPoint at(item.left() + item.width() / 3, item.center().y());
    QVERIFY(!m_panels.fileList->deleteButtonRect(index).contains(at));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A right click on the row, then a click on the menu's one entry.
void TestAcceptance::chooseInRowMenu(int row, const char *text)
{
    QTreeView *list = m_panels.fileList->listView();
    QTRY_VERIFY_WITH_TIMEOUT(list->isEnabled(), 20000);
    const QModelIndex index = rowIndex(row);
    QVERIFY2(index.isValid(), qPrintable(QString("no row %1").arg(row)));
    list->scrollTo(index);
    const QRect item = list->visualRect(index);
    const QPoint at(item.left() + item.width() / 3, item.center().y());
    // The context-menu event carries both the viewport position and the global one and is
    // delivered at once, so the menu opens before the wait below.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    QMenu *menu = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((menu = findAnywhere<QMenu>("rowMenu")) != nullptr, 5000);
    const QList<QAction *> actions = menu->actions();
    // The view switch, then "Export track…".
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions.last()->objectName(), QString("exportTrackAction"));
    // Compared with the translated text, so the check holds in whichever language is current.
    QCOMPARE(actions.first()->text(), QCoreApplication::translate("FilesListView", text));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions.first()).center());
    // Waits for the menu to close before the caller goes on.
    QTRY_VERIFY(!findAnywhere<QMenu>("rowMenu"));
}

QPushButton *TestAcceptance::barButton(const char *name) const
{
    auto *button = bar()->findChild<QPushButton *>(name);
    // With no such button the caller gets null, after a warning.
    if (!button)
        qWarning() << "no control bar button" << name;
    return button;
}

void TestAcceptance::waitForPlaying(const QString &fileName)
{
    // First the file name behind the master channel must match, then the session must report
    // playing, with up to 20 s for each.
    QTRY_VERIFY2_WITH_TIMEOUT(
        QFileInfo(player()->currentUrl()).fileName() == fileName,
        qPrintable("playing " + player()->currentUrl() + ", expected " + fileName), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(session()->isPlaying(), 20000);
}

void TestAcceptance::addsSixRecordingsThroughTheDialog()
{
    QVERIFY(m_panels.videoView->logo()->isVisible());
    // A fresh app-data folder: the library is empty and the logo shows.
    QCOMPARE(m_panels.library->entryCount(), 0);
    shoot("01-idle");

    // Watch the import layer's progress bar from the moment it shows: the
    // whole import may take less than one turn of a polling timer.
    ProgressWatch watch;
    // Installed before the click, because the import may finish between two polls of a QTRY macro.
    qApp->installEventFilter(&watch);

    QStringList paths;
    for (const QString &name : kMomentOne + kMomentTwo)
        paths << QDir(m_media.path()).filePath(name);
    // Queued before the click. The click opens the modal dialog, whose event loop runs this timer;
    // the timer then fills in the names and accepts.
    QTimer::singleShot(0, this, [paths] {
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())), 10000);
        auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(edit);
        QStringList quoted;
        for (const QString &path : paths)
            quoted << "\"" + QFileInfo(path).fileName() + "\"";
        dialog->setDirectory(QFileInfo(paths.first()).path());
        edit->setText(quoted.join(' '));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    auto *add = m_panels.fileList->findChild<QPushButton *>("pushButton_2");
    QVERIFY(add);
    QTest::mouseClick(add, Qt::LeftButton);
    // Up to 90 s for all six imports.
    QTRY_COMPARE_WITH_TIMEOUT(m_panels.library->entryCount(), 6, 90000);
    // Waits until some progress bar has reported the value 100.
    QTRY_VERIFY(watch.seen == 100);
    qApp->removeEventFilter(&watch);
    QVERIFY2(watch.maximum > 0, "the import dialog never showed its progress bar");

    // Each row shows its recording's own thumbnail, not the stand-in.
    QTreeView *list = m_panels.fileList->listView();
    for (int row = 0; row < 6; ++row) {
        const QModelIndex index = rowIndex(row);
        // The role holds a picture path; a null pixmap means no thumbnail was stored.
        const QPixmap picture(index.data(LibraryModel::ThumbnailRole).toString());
        QVERIFY2(!picture.isNull(), qPrintable("no thumbnail on row " + QString::number(row)));
        list->scrollTo(index);
        const QRect thumbnail
            = LibraryRowDelegate::layoutOf(list->visualRect(index), list->fontMetrics(), 0)
                  .thumbnail;
        // The delegate's layout must give a 58 × 58 thumbnail.
        QCOMPARE(thumbnail.size(), QSize(58, 58));
        const QImage shown = list->viewport()->grab(thumbnail).toImage();
        QSet<QRgb> colours;
        // Sampling every second pixel, more than 10 colours means a real picture was drawn rather
        // than a flat fill.
        for (int y = 0; y < shown.height(); y += 2)
            for (int x = 0; x < shown.width(); x += 2)
                colours << shown.pixel(x, y);
        QVERIFY2(colours.size() > 10,
                 qPrintable("thumbnail not drawn on row " + QString::number(row)));
    }
    // The first new row plays (name order within one batch).
    waitForPlaying(kMomentOne[0]);
    QVERIFY(!m_panels.videoView->logo()->isVisible());
    shoot("02-imported");
}

void TestAcceptance::rowClickPlaysTheGroupInStep()
{
    // Spied before the click, so a fast start is not missed.
    QSignalSpy started(session(), &PlaybackSession::recordReady);
    clickRow(rowOf(kMomentTwo[0]));
    waitForPlaying(kMomentTwo[0]);
    QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), 20000);

    const QList<PlayObject *> &channels = player()->channels();
    QCOMPARE(channels.size(), 3);
    QCOMPARE(player()->instanceIndexOf(channels[0]), 0); // the one with sound
    QCOMPARE(player()->instanceIndexOf(channels[1]), 1);
    QCOMPARE(player()->instanceIndexOf(channels[2]), 1);

    const QList<QWidget *> &views = renderView()->views();
    QCOMPARE(views.size(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(renderView()->channelsDrawn(), 20000);
    const QRect main = views[0]->geometry();
    // The main view must fill the area to within 4 px, and each thumbnail must sit at the top and
    // be narrower than half of it.
    QVERIFY2(main.width() > renderView()->width() - 4, "channel 0 does not fill the area");
    for (int i : {1, 2}) {
        const QRect thumb = views[i]->geometry();
        QVERIFY2(thumb.top() <= 1 && thumb.width() < main.width() / 2,
                 qPrintable(QString("thumbnail %1 at %2,%3 %4x%5")
                                .arg(i)
                                .arg(thumb.x())
                                .arg(thumb.y())
                                .arg(thumb.width())
                                .arg(thumb.height())));
        QVERIFY(views[i]->isVisible());
    }
    for (const char *name :
         {"playButton", "nextButton", "previousButton", "cutButton", "imageButton"})
        QVERIFY2(barButton(name)->isEnabled(), name);
    QTest::qWait(1000); // let every channel draw
    shoot("03-three-channels");
}

void TestAcceptance::everySecondMovesTheTelemetry()
{
    MapShow *map = m_panels.map;
    DisplayMessageView *panel = m_panels.telemetryPanel;
    // The group of the last step stops first, so none of its markers is counted.
    session()->pause();
    QTest::qWait(300);
    // Taken before the click, so the counts below are the differences this play adds.
    const QVariantMap before = pageState(map);
    QSignalSpy started(session(), &PlaybackSession::recordReady);
    QSignalSpy seconds(session(), &PlaybackSession::secondChanged);
    QStringList latitudes;
    QList<int> speeds, chartMarks;
    connect(session(), &PlaybackSession::secondChanged, this, [&] {
        // Deferred by one event turn, so the widgets have taken the new second before they are
        // read.
        QTimer::singleShot(0, this, [&] {
            latitudes << panel->findChild<QLabel *>("latText")->text();
            speeds << panel->speedDial()->speed();
            chartMarks << panel->gsensorView()->current();
        });
    });
    // From the start: the group of the second moment again.
    clickRow(rowOf(kMomentTwo[0]));
    QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), 20000);
    // Waits until second 4 or later is reported, which gives at least five seconds of samples.
    QTRY_VERIFY_WITH_TIMEOUT(!seconds.isEmpty() && seconds.last().at(0).toInt() >= 4, 20000);
    QTest::qWait(100);
    // Disconnected before return, because the lambda holds references to these locals.
    disconnect(session(), &PlaybackSession::secondChanged, this, nullptr);

    QSet<int> distinct;
    for (const auto &args : seconds)
        distinct << args.at(0).toInt();
    QSet<QString> distinctLatitudes(latitudes.begin(), latitudes.end());
    QSet<int> distinctSpeeds(speeds.begin(), speeds.end());
    QSet<int> distinctMarks(chartMarks.begin(), chartMarks.end());
    // At least three distinct values each for latitude text, dial speed and chart marker.
    QVERIFY2(distinctLatitudes.size() >= 3,
             qPrintable(QStringList(distinctLatitudes.values()).join(" | ")));
    QVERIFY2(distinctSpeeds.size() >= 3, "the dial did not move");
    QVERIFY2(distinctMarks.size() >= 3, "the chart marker did not move");
    QVERIFY(!latitudes.last().isEmpty());

    const QVariantMap after = pageState(map);
    // This play must send the track exactly once, with one point per sample.
    QCOMPARE(after.value("trackCalls").toInt() - before.value("trackCalls").toInt(), 1);
    QCOMPARE(after.value("track").toList().size(), kSeconds);
    const int markers = after.value("markerCalls").toInt() - before.value("markerCalls").toInt();
    // Seconds go on playing while the page answers: count them all.
    for (const auto &args : seconds)
        distinct << args.at(0).toInt();
    // One per second shown (second 0 may land before the page saw the track,
    // the last may still be on its way to the page); a second reported twice,
    // as a slow start can, moves the marker twice; so does a route that
    // reaches the page after the first second (it shows where the car is).
    QVERIFY2(markers >= distinct.size() - 2 && markers <= seconds.size() + 1,
             qPrintable(QString("%1 markers for %2 seconds (%3 reports)")
                            .arg(markers)
                            .arg(distinct.size())
                            .arg(seconds.size())));
    QVERIFY(after.value("marker").toMap().contains("lat"));
    shoot("04-telemetry");
}

void TestAcceptance::seekPauseFullScreenZoomAndSwap()
{
    // Seek: a click three quarters along the slider.
    auto *slider = bar()->findChild<QSlider *>("slider");
    QVERIFY(slider && slider->maximum() > 0);
    QSignalSpy seconds(session(), &PlaybackSession::secondChanged);
    clickRow(rowOf(kMomentTwo[0]));
    QTRY_VERIFY_WITH_TIMEOUT(!seconds.isEmpty(), 20000);
    // Three quarters of the way along an 8 s recording must bring the reported second to 4 or
    // later.
    const QPoint along(slider->width() * 3 / 4, slider->height() / 2);
    QTest::mousePress(slider, Qt::LeftButton, {}, along);
    // The release comes 50 ms after the press.
    QTest::mouseRelease(slider, Qt::LeftButton, {}, along, 50);
    QTRY_VERIFY_WITH_TIMEOUT(!seconds.isEmpty() && seconds.last().at(0).toInt() >= kSeconds / 2,
                             10000);
    // The elapsed-time label must have left zero.
    QVERIFY(bar()->findChild<QLabel *>("starLabel")->text() != "00:00:00");

    // Pause and resume with Space on the picture.
    QWidget *main = renderView()->views().first();
    QTest::keyClick(main, Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(!session()->isPlaying(), 5000);
    // Holds if either the button is unchecked or the session has stopped.
    QVERIFY(!barButton("playButton")->isChecked() || !session()->isPlaying());
    shoot("05-paused");
    QTest::keyClick(main, Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(session()->isPlaying(), 5000);

    // Full screen and back with Esc.
    QTest::mouseClick(barButton("fullButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_panels.videoView->isFullScreen(), 5000);
    shoot("06-full-screen");
    QTest::keyClick(renderView()->views().first(), Qt::Key_Escape);
    // The view is back inside the main window once it is no longer a window of its own.
    QTRY_VERIFY_WITH_TIMEOUT(!m_panels.videoView->isWindow(), 5000);
    QTRY_VERIFY(m_window->isVisible());
    QVERIFY(!barButton("fullButton")->isChecked());

    // A thumbnail clicked moves into the main place.
    QWidget *thumb = renderView()->views().at(1);
    QTest::mouseClick(thumb, Qt::LeftButton, {}, thumb->rect().center());
    // The clicked view widget itself grows to fill the area.
    QTRY_VERIFY_WITH_TIMEOUT(thumb->width() > renderView()->width() - 4, 5000);
    QVERIFY(renderView()->views().first()->width() < renderView()->width() / 2
            || renderView()->views().first() == thumb);

    // Zoom in and out on the main (flat) picture.
    auto *render = qobject_cast<VideoRender *>(thumb);
    QVERIFY(render);
    const int level = render->zoomLevel();
    // A disabled zoom button fails the step instead of skipping the zoom.
    if (barButton("scaleBig")->isEnabled()) {
        QTest::mouseClick(barButton("scaleBig"), Qt::LeftButton);
        QTRY_VERIFY(render->zoomLevel() > level);
        shoot("07-zoomed");
        QTest::mouseClick(barButton("scaleSmall"), Qt::LeftButton);
        // One step out must return to exactly the level before.
        QTRY_COMPARE(render->zoomLevel(), level);
    } else {
        QFAIL("zoom buttons disabled for a flat main picture");
    }
}

void TestAcceptance::speedColourAndPanorama()
{
    QSignalSpy started(session(), &PlaybackSession::recordReady);
    clickRow(rowOf(kMomentTwo[0]));
    QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(session()->isPlaying(), 20000);

    // Speed 2×.
    QTest::mouseClick(barButton("playSpeedButton"), Qt::LeftButton);
    QPushButton *twice = nullptr;
    // The name speed2 is also used in the panorama popup below, so the parent's name is checked
    // too.
    QTRY_VERIFY_WITH_TIMEOUT((twice = findAnywhere<QPushButton>("speed2")) != nullptr
                                 && twice->parentWidget()->objectName() == "SpeedPlayWidget",
                             5000);
    QTest::mouseClick(twice, Qt::LeftButton);
    QTRY_COMPARE(player()->rate(), 2.0);
    QTRY_VERIFY_WITH_TIMEOUT(!findAnywhere<QWidget>("SpeedPlayWidget"), 5000);

    // Colour: change one value, then reset all three.
    AppManager::instance()->setVideoColorValue(1, 1.5f);
    QTest::mouseClick(barButton("colorButton"), Qt::LeftButton);
    QWidget *colour = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((colour = findAnywhere<QWidget>("colorHUD")) != nullptr, 5000);
    shoot("08-colour");
    auto *reset = colour->findChild<QPushButton *>("pushButton");
    QVERIFY(reset);
    QTest::mouseClick(reset, Qt::LeftButton);
    for (int which : {1, 2, 3})
        QCOMPARE(AppManager::instance()->videoColorValue(which), 1.0f);
    colour->close();
    QTest::qWait(100);

    // A front camera plays flat; its row's menu shows it as 360°, which
    // opens the group again with a panoramic main view.
    const DbModel *front = m_panels.library->entry(rowIndex(rowOf(kMomentTwo[0])));
    // Flat at first, so the 360° button is disabled.
    QVERIFY(!m_panels.library->showsPanorama(*front));
    QVERIFY(!barButton("play360")->isEnabled());
    QSignalSpy reopened(session(), &PlaybackSession::recordReady);
    // The menu's first entry must read "Show as 360°", and choosing it must raise recordReady
    // again.
    chooseInRowMenu(rowOf(kMomentTwo[0]), "Show as 360°");
    QTRY_VERIFY_WITH_TIMEOUT(!reopened.isEmpty(), 20000);
    QVERIFY(m_panels.library->showsPanorama(*front));
    QVERIFY(session()->group().first().is3DVideo);
    QTRY_VERIFY_WITH_TIMEOUT(barButton("play360")->isEnabled(), 5000);
    QVERIFY(qobject_cast<VideoRender *>(renderView()->views().first())->is360Video());
    const int mode = choiceNumber(AppManager::instance()->panoramaModelType());
    QTest::mouseClick(barButton("play360"), Qt::LeftButton);
    QWidget *modes = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((modes = findAnywhere<QWidget>("Video360ModelType")) != nullptr, 5000);
    // Picks whichever of the popup's two buttons does not match the current mode number.
    auto *other = modes->findChild<QPushButton *>(mode == 0 ? "speed2" : "speed1");
    QVERIFY(other);
    QTest::mouseClick(other, Qt::LeftButton);
    QTRY_VERIFY(choiceNumber(AppManager::instance()->panoramaModelType()) != mode);
    QTRY_VERIFY_WITH_TIMEOUT(!findAnywhere<QWidget>("Video360ModelType"), 5000);
    QTest::qWait(300);
    shoot("09-panorama");
}

void TestAcceptance::cutAndStillLandInTheSaveFolder()
{
    QTRY_VERIFY_WITH_TIMEOUT(session()->isPlaying(), 20000);
    QDir save(m_saveDir);
    // Still first: the capture button.
    QTest::mouseClick(barButton("imageButton"), Qt::LeftButton);
    // Waits for a PNG to appear, then for the button to be usable again.
    QTRY_VERIFY_WITH_TIMEOUT(!save.entryList({"*.png"}, QDir::Files).isEmpty(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(barButton("imageButton")->isEnabled(), 60000);
    const QString still = save.filePath(save.entryList({"*.png"}, QDir::Files).first());
    QVERIFY(!QImage(still).isNull());

    QTest::mouseClick(barButton("cutButton"), Qt::LeftButton);
    VideoEdit *edit = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((edit = findAnywhere<VideoEdit>()) != nullptr, 5000);
    QTest::qWait(100);
    // The right handle dragged all the way left stops 5 s after the left one.
    auto *right = edit->findChild<RangeHandle *>("right");
    QVERIFY(right);
    // x = 18 is taken to lie on the handle's knob.
    const QPoint knob(18, right->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, knob, right->mapToGlobal(knob), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(right, &press);
    // Moves left by the parent's whole width, well past the left handle.
    const QPoint far = knob - QPoint(right->parentWidget()->width(), 0);
    QMouseEvent move(QEvent::MouseMove, far, right->mapToGlobal(far), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(right, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, far, right->mapToGlobal(far), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(right, &release);
    // The span may not drop below 5 s.
    QTRY_COMPARE(edit->cutModel()->endSecond - edit->cutModel()->startSecond, 5);
    QTest::mouseClick(edit->findChild<QToolButton *>("audioButton"), Qt::LeftButton);
    // The probe below expects one video stream 720 px high.
    QTest::mouseClick(edit->findChild<QPushButton *>("button720"), Qt::LeftButton);
    QVERIFY(edit->cutModel()->is720P);
    shoot("10-cut");
    QTest::mouseClick(edit->findChild<QPushButton *>("sureButton"), Qt::LeftButton);
    // The dialog stays while ffmpeg runs and reports the result (its prompt
    // writes this line as it is shown).
    QTRY_VERIFY_WITH_TIMEOUT(readLog().contains(QString::fromUtf8("剪辑成功")), 60000);
    // Exactly one MP4 file, which is the cut.
    QVERIFY(save.entryList({"*.mp4"}, QDir::Files).size() == 1);
    const QString cut = save.filePath(save.entryList({"*.mp4"}, QDir::Files).first());
    QJsonObject info;
    // Probes again until the file has streams.
    QTRY_VERIFY_WITH_TIMEOUT(!(info = probe(cut)).value("streams").toArray().isEmpty(), 60000);
    // Waits until the window takes mouse input again.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->testAttribute(Qt::WA_TransparentForMouseEvents), 10000);
    const QJsonArray streams = info.value("streams").toArray();
    QCOMPARE(streams.size(), 1);
    QCOMPARE(streams.first().toObject().value("codec_type").toString(), QString("video"));
    QCOMPARE(streams.first().toObject().value("height").toInt(), 720);
    const double length = info.value("format").toObject().value("duration").toString().toDouble();
    // Between 4.5 s and 5.6 s, around the 5 s span.
    QVERIFY2(length > 4.5 && length < 5.6, qPrintable(QString::number(length)));
    // Close whatever prompt the cut left.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(top); dialog && dialog->isVisible())
            dialog->reject();
    QTest::qWait(200);
}

void TestAcceptance::settingsApplyAtOnce()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_panels.fileList->listView()->isEnabled(), 20000);
    QTest::mouseClick(m_panels.fileList->findChild<QPushButton *>("setButton"), Qt::LeftButton);
    QWidget *page = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((page = findAnywhere<QWidget>("SetWidget")) != nullptr, 5000);
    const auto choose = [page](const char *name) {
        auto *button = page->findChild<QAbstractButton *>(name);
        QVERIFY2(button, name);
        // Clicked near the left edge of the button.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
    };
    // Through km/h to mph: a choice equal to the locale's default is not stored.
    choose("speedButonnKMH");
    // Speed unit 0 is km/h and 1 is mph.
    QCOMPARE(m_panels.telemetryPanel->speedDial()->speedUnit(), 0);
    choose("speedButonnPMH");
    QCOMPARE(m_panels.telemetryPanel->speedDial()->speedUnit(), 1);
    // Switches the position text to degrees-minutes-seconds, so it gains a degree sign.
    choose("LongOrLatType");
    QVERIFY2(m_panels.telemetryPanel->findChild<QLabel *>("latText")->text().contains("°"),
             qPrintable(m_panels.telemetryPanel->findChild<QLabel *>("latText")->text()));
    choose("playModelOne");
    QCOMPARE(choiceNumber(AppManager::instance()->playModelType()), 0);
    // One-channel play takes effect at once: the queue's group shrinks to one.
    QCOMPARE(m_panels.queue->group().size(), 1);
    auto *language = page->findChild<QComboBox *>("comboBox");
    QVERIFY(language);
    language->setCurrentIndex(0); // Chinese
    // Combo index 0 is stored as language index 1.
    QCOMPARE(AppManager::instance()->languageIndex(), 1);
    QTRY_COMPARE(
        m_panels.fileList->findChild<QPushButton *>("setButton")->toolTip().contains("设置"), true);
    QTRY_VERIFY(!barButton("playButton")->toolTip().isEmpty());
    shoot("11-settings");
    page->window()->grab().save(QDir(m_artifacts).filePath("11-settings-dialog.png"));
    // Esc first, then reject in case the dialog is still open.
    QTest::keyClick(page, Qt::Key_Escape);
    if (auto *dialog = qobject_cast<QDialog *>(page->window()))
        dialog->reject();
    QTest::qWait(100);

    // Stored at once, as a fresh manager reads them.
    const AppManager fresh {QLocale(QLocale::English)};
    QCOMPARE(choiceNumber(fresh.speedUnitType()), 1);
    QCOMPARE(choiceNumber(fresh.longOrLatType()), 0);
    QCOMPARE(choiceNumber(fresh.playModelType()), 0);
    QCOMPARE(fresh.savedLanguage(), 1);
}

void TestAcceptance::endOfRecordingMovesOnAndLoopReplays()
{
    // One channel now: the last seconds of moment one's front, then what comes next.
    QSignalSpy next(session(), &PlaybackSession::nextRequested);
    QSignalSpy same(session(), &PlaybackSession::repeatRequested);
    const int row = rowOf(kMomentOne[0]);
    clickRow(row);
    waitForPlaying(kMomentOne[0]);
    // One channel, as playModelOne set.
    QCOMPARE(player()->channels().size(), 1);
    // Up to 30 s for an 8 s recording to end.
    QTRY_VERIFY_WITH_TIMEOUT(!next.isEmpty(), 30000);
    QCOMPARE(next.first().at(1).toBool(), true);
    // The row after it in the list must play next.
    const QString following = m_panels.library->entry(rowIndex(row + 1))->fileName;
    waitForPlaying(following);

    // Loop on: the end replays the same recording.
    QTest::mouseClick(barButton("replayButton"), Qt::LeftButton);
    QVERIFY(barButton("replayButton")->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(!same.isEmpty(), 30000);
    QCOMPARE(QFileInfo(same.first().at(0).toString()).fileName(), following);
    // Spied after the repeat request, so it catches the replay's recordReady.
    QSignalSpy restarted(session(), &PlaybackSession::recordReady);
    QTRY_VERIFY_WITH_TIMEOUT(!restarted.isEmpty(), 20000);
    waitForPlaying(following);
    QTest::mouseClick(barButton("replayButton"), Qt::LeftButton);
    QVERIFY(!barButton("replayButton")->isChecked());
}

void TestAcceptance::restartKeepsLibraryCacheAndSettings()
{
    tearDown();
    qDebug() << "acceptance: restart";
    // Composed again over the same app-data folder: library, cache and settings must carry over.
    compose();
    QCOMPARE(m_panels.library->entryCount(), 6);
    QCOMPARE(choiceNumber(AppManager::instance()->speedUnitType()), 1);
    QCOMPARE(m_panels.telemetryPanel->speedDial()->speedUnit(), 1);
    QCOMPARE(m_panels.fileList->findChild<QPushButton *>("setButton")->toolTip().contains("设置"),
             true);

    QSignalSpy started(session(), &PlaybackSession::recordReady);
    clickRow(rowOf(kMomentTwo[0]));
    QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), 20000);
    // recordReady carries the VideoMessage pointer as its first argument.
    auto *record = started.first().at(0).value<VideoMessage *>();
    QVERIFY(record);
    QCOMPARE(record->gpsItems.size(), kSeconds);
    // Still one channel, from the stored play mode.
    QCOMPARE(player()->channels().size(), 1);
    // The library remembers that this front camera is shown as 360°.
    QTRY_VERIFY_WITH_TIMEOUT(barButton("play360")->isEnabled(), 5000);
    shoot("12-after-restart");

    const QString log = readLog();
    // The marker line written before compose splits the log into the first run and the restart.
    const int restart = log.lastIndexOf("acceptance: restart");
    QVERIFY(restart > 0);
    const QString before = log.left(restart), after = log.mid(restart);
    // The record store's own log lines: a recording read, a cached record found.
    const QString parsed = QString::fromUtf8("开始解析gps数据");
    QVERIFY2(before.contains(parsed), "the first play did not parse");
    QVERIFY2(!after.contains(parsed), "telemetry parsed again after the restart");
    QVERIFY2(after.contains(QString::fromUtf8(" 数据库返回成功 ")),
             "the cached record was not read");
}

void TestAcceptance::deleteRowAndClearAll()
{
    QTRY_VERIFY_WITH_TIMEOUT(session()->isPlaying(), 20000);
    // The row playing now is deleted.
    const int playing = rowOf(QFileInfo(player()->currentUrl()).fileName());
    QVERIFY(playing >= 0);
    // The row's delete button, drawn at its right end.
    QTreeView *list = m_panels.fileList->listView();
    QTRY_VERIFY_WITH_TIMEOUT(list->isEnabled(), 20000);
    const QModelIndex index = rowIndex(playing);
    list->scrollTo(index);
    const QRect button = m_panels.fileList->deleteButtonRect(index);
    // The delete button must lie inside the visible viewport before it is clicked.
    QVERIFY2(list->viewport()->rect().contains(button), "the row's delete button is hidden");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
    QTRY_COMPARE(m_panels.library->entryCount(), 5);
    // The deleted row was moment two's front recording, which the restart step played.
    QCOMPARE(rowOf(kMomentTwo[0]), -1);
    // The player must either move on from the deleted file or drop its master channel.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(player()->currentUrl()).fileName() != kMomentTwo[0]
                                 || !player()->masterChannel(),
                             10000);

    // The list's deleteButton clears every row.
    QTest::mouseClick(m_panels.fileList->findChild<QPushButton *>("deleteButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_panels.library->entryCount(), 0, 5000);
    QTRY_VERIFY(m_panels.videoView->logo()->isVisible());
    QVERIFY(!player()->masterChannel());
    // With nothing loaded, the player is back to idle: logo shown, no channel, play disabled.
    QVERIFY(!barButton("playButton")->isEnabled());
    shoot("13-cleared");
}

KELMORA_PLAYER_TEST_MAIN(TestAcceptance)

#include "tst_acceptance.moc"
