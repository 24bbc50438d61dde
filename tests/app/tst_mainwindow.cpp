// The main window as the program composes it, on a real library file and
// real recordings: its layout, each connection from the services to the
// panels shown by what it changes at the receiving end, and the stills and
// cuts the composition runs for the control bar.
#include "app/AppManager.h"
#include "app/KelmoraWidget.h"
#include "app/MainComposition.h"
#include "app/MprisService.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "controls/VideoSlider.h"
#include "edit/VideoEdit.h"
#include "library/DbModel.h"
#include "library/FilesListView.h"
#include "library/GpsItem.h"
#include "library/LibraryModel.h"
#include "library/PlayQueue.h"
#include "library/RecordStore.h"
#include "library/VideoMessage.h"
#include "playback/OrbPlayer.h"
#include "playback/PlayObject.h"
#include "playback/PlaybackSession.h"
#include "playback/PlayerTool.h"
#include "playback/VideoView.h"
#include "render/RenderView.h"
#include "telemetry/DisplayMessageView.h"
#include "telemetry/GsensorView.h"
#include "telemetry/MapShow.h"
#include "telemetry/MessageInfoView.h"
#include "telemetry/SpeedDial.h"
#include "tests/fixtures/FixtureTracks.h"
#include "tests/fixtures/RecordingFactory.h"
#include "tests/support/PathGuard.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/PromptTexts.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestClips.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QDialog>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTextEdit>
#include <QTreeView>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Five seconds of driving north at a steady heading of 90°, with G-sensor samples.
VideoMessage telemetryRecord()
{
    // The record has five GPS samples keyed "0" to "4", one per second, with speeds 30 to 34 and
    // latitude rising 0.0004 a step (second 4 is at 35.682836). It also has G-sensor x values 0,
    // 0.1 … 0.4, and gpsTotailNum ends at 5, matching the duration.
    VideoMessage record;
    record.path = QStringLiteral("/rec/2024_0101_120000_F.MP4");
    record.name = QStringLiteral("2024_0101_120000_F.MP4");
    record.duration = QStringLiteral("5");
    record.aevSpeed = QStringLiteral("30.000");
    record.maxSpeed = QStringLiteral("40.000");
    for (int s = 0; s < 5; ++s) {
        GpsItem item;
        item.status = true;
        // Every second has a positive speed, so row 13 can expect the dial above zero at second 2
        // (speed "32").
        item.speed = QString::number(30 + s);
        // A fixed heading of 90 is what row 12 expects the map's compass to show at any second.
        item.angle = 90.0f;
        item.latitude = QString::number(35.681236 + s * 0.0004, 'f', 6);
        item.longitude = QStringLiteral("139.767125");
        // GPS and G-sensor items are keyed by the second written as text, so second 2 finds key
        // "2".
        record.gpsItems.insert(QString::number(s), item);
        record.gsensorItems.insert(QString::number(s), {QString::number(s / 10.0), "-0.5", "1.0"});
        ++record.gpsTotailNum;
    }
    return record;
}

// Builds a one-row group holding only path and file name, the shape that playGroup and groupChosen
// take.
QList<DbModel> rowsFor(const QString &path)
{
    DbModel row;
    row.path = path;
    row.fileName = QFileInfo(path).fileName();
    return {row};
}

// One composed main window over the test's library.
struct Rig
{
    // Declared before the window: the panels point at it until the window goes.
    VideoMessage record = telemetryRecord();
    // Owned here, so a test's Rig takes the whole window down when it leaves scope.
    std::unique_ptr<KelmoraWidget> window;
    // Filled by compose(); its members are used through ->, so nothing in Rig may use them before
    // compose() has run.
    MainPanels panels;

    // Builds a fresh window at 1108 × 693, the small size of the split test. It returns whether
    // the window was exposed, and callers QVERIFY that result. Unlike the split test, it does not
    // call afterMainWindowShown.
    bool compose()
    {
        window = std::make_unique<KelmoraWidget>();
        panels = composeMainWindow(window.get());
        window->resize(1108, 693);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    // Reached through the video view on each call rather than kept, so it always names the bar the
    // view holds now.
    PlayerTool *bar() const { return panels.videoView->playerTool(); }
    PlaybackSession *session() const { return panels.session; }
    OrbPlayer *player() const { return session()->player(); }
    bool playing(const QString &path) const
    {
        // Both parts must hold: a paused session, or one playing another recording, counts as not
        // playing this path.
        return session()->isPlaying() && session()->currentUrl() == path;
    }
    // Started here rather than through the list, so no other wiring is involved.
    bool playDirectly(const QString &path)
    {
        // Waits up to 20 s for playback to start, because opening a real recording is
        // asynchronous.
        session()->playGroup(rowsFor(path));
        return QTest::qWaitFor([&] { return playing(path); }, 20000);
    }
    // Chosen in the library, as a click on its row does.
    bool playListed(const QString &path)
    {
        panels.queue->playEntry(path);
        // The wait also needs the queue to leave its busy state, so the list is usable again
        // before the test goes on.
        return QTest::qWaitFor([&] { return playing(path) && !panels.queue->isBusy(); }, 20000);
    }
    // The playback area at rest: the cover shown, no channel, the bar's buttons off.
    bool idle() const
    {
        // All three must hold. A cover over a still-open channel, or disabled buttons with a
        // channel open, is not rest.
        return !panels.videoView->logo()->isHidden() && !player()->masterChannel()
            && !bar()->findChild<QPushButton *>("playButton")->isEnabled();
    }
    // The row the list shows chosen.
    QString listedPath() const
    {
        // entry() can return null, for example for an invalid current index; that case gives an
        // empty path instead of a dereference.
        const DbModel *current = panels.library->entry(panels.fileList->listView()->currentIndex());
        return current ? current->path : QString();
    }
    QString playInformation() const
    {
        // Rows 11 and 18 search this text, so it must be the textEdit inside the message info
        // view.
        return panels.telemetryPanel->messageInfoView()
            ->findChild<QTextEdit *>("textEdit")
            ->toPlainText();
    }
};

// One connection of the composition: the receiver is first put in the state
// opposite to the effect, the sender's signal is emitted, and the effect that
// only the connection can bring is awaited at the receiver.
struct Wiring
{
    // Returns false when the setup itself failed; panelsAreWired then stops before emitting
    // anything.
    std::function<bool(Rig &)> arrange;
    // Only emits or acts; it returns nothing, because its result is judged solely through effect.
    std::function<void(Rig &)> fire;
    // Polled, so it must be cheap and side-effect free. It must also be false before fire, or the
    // row fails.
    std::function<bool(Rig &)> effect;
};

// For rows where a freshly composed window is already in the state opposite to the effect.
bool nothingToArrange(Rig &)
{
    return true;
}

TelemetryEvent makeEvent(TelemetryEvent::Kind kind, int second, int endSecond, double peak)
{
    // Only kind, start, end and peak are set; rows that build events need nothing else.
    TelemetryEvent made;
    made.kind = kind;
    made.second = second;
    made.endSecond = endSecond;
    made.peak = peak;
    return made;
}

// Playing a recording whose events are impacts at 10 s and 16 s, paused at
// a second, the window active for its keys.
bool pausedWithEvents(Rig &r, const QString &path, int atSecond)
{
    // Each step returns false at the first failure, so the row's arrange check names the setup as
    // the cause.
    if (!r.playDirectly(path))
        return false;
    // Exactly two events are expected: the impacts made at 10 s and 16 s in initTestCase.
    if (!QTest::qWaitFor([&] { return r.session()->events().size() == 2; }, 20000))
        return false;
    r.session()->pause();
    if (!QTest::qWaitFor([&] { return r.session()->state() == Paused; }, 10000))
        return false;
    // The seek comes after the pause, so the position stays put and rows 22 and 23 can compare an
    // exact slider value.
    r.session()->seekToSecond(atSecond);
    // Key clicks go to the active window, and Ctrl+arrow reaches the window's shortcuts only once
    // it is active.
    r.window->activateWindow();
    return QTest::qWaitForWindowActive(r.window.get());
}

int sliderValue(Rig &r)
{
    // The value is in milliseconds, as rows 15 and 22 read it: 8 s shows as 8000.
    return r.bar()->findChild<QSlider *>()->value();
}

} // namespace

// Lets QTest::addColumn<Wiring> and QFETCH store the struct in a data row.
Q_DECLARE_METATYPE(Wiring)

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before every test: starts the bus, registers types, and writes the clips and
    // library rows all tests share.
    void initTestCase();
    // Runs after each test function and after each data row, so global settings changed by one row
    // never reach the next.
    void cleanup();
    void splitsFollowTheStretchFactors_data();
    void splitsFollowTheStretchFactors();
    void panelsAreWired_data();
    void panelsAreWired();
    void stillIsCapturedForTheBar_data();
    void stillIsCapturedForTheBar();
    void cutOpensTheDialogOverThePausedRecording_data();
    void cutOpensTheDialogOverThePausedRecording();
    void eventMarksPicture();
    void mediaControlsDriveThePlayer();
    void mediaControlsSeekStopAndSet();
    void droppedFolderIsImportedAndPlays();
    void mediaControlsOpenAFile();

private:
    // The desktop's view of the player, on the test's own bus.
    QVariant mprisProperty(const QString &name);
    // Returns the reply or the error message as received, so callers can check either type() or
    // errorName().
    QDBusMessage mprisCall(const QString &method, const QVariantList &args = {});
    // True only when the bus answers with a reply, not an error.
    bool mprisSet(const QString &name, const QVariant &value);

    // Holds every generated recording for the whole run; clips made by single tests go here too.
    QTemporaryDir m_media;
    // The private bus address; each desktop-side connection is made to it.
    PrivateBus m_bus;
    // Listed in this order: alpha is row 0, bravo row 1.
    QString m_alpha;
    QString m_bravo;
    // Not in the store, so the library counts only alpha and bravo until a test imports more.
    QString m_withEvents; // not listed: impacts at 10 s and 16 s
};

void TestMainWindow::initTestCase()
{
    // Before any window: the session bus connection is made once, on first use.
    QVERIFY2(!m_bus.address().isEmpty(), "dbus-daemon did not start");
    // Every window composed later then registers its media-player service on this private bus.
    m_bus.becomeSessionBus();
    // Registered by name so these types can travel through queued signal connections and QVariant.
    qRegisterMetaType<PlayObjectState>("PlayObjectState");
    qRegisterMetaType<VideoDataOrb>("VideoDataOrb");
    // Each clip is 20 s of 320 × 180 test video at 25 fps with a sine tone. Several checks rely on
    // that length: the 20 s Metadata length and row 15's 19000 ms bound. An empty path marks a
    // failed clip.
    const auto make = [this](const QString &name) {
        const QString path = makeTestClip(QDir(m_media.path()).filePath(name),
                                          "testsrc2=s=320x180:r=25:d=20", "sine=d=20");
        // The list finds a recording by its canonical path.
        return path.isEmpty() ? path : QFileInfo(path).canonicalFilePath();
    };
    m_alpha = make("drive_alpha.mp4");
    m_bravo = make("drive_bravo.mp4");
    QVERIFY(!m_alpha.isEmpty() && !m_bravo.isEmpty());
    // The time strings differ only in the appended last digit, 0 then 1, which keeps alpha before
    // bravo.
    int stamp = 0;
    for (const QString &path : {m_alpha, m_bravo}) {
        DbModel entry;
        entry.path = path;
        entry.fileName = QFileInfo(path).fileName();
        entry.time = QStringLiteral("2024010112000000%1").arg(stamp++);
        entry.size = QStringLiteral("1.0");
        // Written to the store before any window exists, so every Rig's library starts with
        // exactly these two entries.
        QVERIFY(RecordStore().addRow(entry));
    }
    RecordingFactory factory(m_media.path());
    factory.setPreset("ultrafast");
    // Twenty samples, one a second, with x acceleration cleared everywhere except the two spikes
    // at 10 and 16 that make the two impacts.
    QVector<FixtureSample> drive = longDrive(20);
    for (FixtureSample &sample : drive)
        sample.acc[0] = 0;
    drive[10].acc[0] = 2600;
    drive[16].acc[0] = 2600;
    // On failure the factory's own error text becomes the failure message.
    QVERIFY2(factory.makeTextStream("2024_0101_130000_F.mp4", drive), qPrintable(factory.error()));
    m_withEvents = factory.path("2024_0101_130000_F.mp4");
}

void TestMainWindow::cleanup()
{
    // AppManager is one instance for the whole run, and rows 2, 8 and 9 change its player type and
    // play mode. Without this reset, the next row would start in the wrong mode and its "before"
    // check could already hold.
    AppManager::instance()->switchPlayerType(PlayerType::OpenGL);
    AppManager::instance()->setPlayModelType(PlayMode::OneChannel);
    // The still and cut tests point the save folder at temporary directories that are gone once
    // they end.
    settingsValue(SettingsKeys::SaveFilePath, QString(), true);
}

void TestMainWindow::splitsFollowTheStretchFactors_data()
{
    // Two window sizes; the proportions below must hold at both.
    QTest::addColumn<QSize>("size");
    QTest::newRow("small screen size") << QSize(1108, 693);
    QTest::newRow("large screen size") << QSize(1715, 1010);
}

void TestMainWindow::splitsFollowTheStretchFactors()
{
    QFETCH(QSize, size);
    // Composed by hand rather than through Rig, so this test can call afterMainWindowShown, as the
    // program does once the window is up.
    KelmoraWidget window;
    const MainPanels panels = composeMainWindow(&window);
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    afterMainWindowShown(panels);
    // Lets the layout settle after afterMainWindowShown before any widget size is read.
    QCoreApplication::processEvents();

    auto *left = window.findChild<QWidget *>("leftMain");
    auto *right = window.findChild<QWidget *>("rightView11");
    auto *top = window.findChild<QWidget *>("left_topMain");
    QVERIFY(left && right && top);
    // The splitter shares the width 183:94 out of 277. At 1108 wide, 1108 × 183 / 277 = 732 for
    // the left side and 1108 × 94 / 277 = 376 for the right, each within 2 px.
    QVERIFY(qAbs(left->width() - size.width() * 183.0 / 277.0) <= 2.0);
    QVERIFY(qAbs(right->width() - size.width() * 94.0 / 277.0) <= 2.0);
    const double leftHeight = left->height();
    // The top part of the left side gets 5 of 7 shares of its height; the height is printed if the
    // check fails.
    QVERIFY2(qAbs(top->height() - leftHeight * 5.0 / 7.0) <= 2.0,
             qPrintable(QString::number(top->height())));
    // Map and file list split the right side into equal halves, to within one pixel of rounding.
    QVERIFY(qAbs(panels.map->height() - panels.fileList->height()) <= 1);
    QCOMPARE(top->palette().color(QPalette::Window), QColor(Qt::black));
    QVERIFY(top->isAncestorOf(panels.videoView));
    QVERIFY(right->isAncestorOf(panels.map));
}

void TestMainWindow::panelsAreWired_data()
{
    QTest::addColumn<Wiring>("wiring");
    // Copied into locals so each lambda captures the path string by value instead of this, and the
    // rows stay complete in themselves.
    const QString alpha = m_alpha;
    const QString bravo = m_bravo;
    const QString withEvents = m_withEvents;

    // The library chooses, the session plays; the session's end asks the library.
    QTest::newRow("1 the queue's group plays") << Wiring {
        nothingToArrange, [alpha](Rig &r) { emit r.panels.queue->groupChosen(rowsFor(alpha)); },
        [alpha](Rig &r) { return r.playing(alpha); }};
    // Arrange switches to the native-window type, so "OpenGL and playing" cannot already hold
    // before the signal.
    QTest::newRow("2 the queue's group for a player type switches the type and plays") << Wiring {
        [](Rig &) {
            AppManager::instance()->switchPlayerType(PlayerType::NativeWindow);
            return true;
        },
        [alpha](Rig &r) {
            // The signal carries the player type as its choice number, not as the enum.
            emit r.panels.queue->groupChosenForPlayerType(choiceNumber(PlayerType::OpenGL),
                                                          rowsFor(alpha));
        },
        [alpha](Rig &r) {
            // Besides the type and playback, the bar's scaleBig button must be shown, so the bar
            // also follows the switch.
            return AppManager::instance()->playerType() == PlayerType::OpenGL && r.playing(alpha)
                && !r.bar()->findChild<QPushButton *>("scaleBig")->isHidden();
        }};
    // Arrange starts playback so the area is not at rest; the signal alone must bring it back.
    QTest::newRow("3 the queue's nothing to play returns the area to rest") << Wiring {
        [alpha](Rig &r) { return r.playDirectly(alpha); },
        [](Rig &r) { emit r.panels.queue->nothingToPlay(); }, [](Rig &r) { return r.idle(); }};
    QTest::newRow("4 the session's opening ends the list's wait") << Wiring {
        [](Rig &r) {
            // A busy queue disables the list view; arrange reports whether that actually happened.
            r.panels.queue->setBusy(true);
            return !r.panels.fileList->listView()->isEnabled();
        },
        [](Rig &r) { emit r.session()->openingChanged(false); },
        [](Rig &r) {
            return !r.panels.queue->isBusy() && r.panels.fileList->listView()->isEnabled();
        }};
    QTest::newRow("5 the session's repeat plays the same row again") << Wiring {
        nothingToArrange, [alpha](Rig &r) { emit r.session()->repeatRequested(alpha); },
        [alpha](Rig &r) { return r.panels.queue->currentPath() == alpha && r.playing(alpha); }};
    // Next from alpha, row 0, must pick bravo, row 1, both in the list's selection and in
    // playback.
    QTest::newRow("6 the session's next chooses the next row") << Wiring {
        nothingToArrange, [alpha](Rig &r) { emit r.session()->nextRequested(alpha, true); },
        [bravo](Rig &r) { return r.listedPath() == bravo && r.playing(bravo); }};
    // Previous from bravo, row 1, must go back to alpha, row 0.
    QTest::newRow("7 the session's previous chooses the previous row") << Wiring {
        nothingToArrange, [bravo](Rig &r) { emit r.session()->previousRequested(bravo); },
        [alpha](Rig &r) { return r.listedPath() == alpha && r.playing(alpha); }};
    QTest::newRow("8 a new play mode builds the group again")
        << Wiring {[alpha](Rig &r) {
                       // Arrange plays through the list so the queue holds a group. It then clears
                       // the session, so only the mode change can start playback again.
                       if (!r.playListed(alpha))
                           return false;
                       r.session()->clear();
                       return true;
                   },
                   [](Rig &) { AppManager::instance()->setPlayModelType(PlayMode::TwoChannels); },
                   [alpha](Rig &r) { return r.playing(alpha); }};
    // Playback starts with the OpenGL type that cleanup restored. The effect requires the
    // native-window type and playback of the same recording, so only reopening with the new type
    // satisfies it.
    QTest::newRow("9 a new player type opens the group again with it") << Wiring {
        [alpha](Rig &r) { return r.playListed(alpha); },
        [](Rig &) {
            emit AppManager::instance()->changePlayerType(choiceNumber(PlayerType::NativeWindow));
        },
        [alpha](Rig &r) {
            return AppManager::instance()->playerType() == PlayerType::NativeWindow
                && r.playing(alpha);
        }};
    // Offline the probe never answers: say the network is there, as a good probe would.
    QTest::newRow("10 the session's record shows the map of a track")
        << Wiring {[](Rig &r) {
                       r.panels.map->onNetworkResult(true);
                       return true;
                   },
                   [](Rig &r) { emit r.session()->recordReady(&r.record); },
                   [](Rig &r) { return r.panels.map->isMapShown(); }};
    // Both parts come from the same record: its file name in the information text and points on
    // the G-sensor chart.
    QTest::newRow("11 the session's record fills the telemetry panel")
        << Wiring {nothingToArrange, [](Rig &r) { emit r.session()->recordReady(&r.record); },
                   [](Rig &r) {
                       return r.playInformation().contains(r.record.name)
                           && !r.panels.telemetryPanel->gsensorView()->xPoints().isEmpty();
                   }};
    // Arrange waits up to 20 s for the map page and hands it the record directly, so only the
    // second is left for the signal to supply.
    QTest::newRow("12 the session's second turns the map's compass")
        << Wiring {[](Rig &r) {
                       r.panels.map->onNetworkResult(true);
                       if (!QTest::qWaitFor([&] { return r.panels.map->isPageReady(); }, 20000))
                           return false;
                       r.panels.map->onNewRecording(&r.record);
                       return true;
                   },
                   [](Rig &r) { emit r.session()->secondChanged(2); },
                   [](Rig &r) { return r.panels.map->lastCompassHeading() == 90.0f; }};
    // The panel is given the record first; the second-2 signal must then set the chart's cursor to
    // 2 and the dial to that second's speed.
    QTest::newRow("13 the session's second moves the telemetry panel")
        << Wiring {[](Rig &r) {
                       r.panels.telemetryPanel->starPlayNotification(&r.record);
                       return true;
                   },
                   [](Rig &r) { emit r.session()->secondChanged(2); },
                   [](Rig &r) {
                       return r.panels.telemetryPanel->gsensorView()->current() == 2
                           && r.panels.telemetryPanel->speedDial()->speed() > 0;
                   }};
    // One braking event from 3 s to 4 s with peak 0.4; the chart must end up holding exactly one
    // event.
    QTest::newRow("14 the session's events mark the G-sensor chart") << Wiring {
        nothingToArrange,
        [](Rig &r) {
            emit r.session()->eventsFound({makeEvent(TelemetryEvent::Kind::Braking, 3, 4, 0.4)});
        },
        [](Rig &r) { return r.panels.telemetryPanel->gsensorView()->events().size() == 1; }};
    // The seek sets the slider to 12 s at once; only playback going on from
    // there takes it beyond.
    QTest::newRow("15 a click on the map's route seeks the session")
        << Wiring {[alpha](Rig &r) { return r.playDirectly(alpha); },
                   [](Rig &r) { emit r.panels.map->seekRequested(12); },
                   [](Rig &r) {
                       // Read once so both bounds test the same value. Above 12500 shows playback
                       // went on from 12 s; below 19000 keeps it short of the 20 s clip's end.
                       const int position = sliderValue(r);
                       return r.session()->second() >= 12 && position > 12500 && position < 19000;
                   }};
    QTest::newRow("16 a trip playing draws its route on the map")
        << Wiring {nothingToArrange,
                   [alpha, bravo](Rig &r) {
                       // A two-recording trip starting at its first lead; rows 16 and 17 fire the
                       // same signal and check different panels.
                       TripPlay play;
                       play.leadPaths = QStringList {alpha, bravo};
                       play.index = 0;
                       emit r.panels.queue->tripPlaying(play);
                   },
                   [](Rig &r) { return r.panels.map->isTripShown(); }};
    QTest::newRow("17 a trip playing shows its figures in the telemetry panel") << Wiring {
        nothingToArrange,
        [alpha, bravo](Rig &r) {
            TripPlay play;
            play.leadPaths = QStringList {alpha, bravo};
            play.index = 0;
            emit r.panels.queue->tripPlaying(play);
        },
        [](Rig &r) { return !r.panels.telemetryPanel->messageInfoView()->tripText().isEmpty(); }};
    // Emitted here: the area's own resizes give other sizes (it is at least 732 × 495).
    QTest::newRow("18 the area's size sets the shown display size") << Wiring {
        [](Rig &r) {
            // The record must be in the information view first, or there is no text for the
            // display size to appear in.
            r.panels.telemetryPanel->messageInfoView()->setVideo(&r.record);
            return true;
        },
        [](Rig &r) { emit r.panels.videoView->videoViewWindowFrameChange(QSize(640, 400)); },
        [](Rig &r) { return r.playInformation().contains("640*317"); }};
    QTest::newRow("19 adding files pauses playback")
        << Wiring {[alpha](Rig &r) { return r.playDirectly(alpha); },
                   [](Rig &r) { emit r.panels.fileList->starAddFiles(); },
                   [](Rig &r) { return r.session()->state() == Paused; }};
    QTest::newRow("20 closing the window stops the session") << Wiring {
        [alpha](Rig &r) { return r.playDirectly(alpha); }, [](Rig &r) { r.window->close(); },
        [](Rig &r) {
            // A missing master channel counts as not stopped, so the row cannot pass on a session
            // that never opened.
            const PlayObject *master = r.player()->masterChannel();
            return master && master->isClosed();
        }};
    QTest::newRow("21 the list's settings button opens the settings")
        << Wiring {nothingToArrange, [](Rig &r) { emit r.panels.fileList->settingsRequested(); },
                   [](Rig &r) {
                       // Found by object name among the window's descendants; it must exist and be
                       // visible.
                       const auto *page = r.window->findChild<QWidget *>("SetWidget");
                       return page && page->isVisible();
                   }};
    // Paused at 1 s, the next event starts at 10 s, and 2 s before it is 8 s, so the slider shows
    // 8000.
    QTest::newRow("22 Ctrl+Right seeks to 2 s before the next event") << Wiring {
        [withEvents](Rig &r) { return pausedWithEvents(r, withEvents, 1); },
        [](Rig &r) { QTest::keyClick(r.window.get(), Qt::Key_Right, Qt::ControlModifier); },
        [](Rig &r) { return sliderValue(r) == 8000; }};
    // Paused at 13 s, the event begun before is the one at 10 s, not the one at 16 s, so the
    // slider again shows 8000.
    QTest::newRow("23 Ctrl+Left seeks to 2 s before the event begun before") << Wiring {
        [withEvents](Rig &r) { return pausedWithEvents(r, withEvents, 13); },
        [](Rig &r) { QTest::keyClick(r.window.get(), Qt::Key_Left, Qt::ControlModifier); },
        [](Rig &r) { return sliderValue(r) == 8000; }};
}

void TestMainWindow::stillIsCapturedForTheBar_data()
{
    // context and source form the translation key of the prompt each row expects. On the ffmpeg
    // row, the key comes from a different context than the bar.
    QTest::addColumn<bool>("sourceReadable");
    QTest::addColumn<bool>("ffmpegOnPath");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source"); // of the prompt
    QTest::newRow("written") << true << true << "PlayerTool"
                             << "cutimage_Success";
    // The recording was replaced by garbage after it started.
    QTest::newRow("unreadable source") << false << true << "PlayerTool"
                                       << "cutimage_fail";
    QTest::newRow("no ffmpeg on the PATH") << true << false << "JobQueue"
                                           << "ffmpeg_not_found";
}

// The bar asks; the composition captures the playing second with ffmpeg
// into the save folder and hands the bar the result.
void TestMainWindow::stillIsCapturedForTheBar()
{
    // Success needs both a readable source and ffmpeg on the PATH; each failure row breaks exactly
    // one of them.
    QFETCH(bool, sourceReadable);
    QFETCH(bool, ffmpegOnPath);
    QFETCH(QString, context);
    QFETCH(QString, source);
    // The folder name holds a space, single quotes and non-ASCII characters, so the capture must
    // pass the path through intact.
    QTemporaryDir saveDir(QDir::tempPath() + "/still 'folder' 北京-XXXXXX");
    settingsValue(SettingsKeys::SaveFilePath, saveDir.path(), true);
    // The clip name holds a space and double quotes for the same reason.
    const QString clip = QDir(m_media.path()).filePath("still source \"quoted\".mp4");
    // QFile::copy does not overwrite, so a copy left by an earlier row would make the copy fail.
    QFile::remove(clip);
    QVERIFY(QFile::copy(m_alpha, clip));
    Rig rig;
    QVERIFY(rig.compose());
    QVERIFY(rig.playDirectly(clip));
    // A record and at least one played second must exist, so there is a second to capture.
    QTRY_VERIFY_WITH_TIMEOUT(rig.session()->record(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(rig.session()->second() >= 1, 20000);
    if (!sourceReadable) {
        // libVLC keeps reading the file it opened; ffmpeg opens the garbage.
        QVERIFY(QFile::remove(clip));
        QFile garbage(clip);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        // Overwritten with 4096 identical bytes that form no media file.
        garbage.write(QByteArray(4096, '\x5a'));
    }
    QTemporaryDir noPrograms;
    // The PATH is either kept or pointed at an empty directory, where no ffmpeg program can be
    // found.
    PathGuard path(ffmpegOnPath ? qgetenv("PATH") : QFile::encodeName(noPrograms.path()));
    if (!sourceReadable || !ffmpegOnPath) // what support reads in the log
        QTest::ignoreMessage(QtDebugMsg, "剪辑失败命令：文件不存在");
    QPushButton *still = rig.bar()->findChild<QPushButton *>("imageButton");
    still->click();
    // Right after the click the button is disabled and the area lets mouse events through, which
    // shows the capture is under way.
    QVERIFY(!still->isEnabled());
    QVERIFY(rig.panels.videoView->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Up to 60 s, because the button comes back only once ffmpeg has finished or failed.
    QTRY_VERIFY_WITH_TIMEOUT(still->isEnabled(), 60000);
    const QStringList pngs = QDir(saveDir.path()).entryList({"*.png"}, QDir::Files);
    // Exactly one picture on success and none on either failure, so a failed capture leaves no
    // empty file.
    QCOMPARE(pngs.size(), sourceReadable && ffmpegOnPath ? 1 : 0);
    if (!pngs.isEmpty())
        QVERIFY(QFileInfo(saveDir.filePath(pngs.first())).size() > 0);
    // Translated at run time with the same context and key, so the comparison holds in whichever
    // language is loaded.
    const QString prompt = QCoreApplication::translate(qPrintable(context), qPrintable(source));
    QVERIFY(promptTexts(rig.panels.videoView->renderView()).contains(prompt));
    // The prompt holds the mouse while shown; then the area takes it again.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.panels.videoView->testAttribute(Qt::WA_TransparentForMouseEvents),
                             6000);
    // Capturing a still does not stop playback.
    QVERIFY(rig.session()->isPlaying());
}

void TestMainWindow::cutOpensTheDialogOverThePausedRecording_data()
{
    QTest::addColumn<bool>("embedded");
    // The embedded flag set on the bar decides whether the cut dialog opens inside the render view
    // or as a separate modal dialog.
    QTest::newRow("full screen") << true;
    QTest::newRow("window") << false;
}

void TestMainWindow::cutOpensTheDialogOverThePausedRecording()
{
    QFETCH(bool, embedded);
    QTemporaryDir saveDir;
    settingsValue(SettingsKeys::SaveFilePath, saveDir.path(), true);
    Rig rig;
    QVERIFY(rig.compose());
    QVERIFY(rig.playDirectly(m_alpha));
    QTRY_VERIFY_WITH_TIMEOUT(rig.session()->record(), 20000);
    // Set before the click, since the click decides where the dialog is placed.
    rig.bar()->setEmbedded(embedded);
    rig.bar()->findChild<QPushButton *>("cutButton")->click();
    RenderView *renderView = rig.panels.videoView->renderView();
    VideoEdit *edit = nullptr;
    if (embedded) {
        // Exactly one closeView popup must appear inside the render view, at 595 × 372, and the
        // bar must know it has one open.
        const QList<QWidget *> popups = renderView->findChildren<QWidget *>("closeView");
        QCOMPARE(popups.size(), 1);
        QCOMPARE(popups.first()->size(), QSize(595, 372));
        QVERIFY(rig.bar()->hasEmbeddedPopup());
        edit = popups.first()->findChild<VideoEdit *>();
    } else {
        // Takes the first visible dialog among the top-level widgets; that dialog must be modal
        // and hold the cut editor.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QDialog *>(top);
                dialog && dialog->isVisible() && !edit) {
                QVERIFY(dialog->isModal());
                edit = dialog->findChild<VideoEdit *>();
            }
    }
    QVERIFY(edit);
    // The recording pauses while the cut dialog is open.
    QTRY_VERIFY_WITH_TIMEOUT(rig.session()->state() == Paused, 10000);
    // Every visible dialog is rejected so no modal dialog outlives this row and blocks the next
    // one.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(top); dialog && dialog->isVisible())
            dialog->reject();
}

// The picture of the README: a recording with telemetry, marks on the bar's
// slider and on the chart (events made by hand, as the detector's tuning is
// not this picture's subject).
void TestMainWindow::eventMarksPicture()
{
    // A small 320 × 180 video keeps the 40-second recording quick to encode.
    RecordingFactory factory(m_media.path());
    factory.setVideo(320, 180);
    factory.setPreset("ultrafast");
    QVector<FixtureSample> samples = longDrive(40);
    // Hand-set spikes at seconds 12 and 13 and at 33 on x, and at 25 and 26 on y; everything else
    // stays as longDrive made it.
    samples[12].acc[0] = -650;
    samples[13].acc[0] = -450;
    samples[25].acc[1] = 560;
    samples[26].acc[1] = 480;
    samples[33].acc[0] = 1700;
    const QString name = QStringLiteral("2023_0501_120000_F.MOV");
    // The telemetry is written as a block track with sample-sized blocks; any error text becomes
    // the failure message.
    QVERIFY2(factory.makeBlockTrack(name, samples, RecordingFactory::BlockMode::SampleSize),
             qPrintable(factory.error()));
    Rig rig;
    QVERIFY(rig.compose());
    // The picture is taken at 1280 × 800, larger than the size compose() set.
    rig.window->resize(1280, 800);
    QVERIFY(rig.playDirectly(factory.path(name)));
    GsensorView *chart = rig.panels.telemetryPanel->gsensorView();
    // At least 30 chart points and half a second more, so the chart is filled before the pause.
    QTRY_VERIFY_WITH_TIMEOUT(chart->xPoints().size() >= 30, 20000);
    QTest::qWait(500);
    rig.session()->pause();
    // The recording's own events, found by the session, on the chart and the slider.
    QVERIFY(!rig.session()->events().isEmpty());
    // The chart and the slider each carry one mark per event the session found.
    QCOMPARE(chart->events().size(), rig.session()->events().size());
    QCOMPARE(rig.bar()->findChild<VideoSlider *>("slider")->marks().size(),
             rig.session()->events().size());
    // Seeks to 18 s and waits a second for the frame there to be drawn before the grab.
    rig.session()->seekToSecond(18);
    QTest::qWait(1000);
    const QImage shot = rig.window->grab().toImage();
    QVERIFY(shot.save(screenshotPath("events-marks.png")));
}

QDBusMessage TestMainWindow::mprisCall(const QString &method, const QVariantList &args)
{
    // A separate connection named "desktop" plays the desktop's side. connectToBus returns the
    // existing connection when that name is already open, so repeated calls reuse it.
    const QDBusConnection desktop
        = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("desktop"));
    // The media-player service name, its object path and the player interface that methods such as
    // PlayPause and Seek belong to.
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.mpris.MediaPlayer2.kelmora"), QStringLiteral("/org/mpris/MediaPlayer2"),
        QStringLiteral("org.mpris.MediaPlayer2.Player"), method);
    message.setArguments(args);
    return PrivateBus::call(desktop, message);
}

bool TestMainWindow::mprisSet(const QString &name, const QVariant &value)
{
    const QDBusConnection desktop
        = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("desktop"));
    QDBusMessage set = QDBusMessage::createMethodCall(
        QStringLiteral("org.mpris.MediaPlayer2.kelmora"), QStringLiteral("/org/mpris/MediaPlayer2"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    // Properties.Set takes the interface, the property name and the value wrapped as a D-Bus
    // variant.
    set << QStringLiteral("org.mpris.MediaPlayer2.Player") << name
        << QVariant::fromValue(QDBusVariant(value));
    return PrivateBus::call(desktop, set).type() == QDBusMessage::ReplyMessage;
}

QVariant TestMainWindow::mprisProperty(const QString &name)
{
    const QDBusConnection desktop
        = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("desktop"));
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.mpris.MediaPlayer2.kelmora"), QStringLiteral("/org/mpris/MediaPlayer2"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.mpris.MediaPlayer2.Player") << name;
    const QDBusMessage reply = PrivateBus::call(desktop, get);
    // An error or an empty reply gives an invalid QVariant, so any comparison with it fails.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QVariant();
    // Get answers with one variant argument; it is unwrapped to the plain value.
    return reply.arguments().first().value<QDBusVariant>().variant();
}

// The desktop's play/pause and next, through D-Bus, act on the real player
// and the desktop reads the state back.
void TestMainWindow::mediaControlsDriveThePlayer()
{
    Rig rig;
    QVERIFY(rig.compose());
    // The window must hold the service under this object name, already registered on the bus.
    const auto *mpris = rig.window->findChild<MprisService *>("mprisService");
    QVERIFY(mpris && mpris->isRegistered());
    const auto status = [this] { return mprisProperty("PlaybackStatus").toString(); };
    const auto title = [this] {
        return qdbus_cast<QVariantMap>(mprisProperty("Metadata")).value("xesam:title").toString();
    };
    // Nothing has played yet in this fresh window, so the desktop sees Stopped.
    QCOMPARE(status(), QString("Stopped"));
    QVERIFY(rig.playListed(m_alpha));
    QTRY_COMPARE(status(), QString("Playing"));
    QTRY_COMPARE(title(), QString("drive_alpha.mp4"));
    // mpris:length is in microseconds; divided by 1000000 it gives the clip's 20 s.
    QCOMPARE(qdbus_cast<QVariantMap>(mprisProperty("Metadata")).value("mpris:length").toLongLong()
                 / 1000000,
             20LL);

    // PlayPause toggles: the first call pauses, the second resumes the same recording.
    QCOMPARE(mprisCall("PlayPause").type(), QDBusMessage::ReplyMessage);
    QTRY_COMPARE(rig.session()->state(), Paused);
    QTRY_COMPARE(status(), QString("Paused"));
    QCOMPARE(mprisCall("PlayPause").type(), QDBusMessage::ReplyMessage);
    QTRY_VERIFY(rig.playing(m_alpha));
    QTRY_COMPARE(status(), QString("Playing"));

    // Next, as the bar's button, once the recording has shown some progress.
    QTRY_VERIFY(sliderValue(rig) > 0);
    QCOMPARE(mprisCall("Next").type(), QDBusMessage::ReplyMessage);
    QTRY_VERIFY_WITH_TIMEOUT(rig.playing(m_bravo), 20000);
    QTRY_COMPARE(title(), QString("drive_bravo.mp4"));
    // The list's selection follows the desktop's Next just as it follows playback.
    QCOMPARE(rig.listedPath(), m_bravo);
}

// The desktop's finer commands: a seek to the microsecond lands at its
// millisecond, not its second; Stop stays stopped; volume and loop reach the
// session and the bar.
void TestMainWindow::mediaControlsSeekStopAndSet()
{
    Rig rig;
    QVERIFY(rig.compose());
    const auto status = [this] { return mprisProperty("PlaybackStatus").toString(); };
    QVERIFY(rig.playListed(m_alpha));
    QTRY_COMPARE(status(), QString("Playing"));
    rig.session()->pause();
    QTRY_COMPARE(status(), QString("Paused"));

    // SetPosition names the track it applies to, so the trackid from the current Metadata is sent
    // with it.
    const QVariantMap metadata = qdbus_cast<QVariantMap>(mprisProperty("Metadata"));
    const auto track = qdbus_cast<QDBusObjectPath>(metadata.value("mpris:trackid"));
    // 12654321 µs becomes 12654 ms, the 321 µs being dropped, and second 12; the recording stays
    // paused.
    QCOMPARE(mprisCall("SetPosition", {QVariant::fromValue(track), 12654321LL}).type(),
             QDBusMessage::ReplyMessage);
    // The second alone would be 12000.
    QTRY_COMPARE(rig.session()->position(), 12654LL);
    QCOMPARE(rig.session()->second(), 12);
    QCOMPARE(rig.session()->state(), Paused);
    // The desktop reads back the exact microseconds it sent, not 12654000.
    QCOMPARE(mprisProperty("Position").toLongLong(), 12654321LL);
    // A relative seek of −1.5 s: 12654321 − 1500000 = 11154321 µs, which the session holds as
    // 11154 ms.
    QCOMPARE(mprisCall("Seek", {-1500000LL}).type(), QDBusMessage::ReplyMessage);
    QTRY_COMPARE(rig.session()->position(), 11154LL);
    QCOMPARE(mprisProperty("Position").toLongLong(), 11154321LL);

    // Kept so it can be restored. Restoring it through the session checks that the desktop's
    // Volume also follows changes made inside the program.
    const double volume = rig.session()->volume();
    QVERIFY(mprisSet("Volume", 0.3));
    QTRY_COMPARE(rig.session()->volume(), 0.3);
    QCOMPARE(mprisProperty("Volume").toDouble(), 0.3);
    rig.session()->setVolume(volume);
    QCOMPARE(mprisProperty("Volume").toDouble(), volume);

    auto *loop = rig.bar()->findChild<QPushButton *>("replayButton");
    // LoopStatus "Track" turns on the session's repeat-one and checks the bar's replay button.
    QVERIFY(mprisSet("LoopStatus", "Track"));
    QTRY_VERIFY(rig.session()->repeatOne());
    QVERIFY(loop->isChecked());
    QCOMPARE(mprisProperty("LoopStatus").toString(), QString("Track"));
    // Clicking the button turns repeat-one off, and the desktop then reads "Playlist".
    loop->click(); // the user's choice reaches the desktop too
    QVERIFY(!rig.session()->repeatOne());
    QCOMPARE(mprisProperty("LoopStatus").toString(), QString("Playlist"));

    QCOMPARE(mprisCall("Play").type(), QDBusMessage::ReplyMessage);
    QTRY_COMPARE(status(), QString("Playing"));
    // Stop leaves the session paused at second 0, while the desktop reads Stopped with position 0;
    // Play then resumes the same recording.
    QCOMPARE(mprisCall("Stop").type(), QDBusMessage::ReplyMessage);
    QTRY_COMPARE(rig.session()->state(), Paused);
    QTRY_COMPARE(rig.session()->second(), 0);
    QCOMPARE(status(), QString("Stopped"));
    QCOMPARE(mprisProperty("Position").toLongLong(), 0LL);
    QCOMPARE(mprisCall("Play").type(), QDBusMessage::ReplyMessage);
    QTRY_COMPARE(status(), QString("Playing"));
    QVERIFY(rig.playing(m_alpha));
}

// A file the desktop hands over is imported and played as one from the
// command line; a web address is refused.
void TestMainWindow::mediaControlsOpenAFile()
{
    Rig rig;
    QVERIFY(rig.compose());
    const QString opened = QDir(m_media.path()).filePath("opened by the desktop.mp4");
    // QFile::copy does not overwrite, so a file left by an earlier run must be removed first.
    QFile::remove(opened);
    QVERIFY(QFile::copy(m_bravo, opened));
    // Only local files are accepted; a web address gets the NotSupported error.
    const QDBusMessage refused
        = mprisCall("OpenUri", {QStringLiteral("https://example.com/a.mp4")});
    QCOMPARE(refused.errorName(), QString("org.freedesktop.DBus.Error.NotSupported"));
    // Fully encoded, so the spaces in the name travel as escapes in the URI.
    const QString uri = QUrl::fromLocalFile(opened).toString(QUrl::FullyEncoded);
    QCOMPARE(mprisCall("OpenUri", {uri}).type(), QDBusMessage::ReplyMessage);
    // Compared by canonical path, the form in which the list stores recordings.
    const QString canonical = QFileInfo(opened).canonicalFilePath();
    QTRY_VERIFY_WITH_TIMEOUT(rig.playing(canonical), 30000);
    QTRY_COMPARE(mprisProperty("PlaybackStatus").toString(), QString("Playing"));
    QCOMPARE(rig.listedPath(), canonical);
}

void TestMainWindow::droppedFolderIsImportedAndPlays()
{
    Rig rig;
    QVERIFY(rig.compose());
    // The drop goes to the nearest widget under the pointer that takes drops:
    // a panel that took them would swallow the files (the map would even
    // show the recording as its page).
    for (const QWidget *child : rig.window->findChildren<QWidget *>())
        QVERIFY2(!child->acceptDrops(), child->metaObject()->className());

    // The dropped folder is "card"; the clip sits in its Movie subfolder, so the import must
    // search below the dropped folder.
    const QString folder = QDir(m_media.path()).filePath("card/Movie");
    QVERIFY(QDir().mkpath(folder));
    // A 5 s clip whose name holds a space, single quotes and a non-ASCII letter.
    const QString clip = makeTestClip(QDir(folder).filePath("dropped 'ü'.mp4"),
                                      "testsrc2=s=320x180:r=25:d=5", "sine=d=5");
    QVERIFY(!clip.isEmpty());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QDir(m_media.path()).filePath("card"))});
    // A point inside the file list, given in window coordinates, because the events are sent to
    // the window itself.
    const QPoint at = rig.panels.fileList->mapTo(rig.window.get(), QPoint(50, 200));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rig.window.get(), &enter);
    // The drop is accepted only after an accepted enter, so the enter is checked first.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rig.window.get(), &drop);
    QVERIFY(drop.isAccepted());

    const QString played = QFileInfo(clip).canonicalFilePath();
    QTRY_VERIFY_WITH_TIMEOUT(rig.playing(played), 30000);
    // Three entries: alpha and bravo from initTestCase plus the dropped clip; the events recording
    // was never stored.
    QCOMPARE(rig.panels.library->entryCount(), 3);
    QCOMPARE(rig.listedPath(), played);
}

void TestMainWindow::panelsAreWired()
{
    QFETCH(Wiring, wiring);
    Rig rig;
    QVERIFY(rig.compose());
    // Every row starts from the same library: the two entries written in initTestCase.
    QCOMPARE(rig.panels.library->entryCount(), 2);
    // A failed setup stops the row here, before anything is emitted.
    QVERIFY(wiring.arrange(rig));
    // Proves the effect comes from the signal: if it already holds, the connection is not what
    // brought it.
    QVERIFY2(!wiring.effect(rig), "the effect is there before the signal");
    wiring.fire(rig);
    // Polled for up to 20 s, since most effects arrive through playback or queued signals.
    QTRY_VERIFY_WITH_TIMEOUT(wiring.effect(rig), 20000);
}

KELMORA_TEST_MAIN(QApplication, TestMainWindow)
#include "tst_mainwindow.moc"
