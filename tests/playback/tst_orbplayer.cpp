// The multi-channel player and the render views on real libVLC and real
// OpenGL, playing small recordings made by ffmpeg.
#include "app/AppManager.h"
#include "app/Helpers.h"
#include "app/SettingsKeys.h"
#include "playback/OrbPlayer.h"
#include "playback/PlayObject.h"
#include "render/AVView.h"
#include "render/ControlBarInterface.h"
#include "render/RenderView.h"
#include "render/VideoRender.h"
#include "tests/support/SanitizerSkips.h"
#include "tests/support/TestClips.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Stands in for the control bar, which lives in another library: records what
// the render view asks of it.
class RecordingControlBar final : public ControlBarInterface
{
public:
    // Each call the render view makes on the bar is appended in order, so a test can compare the
    // whole sequence of values asked for.
    QList<bool> panoramaEnabled;
    QList<bool> zoomEnabled;
    // Counts calls to clearPopupReferences; it starts at zero for each test because init builds a
    // new bar.
    int popupClears = 0;
    void setPanoramaButtonEnabled(bool enabled) override { panoramaEnabled << enabled; }
    void setZoomButtonsEnabled(bool enabled) override { zoomEnabled << enabled; }
    void clearPopupReferences() override { ++popupClears; }
};

// Every clip is 320 x 180 at 25 frames a second, with a filled 80 x 80 box in the given colour, so
// each channel's pictures differ from the others.
QString makeClip(const QString &folder, const QString &name, const QString &colour, double seconds)
{
    // Returns whatever makeTestClip returns; initTestCase treats an empty string as a failed clip.
    return makeTestClip(QDir(folder).filePath(name),
                        QString("testsrc2=s=320x180:r=25:d=%1,drawbox=c=%2:t=fill:w=80:h=80")
                            .arg(seconds)
                            .arg(colour));
}

// The clips' frame size, as the session takes it from their records.
QList<ChannelSource> sourcesFor(const QStringList &paths)
{
    // The 320 and 180 here must match the frame size makeClip asks ffmpeg for.
    QList<ChannelSource> sources;
    for (const QString &path : paths)
        sources << ChannelSource {path, 320, 180};
    return sources;
}

// Builds count non-panoramic views at 320/180, about 1.78, the clips' own aspect ratio.
QList<ChannelView> flatViews(int count)
{
    QList<ChannelView> views;
    for (int i = 0; i < count; ++i)
        views << ChannelView {false, 320.0f / 180.0f};
    return views;
}

// Reads the first argument of each recorded playbackStateChange; the conversion needs the metatype
// registered in initTestCase.
QList<PlayObjectState> statesOf(const QSignalSpy &spy)
{
    QList<PlayObjectState> states;
    for (const QList<QVariant> &args : spy)
        states << args.at(0).value<PlayObjectState>();
    return states;
}
} // namespace

// Each test gets a fresh window, render view, bar and player from init, and loses them in cleanup.
class TestOrbPlayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void missingFrameReportsAtMostEveryTenSeconds();
    void threeChannelsPlayInStep();
    void pauseSeekAndRate();
    void volumeIsPersisted();
    void thumbnailClickSwapsIntoTheMainPosition();
    void panoramicChannelGetsAPanoramaView_data();
    void panoramicChannelGetsAPanoramaView();
    void nativeWindowPathDrawsIntoTheView();
    void shortViewListIsRefusedWithAnError();
    void missingFileEndsInAReportedError();

private:
    void startGroup(const QStringList &paths);

    // The clips are made once in initTestCase and shared by every test.
    QTemporaryDir m_dir;
    QStringList m_clips;
    std::unique_ptr<QWidget> m_area;
    // The render view and the bar are children of m_area, so they are destroyed with it; these raw
    // pointers are not owners.
    RenderView *m_renderView = nullptr;
    RecordingControlBar *m_bar = nullptr;
    std::unique_ptr<OrbPlayer> m_player;
};

void TestOrbPlayer::initTestCase()
{
    // Registered before any QSignalSpy on playbackStateChange, so statesOf can convert the queued
    // arguments.
    qRegisterMetaType<PlayObjectState>("PlayObjectState");
    qRegisterMetaType<VideoDataOrb>("VideoDataOrb");
    // The three names share one stem and differ only in the letter before the extension.
    const QStringList names {"2023_0501_120000_F.mp4", "2023_0501_120000_R.mp4",
                             "2023_0501_120000_I.mp4"};
    const QStringList colours {"red", "green", "blue"};
    for (int i = 0; i < names.size(); ++i)
        m_clips << makeClip(m_dir.path(), names.at(i), colours.at(i), 3.0);
    // makeTestClip gives an empty path on failure, so one failed clip stops the whole run here.
    QVERIFY(!m_clips.contains(QString()));
}

void TestOrbPlayer::init()
{
    m_area = std::make_unique<QWidget>();
    // 1108 x 660 splits into a 600-high render view on top and a 60-high bar below it.
    m_area->resize(1108, 660);
    m_renderView = new RenderView(m_area.get());
    m_renderView->setGeometry(0, 0, 1108, 600);
    m_bar = new RecordingControlBar;
    m_bar->setParent(m_area.get());
    m_bar->setGeometry(0, 600, 1108, 60);
    // Attached before any channels are shown, so every view made later can reach the bar.
    m_renderView->setControlBar(m_bar);
    m_area->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_area.get()));
    // The player is made only after the window is exposed.
    m_player = std::make_unique<OrbPlayer>();
}

void TestOrbPlayer::cleanup()
{
    // The player goes first, while the views its channels were given still exist.
    m_player.reset();
    m_area.reset();
}

// As the session starts a group: the old channels stop, the views are made,
// the new channels play into them.
void TestOrbPlayer::startGroup(const QStringList &paths)
{
    // The previous group is stopped before showChannels replaces the views it drew into.
    m_player->closeAll();
    // One output per path; the checks that follow make sure the view count matches before
    // playFiles pairs sources with outputs.
    const QList<ChannelOutput> outputs = m_renderView->showChannels(flatViews(paths.size()));
    QCOMPARE(outputs.size(), paths.size());
    QCOMPARE(m_renderView->views().size(), paths.size());
    m_player->playFiles(sourcesFor(paths), outputs);
}

void TestOrbPlayer::missingFrameReportsAtMostEveryTenSeconds()
{
    const char *late = "picture is too late to be displayed (missing 62 ms)";
    // The rate limit is checked with explicit times, so the test never waits ten real seconds.
    const qint64 t0 = 4'000'000'000'000;
    QVERIFY(OrbPlayer::takeMissingFrameReport(3, late, t0));
    QVERIFY(!OrbPlayer::takeMissingFrameReport(3, late, t0 + 5000));
    // Exactly 10000 after the last report is still refused; 10001 passes, so the gap must be
    // strictly greater than 10000.
    QVERIFY(!OrbPlayer::takeMissingFrameReport(3, late, t0 + 10000));
    QVERIFY(OrbPlayer::takeMissingFrameReport(3, late, t0 + 10001));
    QVERIFY(!OrbPlayer::takeMissingFrameReport(2, late, t0 + 30000)); // not a warning
    QVERIFY(!OrbPlayer::takeMissingFrameReport(3, "buffer deadlock prevented", t0 + 30000));

    // Many libVLC threads at once: still a single report.
    std::atomic_int reports {0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < 4; ++i) {
        // Four threads each ask 1000 times at t0 + 60000 to t0 + 60999; the first ask is more than
        // 10000 after the last report and passes, and every later one falls within 10000 of it, so
        // exactly one report may come out across all 4000 calls.
        threads.emplace_back(QThread::create([&reports, late, t0] {
            for (int k = 0; k < 1000; ++k)
                reports += OrbPlayer::takeMissingFrameReport(3, late, t0 + 60000 + k) ? 1 : 0;
        }));
        threads.back()->start();
    }
    for (auto &thread : threads)
        QVERIFY(thread->wait(10000));
    QCOMPARE(reports.load(), 1);
}

void TestOrbPlayer::threeChannelsPlayInStep()
{
    QSignalSpy states(m_player.get(), &OrbPlayer::playbackStateChange);
    QSignalSpy durations(m_player.get(), &OrbPlayer::durationChanged);
    QSignalSpy positions(m_player.get(), &OrbPlayer::positionChanged);
    startGroup(m_clips);

    QCOMPARE(m_player->channels().size(), 3);
    // The master channel gets instance 0 and the other two share instance 1, as the list below
    // checks.
    QCOMPARE(m_player->instanceCount(), 2);
    QList<int> instances;
    for (PlayObject *channel : m_player->channels())
        instances << m_player->instanceIndexOf(channel);
    QCOMPARE(instances, (QList<int> {0, 1, 1}));
    QCOMPARE(m_player->masterChannel(), m_player->channels().first());
    QCOMPARE(m_player->currentUrl(), m_clips.first());
    QCOMPARE(m_renderView->glViewCount(), 3);

    // Waits for pictures in every view before waiting for the end, so a group that ends without
    // drawing fails here.
    QTRY_VERIFY_WITH_TIMEOUT(m_renderView->channelsDrawn(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(statesOf(states).contains(Ended), 30000);
    QCOMPARE(statesOf(states).first(), Playing);
    QVERIFY(!durations.isEmpty());
    // The clips last 3 seconds, so the reported duration must be within 100 of 3000.
    QVERIFY(qAbs(durations.first().at(0).toLongLong() - 3000) <= 100);
    QVERIFY(positions.size() > 3);
    for (QWidget *view : m_renderView->views())
        QVERIFY(qobject_cast<VideoRender *>(view)->framesTaken() > 0);
}

void TestOrbPlayer::pauseSeekAndRate()
{
    // Set with no channels yet; the loop below checks that each new channel took 2.0.
    m_player->setRate(2.0); // before the group: new channels start at 2x
    QSignalSpy states(m_player.get(), &OrbPlayer::playbackStateChange);
    QSignalSpy positions(m_player.get(), &OrbPlayer::positionChanged);
    startGroup({m_clips.at(0), m_clips.at(1)});
    QTRY_VERIFY_WITH_TIMEOUT(statesOf(states).contains(Playing), 20000);
    for (PlayObject *channel : m_player->channels())
        QCOMPARE(channel->rate(), 2.0);
    m_player->setRate(1.0);

    QTRY_VERIFY_WITH_TIMEOUT(m_renderView->channelsDrawn(), 20000);
    m_player->pause();
    QTRY_COMPARE_WITH_TIMEOUT(statesOf(states).last(), Paused, 10000);
    for (QWidget *view : m_renderView->views())
        QVERIFY(!qobject_cast<VideoRender *>(view)->acceptFrames());
    // Positions from before the pause are dropped so the 500 ms wait sees only what arrives while
    // paused.
    positions.clear();
    QTest::qWait(500);
    QCOMPARE(positions.size(), 0); // no position while paused

    m_player->setTime(2000);
    m_player->play();
    QTRY_VERIFY_WITH_TIMEOUT(!positions.isEmpty(), 10000);
    // Allows 100 below the 2000 seek target.
    QVERIFY(positions.last().at(0).toLongLong() >= 1900);
    QTRY_VERIFY_WITH_TIMEOUT(statesOf(states).contains(Ended), 20000);
}

void TestOrbPlayer::volumeIsPersisted()
{
    // A stored 0 reads back as the default 0.7 in a new player.
    settingsValue(SettingsKeys::VideoSound, 0, true);
    QCOMPARE(OrbPlayer().volume(), 0.7);
    m_player->setVolume(0.35);
    // setVolume writes the value to settings at once, so a second player reads 0.35.
    QCOMPARE(settingsValue(SettingsKeys::VideoSound), QString("0.35"));
    QCOMPARE(OrbPlayer().volume(), 0.35);
}

void TestOrbPlayer::thumbnailClickSwapsIntoTheMainPosition()
{
    startGroup(m_clips);
    const QList<QWidget *> before = m_renderView->views();
    // The expression evaluates to about 189.3, truncated to 189 pixels for the first thumbnail in
    // the 600-high view.
    QCOMPARE(before.at(1)->geometry().height(), int(600 * (1.7777778 / 1.777778 * 0.31553398)));
    m_bar->panoramaEnabled.clear();

    QTest::mouseClick(before.at(0), Qt::LeftButton);
    QCOMPARE(m_renderView->views(), before); // the main view never swaps

    QTest::mouseClick(before.at(2), Qt::LeftButton);
    // QTRY because the swap may be applied after the click returns.
    QTRY_COMPARE(m_renderView->views().first(), before.at(2));
    QCOMPARE(m_renderView->views().at(2), before.at(0));
    // The swapped-in view fills the whole render view, takes the bar, and the old main view loses
    // it.
    QCOMPARE(before.at(2)->geometry(), m_renderView->rect());
    QCOMPARE(qobject_cast<VideoRender *>(before.at(2))->controlBar(), m_bar);
    QCOMPARE(qobject_cast<VideoRender *>(before.at(0))->controlBar(), nullptr);
    // The bar is told once, false, because the new main channel is flat.
    QCOMPARE(m_bar->panoramaEnabled, QList<bool> {false});
    // Sound and events stay with channel 0 whatever is in front.
    QCOMPARE(m_player->masterChannel()->url(), m_clips.first());
}

void TestOrbPlayer::panoramicChannelGetsAPanoramaView_data()
{
    QTest::addColumn<bool>("panorama");
    QTest::newRow("panoramic main channel") << true;
    QTest::newRow("flat main channel") << false;
}

// Whether a channel is panoramic the session decides (its test has the rules);
// the render view draws it on the sphere and the bar offers the modes.
void TestOrbPlayer::panoramicChannelGetsAPanoramaView()
{
    QFETCH(bool, panorama);
    AppManager::instance()->setPanoramaModelType(PanoramaMode::Sphere);
    // Views are built by hand here because flatViews cannot mark a channel panoramic.
    m_player->closeAll();
    const QList<ChannelOutput> outputs
        = m_renderView->showChannels({{panorama, 16.0f / 9.0f}, {false, 16.0f / 9.0f}});
    QCOMPARE(outputs.size(), 2);
    m_player->playFiles(sourcesFor({m_clips.at(0), m_clips.at(1)}), outputs);
    auto *main = qobject_cast<VideoRender *>(m_renderView->views().first());
    QVERIFY(main);
    QCOMPARE(main->is360Video(), panorama);
    QCOMPARE(m_bar->panoramaEnabled.last(), panorama);
    QVERIFY(!qobject_cast<VideoRender *>(m_renderView->views().at(1))->is360Video());
    if (panorama) {
        // With the sphere mode set, a panoramic main view starts at render type 4; set360Mode(2.0)
        // changes it to 2.
        QCOMPARE(main->renderType(), 4);
        m_renderView->set360Mode(2.0);
        QCOMPARE(main->renderType(), 2);
    }
    // The mode is put back so later tests start flat.
    AppManager::instance()->setPanoramaModelType(PanoramaMode::Flat);
}

void TestOrbPlayer::nativeWindowPathDrawsIntoTheView()
{
    KELMORA_SKIP_NATIVE_WINDOW_UNDER_TSAN();
    AppManager::instance()->switchPlayerType(PlayerType::NativeWindow);
    QSignalSpy states(m_player.get(), &OrbPlayer::playbackStateChange);
    startGroup({m_clips.at(0), m_clips.at(1)});
    // Switched back right after the group starts; the casts below show the views already made stay
    // AVView.
    AppManager::instance()->switchPlayerType(PlayerType::OpenGL);
    auto *main = qobject_cast<AVView *>(m_renderView->views().first());
    QVERIFY(main);
    QVERIFY(qobject_cast<AVView *>(m_renderView->views().at(1)));
    QCOMPARE(main->controlBar(), m_bar);
    // The bar is told once that zoom is off for this kind of view.
    QCOMPARE(m_bar->zoomEnabled, QList<bool> {false});
    QVERIFY(m_renderView->channelsDrawn());

    QTRY_VERIFY_WITH_TIMEOUT(statesOf(states).contains(Playing), 20000);
    // libVLC draws into the view's own window: its pixels are not black.
    const auto drawn = [main] {
        // Samples every 16th pixel in each direction and counts those with grey above 40; more
        // than 100 lit samples counts as drawn.
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(main->winId()).toImage();
        int lit = 0;
        for (int y = 0; y < shot.height(); y += 16)
            for (int x = 0; x < shot.width(); x += 16)
                lit += qGray(shot.pixel(x, y)) > 40 ? 1 : 0;
        return lit;
    };
    QTRY_VERIFY_WITH_TIMEOUT(drawn() > 100, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(statesOf(states).contains(Ended), 30000);
}

void TestOrbPlayer::shortViewListIsRefusedWithAnError()
{
    QSignalSpy states(m_player.get(), &OrbPlayer::playbackStateChange);
    // Two sources with only one output: the player refuses at once with a single Error and starts
    // no channel.
    m_player->playFiles(sourcesFor({m_clips.at(0), m_clips.at(1)}), {ChannelOutput {}});
    QCOMPARE(statesOf(states), QList<PlayObjectState> {Error});
    QVERIFY(m_player->channels().isEmpty());
    QCOMPARE(m_player->masterChannel(), nullptr);
    // pause with no channels must return without effect.
    m_player->pause(); // nothing to do, nothing breaks
}

// A file the probe could not read has no frame size: refused at once, with
// the error the session tells the user about.
void TestOrbPlayer::missingFileEndsInAReportedError()
{
    QSignalSpy errors(m_player.get(), &OrbPlayer::displayErrorMessage);
    QSignalSpy states(m_player.get(), &OrbPlayer::playbackStateChange);
    m_player->closeAll();
    // The quotes in the name exercise path handling; the file never exists.
    const QString gone = QDir(m_dir.path()).filePath("moved away \"it's\".mp4");
    // A width and height of 0 stand for a record the probe could not read.
    m_player->playFiles({ChannelSource {gone, 0, 0}}, m_renderView->showChannels(flatViews(1)));
    QTRY_VERIFY_WITH_TIMEOUT(errors.size() >= 1, 20000);
    // Only Error is reported; there is never a Playing before it.
    QCOMPARE(statesOf(states), QList<PlayObjectState> {Error});
    QVERIFY(m_player->channels().isEmpty());
}

KELMORA_TEST_MAIN(QApplication, TestOrbPlayer)
#include "tst_orbplayer.moc"
