// The control bar and its popup panels over a real playback session: real
// libVLC playing small recordings made by ffmpeg. Stills and cuts are asked
// of the composition root, which runs them (its own test covers them).
#include "app/AppManager.h"
#include "app/AwakeLock.h"
#include "app/Helpers.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "controls/ChangeColorWidget.h"
#include "controls/Palette.h"
#include "controls/SpeedPlayWidget.h"
#include "controls/Video360ModelType.h"
#include "controls/VideoSlider.h"
#include "controls/VolumeWidget.h"
#include "edit/VideoEdit.h"
#include "library/DbModel.h"
#include "library/JobQueue.h"
#include "library/RecordStore.h"
#include "library/VideoMessage.h"
#include "playback/OrbPlayer.h"
#include "playback/PlayObject.h"
#include "playback/PlaybackSession.h"
#include "playback/PlayerTool.h"
#include "render/RenderView.h"
#include "telemetry/EventTimeline.h"
#include "tests/fixtures/FixtureTracks.h"
#include "tests/fixtures/RecordingFactory.h"
#include "tests/support/PromptTexts.h"
#include "tests/support/TestClips.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

namespace {
// The thirteen buttons of the bar in their left-to-right order. formHasTheThirteenButtonsDisabled
// checks that order by geometry, and the other tests loop over this list to check enabled states.
const char *const ButtonNames[]
    = {"scaleSmall",      "scaleBig",       "imageButton", "cutButton",  "colorButton",
       "replayButton",    "previousButton", "playButton",  "nextButton", "volumeButton",
       "playSpeedButton", "fullButton",     "play360"};

// Writes a 320 × 180, 25 fps clip of the given length from ffmpeg's testsrc2 source into folder.
// initTestCase treats an empty returned path as a failure.
QString makeClip(const QString &folder, const QString &name, double seconds)
{
    return makeTestClip(QDir(folder).filePath(name),
                        QString("testsrc2=s=320x180:r=25:d=%1").arg(seconds));
}

// A one-second event: it ends the second after it starts. Only kind, start, end and peak are set.
TelemetryEvent makeEvent(TelemetryEvent::Kind kind, int second, double peak)
{
    TelemetryEvent made;
    made.kind = kind;
    made.second = second;
    made.endSecond = second + 1;
    made.peak = peak;
    return made;
}

// The smallest library row a play group needs here: the path and its file name.
DbModel rowFor(const QString &path)
{
    DbModel row;
    row.path = path;
    row.fileName = QFileInfo(path).fileName();
    return row;
}

} // namespace

class TestControlBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void timeLabelsDoNotWrapIntoHours_data();
    void timeLabelsDoNotWrapIntoHours();
    void formHasTheThirteenButtonsDisabled();
    void barFollowsTheSessionState();
    void screenStaysOnOnlyWhilePlaying();
    void nextAndPreviousNeedAPosition_data();
    void nextAndPreviousNeedAPosition();
    void endOfRecordingFollowsLoopMode_data();
    void endOfRecordingFollowsLoopMode();
    void zoomButtonsAskTheRenderView();
    void embeddedPopupsToggle();
    void separatePopupWindowsSitAboveTheBar();
    void speedChoiceSetsRateAndClosesLater();
    void speedPanelHighlightsOnlyKnownRates_data();
    void speedPanelHighlightsOnlyKnownRates();
    void volumePanelReportsZero();
    void panoramaChoiceIsSaved();
    void aPopupHiddenByTheCutDialogDoesNotEatAPress();
    void colourSlidersOpenAtSavedValues_data();
    void colourSlidersOpenAtSavedValues();
    void colourResetSavesNeutral();
    void stillAndCutAreAskedForOnlyWhenTheyCanRun_data();
    void stillAndCutAreAskedForOnlyWhenTheyCanRun();
    void stillPromptSaysHowItWent_data();
    void stillPromptSaysHowItWent();
    void clearedSessionDisablesTheBar();
    void draggingAndSeeksReportTheSecond();
    void nativePlayerTypeOnlyPromptsForPanorama();
    void languageChangeRetranslatesTheBar();
    void eventJumpsLandBeforeTheEvent_data();
    void eventJumpsLandBeforeTheEvent();
    void eventMarksSitOnTheSliderWithTheirTips();
    void screenshots();

private:
    void startPlaying(const QString &path);
    QPushButton *button(const char *name) const { return m_bar->findChild<QPushButton *>(name); }
    QList<QWidget *> popups() const { return m_renderView->findChildren<QWidget *>("closeView"); }

    QTemporaryDir m_dir;
    QString m_clip;
    QString m_shortClip;
    QString m_eventClip; // an impact at 0:01, 60 knots from 0:04 to 0:06
    // Passed to each session made in init.
    RecordStore m_store;
    // Queue handed to the cut dialog opened in aPopupHiddenByTheCutDialogDoesNotEatAPress.
    JobQueue m_jobs;
    // Parent of the session, render view and bar. Resetting it in cleanup destroys all three, so
    // each test starts with new ones.
    std::unique_ptr<QWidget> m_area;
    PlaybackSession *m_session = nullptr;
    RenderView *m_renderView = nullptr;
    PlayerTool *m_bar = nullptr;
};

void TestControlBar::initTestCase()
{
    // Registered so these types can travel in queued signals and be held by QSignalSpy.
    qRegisterMetaType<PlayObjectState>("PlayObjectState");
    qRegisterMetaType<VideoDataOrb>("VideoDataOrb");
    m_clip = makeClip(m_dir.path(), "2023_0501_120000_F.mp4", 6.0);
    // One second long, so the end of the recording comes soon. Its name has spaces, quotes and
    // non-Latin characters.
    m_shortClip = makeClip(m_dir.path(), "2023 0501 'odd' 北京_F.mp4", 1.0);
    QVERIFY(!m_clip.isEmpty());
    QVERIFY(!m_shortClip.isEmpty());
    RecordingFactory factory(m_dir.path());
    factory.setPreset("ultrafast");
    // Eight seconds of drive samples, shaped into the events named in m_eventClip's comment.
    // Acceleration is 2600 only in second 1. Speed is 60 knots in seconds 4 to 6 and 30 knots
    // otherwise.
    QVector<FixtureSample> drive = longDrive(8);
    for (int second = 0; second < drive.size(); ++second) {
        drive[second].acc[0] = second == 1 ? 2600 : 0;
        drive[second].speedKnots = second >= 4 && second <= 6 ? 60 : 30;
    }
    // The recording uses the ultrafast preset set above; if making it fails, the factory's error
    // text is shown.
    QVERIFY2(factory.makeTextStream("2023_0501_123000_F.mp4", drive), qPrintable(factory.error()));
    m_eventClip = factory.path("2023_0501_123000_F.mp4");
}

void TestControlBar::init()
{
    m_area = std::make_unique<QWidget>();
    // Prompts find the main window they block by this name.
    m_area->setObjectName("KelmoraWidget");
    // 1108 × 683 is the 600-pixel-high render view stacked over the 83-pixel bar placed below.
    m_area->resize(1108, 683);
    // First of the area's children, so the channels stop before the views go.
    m_session = new PlaybackSession(&m_store, m_area.get());
    m_renderView = new RenderView(m_area.get());
    m_renderView->setGeometry(0, 0, 1108, 600);
    m_bar = new PlayerTool(m_session, m_area.get());
    m_bar->setGeometry(0, 600, 1108, 83);
    // The bar, view and session are linked both ways before showing, so popups and prompts have a
    // view to open in and state changes reach the bar.
    m_bar->setRenderView(m_renderView);
    m_bar->setHostWidget(m_area.get());
    m_renderView->setControlBar(m_bar);
    m_session->setViews(m_renderView);
    m_area->show();
    // Waits until the window is on screen, since the geometry checks and grabs in the tests need
    // it exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_area.get()));
}

void TestControlBar::cleanup()
{
    // Separate popup windows and dialogs are top-level, so destroying the area does not remove
    // them; any left over are deleted here before the next test.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != m_area.get() && qobject_cast<QDialog *>(top))
            delete top;
    m_area.reset();
    // Clears the save folder that some tests set, so the next test starts with it unset.
    settingsValue(SettingsKeys::SaveFilePath, QString(), true);
}

void TestControlBar::startPlaying(const QString &path)
{
    // The spy exists before playGroup, so a recordReady sent while playback starts is not missed.
    // Both waits allow 20 s.
    QSignalSpy record(m_session, &PlaybackSession::recordReady);
    m_session->playGroup({rowFor(path)});
    QTRY_VERIFY_WITH_TIMEOUT(m_session->isPlaying(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!record.isEmpty(), 20000);
}

void TestControlBar::timeLabelsDoNotWrapIntoHours_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00";
    // 61500 ms is 61.5 s, shown as one minute and one second; the half second is dropped.
    QTest::newRow("one minute and a bit") << qint64(61500) << "01:01";
    // 3599999 ms is 3599.999 s, which shows 59:59 rather than 60:00, so seconds are truncated, not
    // rounded.
    QTest::newRow("just short of an hour") << qint64(3599999) << "59:59";
    QTest::newRow("one hour") << qint64(3600000) << "60:00";
    // 7205000 ms is 120 minutes and 5 seconds; minutes keep counting past 59 instead of making an
    // hours field.
    QTest::newRow("two hours") << qint64(7205000) << "120:05";
}

void TestControlBar::timeLabelsDoNotWrapIntoHours()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    m_bar->updateDurationInfo(ms);
    QCOMPARE(m_bar->findChild<QLabel *>("starLabel")->text(), text);
}

void TestControlBar::formHasTheThirteenButtonsDisabled()
{
    // The child named widget must hold exactly thirteen QPushButtons.
    const auto row = m_bar->findChild<QWidget *>("widget")->findChildren<QPushButton *>();
    QCOMPARE(row.size(), 13);
    for (const char *name : ButtonNames) {
        QPushButton *b = button(name);
        QVERIFY2(b, name);
        QVERIFY2(!b->isEnabled(), name);
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        QVERIFY(!b->toolTip().isEmpty());
        // Only replay, play and full screen keep a checked state.
        const bool checkable = QByteArray(name) == "replayButton"
            || QByteArray(name) == "playButton" || QByteArray(name) == "fullButton";
        QCOMPARE(b->isCheckable(), checkable);
        // The panorama button's icon is smaller than the others: 25 × 25 against 35 × 35.
        QCOMPARE(b->iconSize(), QByteArray(name) == "play360" ? QSize(25, 25) : QSize(35, 35));
    }
    // The speed button's tip is compared with tr applied to the same rich-text source, so it
    // passes in any loaded catalogue.
    QCOMPARE(button("playSpeedButton")->toolTip(),
             PlayerTool::tr("<html><head/><body><p><span style=\" "
                            "color:#ffffff;\">播放速度</span></p></body></html>"));
    QVERIFY(!m_bar->findChild<VideoSlider *>("slider")->isEnabled());
    // At its narrowest the bar shows every button whole, in order, none over another.
    m_bar->resize(m_bar->minimumWidth(), m_bar->height());
    m_bar->layout()->activate();
    QWidget *buttonRow = m_bar->findChild<QWidget *>("widget");
    buttonRow->layout()->activate();
    // At its minimum width the button row still ends inside the bar.
    QVERIFY(buttonRow->geometry().right() < m_bar->width());
    QRect previous;
    for (const char *name : ButtonNames) {
        const QRect place = button(name)->geometry();
        QVERIFY2(buttonRow->rect().contains(place), name);
        QVERIFY2(place.width() >= button(name)->minimumWidth(), name);
        // Each button must start right of where the previous one ends, which checks both the order
        // of ButtonNames and that no two buttons overlap.
        QVERIFY2(previous.isNull() || place.left() > previous.right(), name);
        previous = place;
    }
}

void TestControlBar::barFollowsTheSessionState()
{
    startPlaying(m_clip);
    // With a recording playing every button is on except play360, since the clip is not a
    // panorama.
    for (const char *name : ButtonNames)
        QCOMPARE(button(name)->isEnabled(), QByteArray(name) != "play360"); // flat recording
    QVERIFY(button("playButton")->isChecked());
    QVERIFY(m_bar->findChild<VideoSlider *>("slider")->isEnabled());

    button("playButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_session->state() == Paused, 10000);
    QVERIFY(!button("playButton")->isChecked());
    QVERIFY(!m_session->isPlaying());
    // Resuming from the session side also turns the bar's play button back to checked.
    m_session->togglePlayPause();
    QTRY_VERIFY_WITH_TIMEOUT(m_session->isPlaying(), 10000);
    QVERIFY(button("playButton")->isChecked());

    // What the player reports reaches the bar through the session.
    OrbPlayer *player = m_session->player();
    // The signal is emitted by hand, as if the player had stopped. The session passes it on, and
    // the bar resets its slider, time label and play button.
    emit player->playbackStateChange(Stopped);
    QCOMPARE(m_bar->findChild<VideoSlider *>("slider")->value(), 0);
    QCOMPARE(m_bar->findChild<QLabel *>("starLabel")->text(), QString("00:00"));
    QVERIFY(!button("playButton")->isChecked());

    // An error stops every channel and disables the controls.
    emit player->playbackStateChange(Error);
    for (PlayObject *channel : player->channels())
        QVERIFY(channel->isClosed());
    for (const char *name : ButtonNames)
        QVERIFY2(!button(name)->isEnabled(), name);
    QVERIFY(!m_bar->findChild<VideoSlider *>("slider")->isEnabled());
}

void TestControlBar::screenStaysOnOnlyWhilePlaying()
{
    // The awake lock is free before anything plays. Each later step waits with QTRY because state
    // reaches the session asynchronously.
    QVERIFY(!m_session->awakeLock()->isHeld());
    startPlaying(m_clip);
    QVERIFY(m_session->awakeLock()->isHeld());
    button("playButton")->click();
    QTRY_VERIFY(!m_session->awakeLock()->isHeld());
    button("playButton")->click();
    QTRY_VERIFY(m_session->awakeLock()->isHeld());
    m_session->stop();
    QTRY_VERIFY(!m_session->awakeLock()->isHeld());
}

void TestControlBar::nextAndPreviousNeedAPosition_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<int>("emitted");
    // At position 0 neither button emits; from 1 ms on, each emits once.
    QTest::newRow("at the start") << qint64(0) << 0;
    QTest::newRow("one millisecond in") << qint64(1) << 1;
    QTest::newRow("two seconds in") << qint64(2000) << 1;
}

void TestControlBar::nextAndPreviousNeedAPosition()
{
    QFETCH(qint64, position);
    QFETCH(int, emitted);
    startPlaying(m_clip);
    m_session->pause();
    QTRY_VERIFY_WITH_TIMEOUT(m_session->state() == Paused, 10000);
    // Once the session is paused, a 6000 ms duration and the row's position are emitted by hand,
    // as if the session had reported them.
    emit m_session->durationChanged(6000);
    emit m_session->positionChanged(position);
    QSignalSpy next(m_session, &PlaybackSession::nextRequested);
    QSignalSpy previous(m_session, &PlaybackSession::previousRequested);
    button("nextButton")->click();
    button("previousButton")->click();
    QCOMPARE(next.size(), emitted);
    QCOMPARE(previous.size(), emitted);
    if (emitted) {
        QCOMPARE(next.at(0).at(0).toString(), m_clip);
        // A click sends false as the second argument; the end of a recording sends true, as
        // endOfRecordingFollowsLoopMode checks.
        QCOMPARE(next.at(0).at(1).toBool(), false);
        QCOMPARE(previous.at(0).at(0).toString(), m_clip);
    }
}

void TestControlBar::endOfRecordingFollowsLoopMode_data()
{
    QTest::addColumn<bool>("loop");
    QTest::newRow("loop one recording") << true;
    QTest::newRow("continue the list") << false;
}

void TestControlBar::endOfRecordingFollowsLoopMode()
{
    QFETCH(bool, loop);
    // The one-second clip reaches its end well within the 20 s wait below.
    startPlaying(m_shortClip);
    if (loop)
        button("replayButton")->click();
    QCOMPARE(button("replayButton")->isChecked(), loop);
    // Until the user chooses, the tip names the button; once looping it says so.
    const QString untouched = PlayerTool::tr("<html><head/><body><p><span style=\" "
                                             "color:#ffffff;\">循环播放</span></p></body></html>");
    // Looping switches the tip to the one_play text; left alone, the tip stays the original.
    QCOMPARE(button("replayButton")->toolTip(), loop ? PlayerTool::tr("one_play") : untouched);
    QSignalSpy same(m_session, &PlaybackSession::repeatRequested);
    QSignalSpy next(m_session, &PlaybackSession::nextRequested);
    // Whichever signal comes first ends the wait; exactly one of the two must then have fired, and
    // only once.
    QTRY_VERIFY_WITH_TIMEOUT(same.size() + next.size() > 0, 20000);
    if (loop) {
        QCOMPARE(same.size(), 1);
        QCOMPARE(same.at(0).at(0).toString(), m_shortClip);
        QVERIFY(next.isEmpty());
    } else {
        QCOMPARE(next.size(), 1);
        QCOMPARE(next.at(0).at(0).toString(), m_shortClip);
        QCOMPARE(next.at(0).at(1).toBool(), true);
        QVERIFY(same.isEmpty());
    }
}

void TestControlBar::zoomButtonsAskTheRenderView()
{
    startPlaying(m_clip);
    QSignalSpy scale(m_bar, &PlayerTool::scaleChange);
    button("scaleBig")->click();
    button("scaleSmall")->click();
    QCOMPARE(scale.size(), 2);
    // scaleBig sends true and scaleSmall sends false.
    QCOMPARE(scale.at(0).at(0).toBool(), true);
    QCOMPARE(scale.at(1).at(0).toBool(), false);
    m_bar->setZoomButtonsHidden(true);
    QVERIFY(button("scaleBig")->isHidden());
    QVERIFY(button("scaleSmall")->isHidden());
}

void TestControlBar::embeddedPopupsToggle()
{
    startPlaying(m_clip);
    // Embedded popups are children of the render view named closeView, which popups() collects.
    m_bar->setEmbedded(true);
    QSignalSpy hud(m_bar, &PlayerTool::hideShowHud);

    button("volumeButton")->click();
    QCOMPARE(popups().size(), 1);
    QVERIFY(popups().first()->findChild<VolumeWidget *>());
    // Opening a popup sends hideShowHud once.
    QCOMPARE(hud.size(), 1);

    // Another popup button only closes the open panel.
    button("playSpeedButton")->click();
    QTRY_COMPARE(popups().size(), 0);
    QVERIFY(!m_bar->hasEmbeddedPopup());
    // Closing by another popup button sends no second hideShowHud.
    QCOMPARE(hud.size(), 1);

    button("playSpeedButton")->click();
    QCOMPARE(popups().size(), 1);
    QWidget *speed = popups().first();
    QVERIFY(speed->findChild<SpeedPlayWidget *>());
    QCOMPARE(speed->size(), QSize(90, 260));
    // Above the bar, 20 px clear of it.
    QCOMPARE(speed->y(), m_renderView->height() - m_bar->height() - 260 - 20);

    // A plain button closes the popup and does its own work.
    QSignalSpy scale(m_bar, &PlayerTool::scaleChange);
    button("scaleBig")->click();
    QTRY_COMPARE(popups().size(), 0);
    QCOMPARE(scale.size(), 1);

    button("colorButton")->click();
    QCOMPARE(popups().size(), 1);
    QVERIFY(popups().first()->findChild<ChangeColorWidget *>("colorHUD"));
    // Closing from the view also clears the bar's record of an embedded popup.
    m_renderView->closePopupViews();
    QTRY_COMPARE(popups().size(), 0);
    QVERIFY(!m_bar->hasEmbeddedPopup());
}

void TestControlBar::separatePopupWindowsSitAboveTheBar()
{
    startPlaying(m_clip);
    // Not embedded, so the speed panel opens as its own top-level dialog named speedHUD instead of
    // inside the render view.
    button("playSpeedButton")->click();
    QDialog *dialog = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == "speedHUD" && top->isVisible())
            dialog = qobject_cast<QDialog *>(top);
    QVERIFY(dialog);
    // Every bit of the constant must be set in the dialog's flags; the high bit is masked off
    // before the conversion to int.
    QCOMPARE(int(dialog->windowFlags() & 0x7fffffff) & 0x40040809, 0x40040809);
    QCOMPARE(dialog->size(), QSize(90, 260));
    // On the screen: its bottom edge on the bar's top edge, centred on the
    // button's right edge as the popups of the bar are.
    QPushButton *speed = button("playSpeedButton");
    // QRect's bottom is inclusive, so bottom + 1 is the first row below the dialog, which must be
    // the bar's top.
    QCOMPARE(dialog->geometry().bottom() + 1, m_bar->mapToGlobal(QPoint(0, 0)).y());
    // For the 90-pixel width, center().x() is left + 44, so + 1 gives left + 45, the exact middle,
    // which must sit on the button's right edge.
    QCOMPARE(dialog->geometry().center().x() + 1,
             speed->mapToGlobal(QPoint(speed->width(), 0)).x());
    QVERIFY(dialog->findChild<SpeedPlayWidget *>());
    QVERIFY(popups().isEmpty());
    QPointer<QDialog> guard(dialog);
    dialog->close();
    QTRY_VERIFY(guard.isNull()); // finished deletes it
}

void TestControlBar::speedChoiceSetsRateAndClosesLater()
{
    startPlaying(m_clip);
    m_bar->setEmbedded(true);
    button("playSpeedButton")->click();
    QPointer<QWidget> container = popups().value(0);
    QVERIFY(container);
    auto *panel = container->findChild<SpeedPlayWidget *>();
    QSignalSpy chosen(panel, &SpeedPlayWidget::speedPlayChangedNotification);
    QSignalSpy speed(m_session, &PlaybackSession::rateChanged);
    // speed2 stands for rate 2.0; the panel's signal and the session's rateChanged each fire once.
    panel->findChild<QPushButton *>("speed2")->click();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toDouble(), 2.0);
    QCOMPARE(speed.size(), 1);
    QCOMPARE(m_session->rate(), 2.0);
    // The master channel takes the rate asynchronously, so this waits up to 5 s.
    QTRY_COMPARE_WITH_TIMEOUT(m_session->player()->masterChannel()->rate(), 2.0, 5000);
    // The chosen button is marked by a style sheet that uses selectItem.jpg; other buttons lack
    // it.
    QVERIFY(panel->findChild<QPushButton *>("speed2")->styleSheet().contains("selectItem.jpg"));
    QVERIFY(!panel->findChild<QPushButton *>("speed3")->styleSheet().contains("selectItem.jpg"));
    // A second choice within the 2 s restarts the delay.
    QTest::qWait(1500);
    // Clicked 1.5 s after the first choice. One second later, 2.5 s from the first choice, the
    // panel still shows, so the delay began again at this click; the panel closes about 3.5 s
    // after the first choice.
    panel->findChild<QPushButton *>("speed4")->click();
    QTest::qWait(1000);
    QVERIFY(container && container->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!container || !container->isVisible(), 3000);
}

void TestControlBar::speedPanelHighlightsOnlyKnownRates_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("selected");
    QTest::newRow("4") << 4.0 << "speed1";
    QTest::newRow("1") << 1.0 << "speed3";
    QTest::newRow("0.25") << 0.25 << "speed5";
    // 1.5 matches no button, so none is highlighted.
    QTest::newRow("1.5") << 1.5 << "";
}

void TestControlBar::speedPanelHighlightsOnlyKnownRates()
{
    QFETCH(double, rate);
    QFETCH(QString, selected);
    SpeedPlayWidget panel(rate);
    // Each button's highlight must match whether its name is the row's; the empty name in the 1.5
    // row matches no button.
    for (QPushButton *b : panel.findChildren<QPushButton *>())
        QCOMPARE(b->styleSheet().contains("selectItem.jpg"), b->objectName() == selected);
}

void TestControlBar::volumePanelReportsZero()
{
    QDialog dialog;
    // The panel shows the volume 0.7 as 70 on its slider, a scale of 100.
    auto *panel = new VolumeWidget(0.7, &dialog);
    auto *slider = panel->findChild<QSlider *>("verticalSlider");
    QCOMPARE(slider->value(), 70);
    QSignalSpy volume(panel, &VolumeWidget::valuePlayChangedNotification);
    dialog.show();
    // Zero is a real choice: it is reported once, as 0.0.
    slider->setValue(0);
    QCOMPARE(volume.size(), 1);
    QCOMPARE(volume.at(0).at(0).toDouble(), 0.0);
    // The dialog then closes by itself within 4 s.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 4000);
}

void TestControlBar::panoramaChoiceIsSaved()
{
    // The constructor's value checks the button numbered one higher: 3 checks speed4, and clicking
    // speed5 reports 4.0.
    Video360ModelType panel(3);
    QVERIFY(panel.findChild<QPushButton *>("speed4")->isChecked());
    // The checked button's icon is drawn larger, 80 × 40, than an unchecked one, 70 × 31.
    QCOMPARE(panel.findChild<QPushButton *>("speed4")->iconSize(), QSize(80, 40));
    QSignalSpy chosen(&panel, &Video360ModelType::Video360ModelTypeChangedNotification);
    panel.findChild<QPushButton *>("speed5")->click();
    QCOMPARE(chosen.at(0).at(0).toDouble(), 4.0);
    QVERIFY(!panel.findChild<QPushButton *>("speed4")->isChecked());
    QCOMPARE(panel.findChild<QPushButton *>("speed4")->iconSize(), QSize(70, 31));

    startPlaying(m_clip);
    // The flat clip leaves play360 off, so it is enabled by hand here.
    m_bar->setPanoramaButtonEnabled(true);
    m_bar->setEmbedded(true);
    QSignalSpy mode(m_bar, &PlayerTool::set3DPlayType);
    button("play360")->click();
    auto *chooser = popups().value(0)->findChild<Video360ModelType *>();
    QVERIFY(chooser);
    chooser->findChild<QPushButton *>("speed2")->click();
    QCOMPARE(mode.size(), 1);
    QCOMPARE(mode.at(0).at(0).toDouble(), 1.0);
    // The chosen mode is saved in the app manager as number 1.
    QCOMPARE(choiceNumber(AppManager::instance()->panoramaModelType()), 1);

    // The bar's button shows the chosen mode's picture.
    const struct
    {
        const char *choice;
        const char *icon;
        QSize size;
    } icons[] = {{"speed1", "model02.png", {25, 25}},
                 {"speed2", "model12.png", {25, 25}},
                 {"speed3", "model22.png", {25, 25}},
                 {"speed4", "model32.png", {25, 25}},
                 {"speed5", "model42.png", {40, 30}}};
    for (const auto &row : icons) {
        // A choice may close the chooser, so it is opened again whenever no popup is showing.
        if (popups().isEmpty())
            button("play360")->click();
        popups()
            .value(0)
            ->findChild<Video360ModelType *>()
            ->findChild<QPushButton *>(row.choice)
            ->click();
        QPushButton *play360 = button("play360");
        QCOMPARE(play360->iconSize(), row.size);
        // Both icons are rendered to images at the row's size so their pixels are compared, not
        // the icon objects.
        const QImage shown = play360->icon().pixmap(row.size).toImage();
        const QImage wanted
            = QIcon(QStringLiteral(":/Resources/PlayTool/") + row.icon).pixmap(row.size).toImage();
        QVERIFY2(!wanted.isNull() && shown == wanted, row.choice);
    }
}

void TestControlBar::aPopupHiddenByTheCutDialogDoesNotEatAPress()
{
    QTemporaryDir saveDir;
    // A usable save folder is set, since without one the bar does not ask for the cut.
    settingsValue(SettingsKeys::SaveFilePath, saveDir.path(), true);
    startPlaying(m_clip);
    m_bar->setEmbedded(true);
    // The cut dialog as the composition root opens it for the bar's request.
    connect(m_bar, &PlayerTool::cutRequested, m_bar, [this] {
        m_bar->adoptCutPopup(VideoEdit::openFor(m_session->record(), &m_jobs, m_renderView, true,
                                                m_area.get(), m_bar));
    });
    button("cutButton")->click();
    QTRY_VERIFY(!popups().isEmpty());
    // In full screen the cut dialog hides its own container while it cuts.
    QPointer<QWidget> cutContainer = popups().value(0);
    // The container is hidden, not closed, so it still exists when the next popup button is
    // pressed.
    cutContainer->hide();
    button("playSpeedButton")->click();
    // The hidden cut container is removed, and the same press opens the speed panel, leaving a
    // single visible popup.
    QTRY_VERIFY(cutContainer.isNull());
    const QList<QWidget *> open = popups();
    QCOMPARE(open.size(), 1);
    QVERIFY(open.first()->isVisible());
    QVERIFY(open.first()->findChild<SpeedPlayWidget *>());
}

void TestControlBar::colourSlidersOpenAtSavedValues_data()
{
    QTest::addColumn<QVariant>("saved");
    QTest::addColumn<int>("slider");
    // Never saved is neutral for the picture, so the slider shows 1.0.
    QTest::newRow("never saved") << QVariant() << 100;
    // Each saved value shows as 100 times itself on the slider: 0.5 as 50 and 2.0 as 200.
    QTest::newRow("half") << QVariant(0.5) << 50;
    QTest::newRow("double") << QVariant(2.0) << 200;
}

void TestControlBar::colourSlidersOpenAtSavedValues()
{
    QFETCH(QVariant, saved);
    QFETCH(int, slider);
    // The key is removed first, so the never-saved row really has nothing saved, whatever ran
    // before.
    QSettings().remove(SettingsKeys::VideoColor2);
    if (saved.isValid())
        AppManager::instance()->setVideoColorValue(2, saved.toFloat());
    ChangeColorWidget panel;
    QCOMPARE(panel.findChild<QSlider *>("horizontalSlider2")->value(), slider);
    // Slider 2 reaches 200 and slider 3 reaches 300.
    QCOMPARE(panel.findChild<QSlider *>("horizontalSlider2")->maximum(), 200);
    QCOMPARE(panel.findChild<QSlider *>("horizontalSlider3")->maximum(), 300);
}

void TestControlBar::colourResetSavesNeutral()
{
    // Channel 1 is set away from neutral so the reset has something to change.
    AppManager::instance()->setVideoColorValue(1, 0.3f);
    auto *panel = new ChangeColorWidget;
    QSignalSpy colour(AppManager::instance(), &AppManager::changePlayerColor);
    QPointer<ChangeColorWidget> guard(panel);
    // The reset puts all three sliders at 100 and saves 1.0 for each, sending changePlayerColor
    // once per channel, three times in all.
    panel->findChild<QPushButton *>("pushButton")->click();
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(panel->findChild<QSlider *>(QString("horizontalSlider%1").arg(n))->value(), 100);
        QCOMPARE(AppManager::instance()->videoColorValue(n), 1.0f);
    }
    QCOMPARE(colour.size(), 3);
    // Dragging drives the colour live.
    auto *slider = panel->findChild<QSlider *>("horizontalSlider1");
    // A drag to 40 saves 0.4 at once, on the same scale of 100.
    emit slider->sliderMoved(40);
    QCOMPARE(AppManager::instance()->videoColorValue(1), 0.4f);
    QSignalSpy closed(panel, &ChangeColorWidget::hudClosed);
    panel->show();
    panel->close();
    QCOMPARE(closed.size(), 1);
    // The panel has no parent and deletes itself once closed, so the guard becomes null.
    QTRY_VERIFY(guard.isNull());
}

void TestControlBar::stillAndCutAreAskedForOnlyWhenTheyCanRun_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("prompted"); // the save folder must be set again
    const QString usable = QDir::tempPath();
    // A folder that exists and a playing recording: both requests go out and no prompt appears.
    QTest::newRow("save folder, a recording plays") << usable << true << true << false;
    QTest::newRow("save folder never set") << QString() << true << false << true;
    // A path under a folder that does not exist counts like an unset folder: no request, and the
    // prompt asking for the save folder.
    QTest::newRow("save folder gone")
        << QDir::tempPath() + "/kelmora-no-such-folder/x" << true << false << true;
    // No record: nothing to capture or cut.
    QTest::newRow("nothing played yet") << usable << false << false << false;
}

void TestControlBar::stillAndCutAreAskedForOnlyWhenTheyCanRun()
{
    QFETCH(QString, folder);
    QFETCH(bool, playing);
    QFETCH(bool, asked);
    QFETCH(bool, prompted);
    // The third argument true writes the row's folder into the settings.
    settingsValue(SettingsKeys::SaveFilePath, folder, true);
    if (playing)
        startPlaying(m_clip);
    QSignalSpy stills(m_bar, &PlayerTool::stillRequested);
    QSignalSpy cuts(m_bar, &PlayerTool::cutRequested);
    // Clicked when enabled; without a recording the buttons are off, so the
    // slots are called as a key would.
    if (playing) {
        button("imageButton")->click();
        button("cutButton")->click();
    } else {
        m_bar->on_imageButton_clicked();
        m_bar->on_cutButton_clicked();
    }
    QCOMPARE(stills.size(), asked ? 1 : 0);
    QCOMPARE(cuts.size(), asked ? 1 : 0);
    // Only rows whose folder is unset or gone show the prompt asking for the save folder.
    QCOMPARE(promptTexts(m_renderView).contains(PlayerTool::tr("saveFilePath_noSet")), prompted);
    // The bar itself neither captures nor pauses.
    QCOMPARE(button("imageButton")->isEnabled(), playing);
    // Asking for a still or a cut leaves playback as it was, so playing rows still play.
    QCOMPARE(m_session->isPlaying(), playing);
}

void TestControlBar::stillPromptSaysHowItWent_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("programMissing");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source"); // of the prompt's text
    QTest::newRow("written") << true << false << "PlayerTool"
                             << "cutimage_Success";
    // A failure while ffmpeg is present names the failure, not the program.
    QTest::newRow("failed") << false << false << "PlayerTool"
                            << "cutimage_fail";
    // Only ffmpeg that never started is named.
    QTest::newRow("no ffmpeg") << false << true << "JobQueue"
                               << "ffmpeg_not_found";
}

void TestControlBar::stillPromptSaysHowItWent()
{
    QFETCH(bool, ok);
    QFETCH(bool, programMissing);
    QFETCH(QString, context);
    QFETCH(QString, source);
    // The expected prompt is translated with the row's context, since the no-ffmpeg text belongs
    // to JobQueue.
    const QString prompt = QCoreApplication::translate(qPrintable(context), qPrintable(source));
    startPlaying(m_clip);
    // While the still runs the button waits and the window takes no clicks.
    m_bar->stillStarted();
    QVERIFY(!button("imageButton")->isEnabled());
    QVERIFY(m_area->testAttribute(Qt::WA_TransparentForMouseEvents));
    m_bar->stillFinished(ok, programMissing);
    // Finishing turns the still button back on.
    QVERIFY(button("imageButton")->isEnabled());
    QVERIFY(promptTexts(m_renderView).contains(prompt));
    // In the no-ffmpeg row neither PlayerTool text shows; in the other rows only the row's own
    // text does.
    for (const QString &other :
         {PlayerTool::tr("cutimage_Success"), PlayerTool::tr("cutimage_fail")})
        QCOMPARE(promptTexts(m_renderView).contains(other), other == prompt);
    // The prompt holds the mouse while shown; then the bar's window takes it again.
    QTRY_VERIFY_WITH_TIMEOUT(!m_area->testAttribute(Qt::WA_TransparentForMouseEvents), 6000);
}

void TestControlBar::clearedSessionDisablesTheBar()
{
    startPlaying(m_clip);
    // Clearing leaves the player without a master channel, and the bar turns every button and the
    // slider off.
    m_session->clear();
    QVERIFY(!m_session->player()->masterChannel());
    for (const char *name : ButtonNames)
        QVERIFY2(!button(name)->isEnabled(), name);
    QVERIFY(!m_bar->findChild<VideoSlider *>("slider")->isEnabled());
}

// The map follows the slider while it is dragged, and the player follows a
// click on the map's route.
void TestControlBar::draggingAndSeeksReportTheSecond()
{
    startPlaying(m_clip); // 6 s
    auto *slider = m_bar->findChild<VideoSlider *>("slider");
    // The slider's maximum follows the duration in milliseconds, so a value above 5000 means the 6
    // s length has arrived.
    QTRY_VERIFY(slider->maximum() > 5000);
    QSignalSpy seconds(m_session, &PlaybackSession::secondChanged);
    const int y = slider->height() / 2;
    // Maps a time to a pixel: with a maximum of 6000, 1500 ms lands a quarter of the width in.
    const auto xOf
        = [slider](int ms) { return int(qint64(ms) * slider->width() / slider->maximum()); };
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, QPoint(xOf(1500), y));
    // QTest's move carries no held button; a drag needs one.
    QMouseEvent drag(QEvent::MouseMove, QPointF(xOf(4500), y), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &drag);
    // 4500 ms lies in second 4, so the drag reports 4 while the button is held.
    QTRY_VERIFY(!seconds.isEmpty() && seconds.last().first().toInt() == 4);
    QTRY_COMPARE(m_session->state(), Paused); // a drag holds the picture
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(xOf(4500), y));
    // Releasing resumes playing from the dragged point, so the position soon reaches 4400 ms or
    // more.
    QTRY_VERIFY_WITH_TIMEOUT(m_session->isPlaying(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(m_session->position() >= 4400, 5000);

    // Playing goes on reporting its own seconds meanwhile.
    seconds.clear();
    // -1, 6 and 100 all lie outside the 6 s clip's seconds 0 to 5.
    for (int outside : {-1, 6, 100})
        m_session->seekToSecond(outside);
    // Any seconds that arrive meanwhile come from playing and stay within 0 to 5.
    for (const QList<QVariant> &reported : qAsConst(seconds))
        QVERIFY(reported.first().toInt() >= 0 && reported.first().toInt() < 6);
    seconds.clear();
    // A seek reports its second at once and moves the slider to 2000 ms without waiting.
    m_session->seekToSecond(2);
    QVERIFY(!seconds.isEmpty());
    QCOMPARE(seconds.first().first().toInt(), 2);
    QCOMPARE(slider->value(), 2000);
    // Playback goes on from there.
    QTRY_VERIFY_WITH_TIMEOUT(slider->value() > 2200 && slider->value() < 4500, 5000);
}

void TestControlBar::nativePlayerTypeOnlyPromptsForPanorama()
{
    // The bar is built while the native window type is active.
    AppManager::instance()->switchPlayerType(PlayerType::NativeWindow);
    PlayerTool bar(m_session, m_area.get());
    bar.setRenderView(m_renderView);
    AppManager::instance()->switchPlayerType(PlayerType::OpenGL);
    // A bar built for the native window keeps its zoom buttons hidden even after OpenGL is chosen
    // again.
    QVERIFY(bar.findChild<QPushButton *>("scaleBig")->isHidden());
    QVERIFY(bar.findChild<QPushButton *>("scaleSmall")->isHidden());
    AppManager::instance()->switchPlayerType(PlayerType::NativeWindow);
    bar.setPanoramaButtonEnabled(true);
    QSignalSpy hud(&bar, &PlayerTool::hideShowHud);
    // In native mode the panorama button opens no chooser and does not toggle the HUD; it shows a
    // prompt instead.
    bar.findChild<QPushButton *>("play360")->click();
    AppManager::instance()->switchPlayerType(PlayerType::OpenGL);
    QVERIFY(promptTexts(m_renderView).contains(PlayerTool::tr("userTapToolButtonChangeModel")));
    QVERIFY(popups().isEmpty());
    QVERIFY(hud.isEmpty());
}

void TestControlBar::languageChangeRetranslatesTheBar()
{
    const char *source
        = "<html><head/><body><p><span style=\" color:#ffffff;\">缩小</span></p></body></html>";
    QStringList seen;
    // Switching 1, 2 and back to 1 checks that retranslation works in both directions.
    for (int language : {1, 2, 1}) {
        AppManager::instance()->setLanguage(language);
        const QString expected = QCoreApplication::translate("PlayerTool", source);
        QTRY_COMPARE(button("scaleSmall")->toolTip(), expected); // LanguageChange is posted
        // The replay tip is retranslated too; it is checked once the scaleSmall tip has changed.
        QCOMPARE(button("replayButton")->toolTip(),
                 QCoreApplication::translate("PlayerTool",
                                             "<html><head/><body><p><span style=\" "
                                             "color:#ffffff;\">循环播放</span></p></body></html>"));
        seen << expected;
    }
    QVERIFY(seen[0] != seen[1]); // two catalogues that differ, so the check means something
}

void TestControlBar::eventJumpsLandBeforeTheEvent_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("expected");
    // Events begin at 1, 10 and 30: jumps land at 0 (not -1), 8 and 28.
    QTest::newRow("next from the start skips the clamped one") << 0 << true << 8;
    // From 7, one short of the landing at 8, the next jump is 8.
    QTest::newRow("next from just before a landing") << 7 << true << 8;
    QTest::newRow("next from a landing goes on") << 8 << true << 28;
    // From 28, the last landing, nothing lies ahead, so the answer is -1.
    QTest::newRow("no next after the last") << 28 << true << -1;
    // From the landing at 8, back goes to the landing before it, 0.
    QTest::newRow("back from a landing goes to the one before") << 8 << false << 0;
    // At 12, inside the event that began at 10, going back lands at 8 and replays it.
    QTest::newRow("back inside an event replays it") << 12 << false << 8;
    // From 50, past every event, back lands at the last landing, 28.
    QTest::newRow("back from after the last") << 50 << false << 28;
    QTest::newRow("no back before the first has begun") << 1 << false << -1;
}

void TestControlBar::eventJumpsLandBeforeTheEvent()
{
    QFETCH(int, current);
    QFETCH(bool, forward);
    QFETCH(int, expected);
    const QVector<TelemetryEvent> events = {makeEvent(TelemetryEvent::Kind::Braking, 1, 0.5),
                                            makeEvent(TelemetryEvent::Kind::Turn, 10, 0.6),
                                            makeEvent(TelemetryEvent::Kind::Impact, 30, 2.0)};
    QCOMPARE(EventTimeline::jumpSecond(events, current, forward), expected);
    // With no events every row answers -1.
    QCOMPARE(EventTimeline::jumpSecond({}, current, forward), -1);
}

void TestControlBar::eventMarksSitOnTheSliderWithTheirTips()
{
    AppManager::instance()->setLanguage(2); // English tips, whatever ran before
    // km/h is chosen so the speeding tip below reads in km/h.
    AppManager::instance()->setSpeedUnitType(SpeedUnit::KilometresPerHour);
    // The limit is set to 50 here and to 0 later; at 0 the speeding event disappears.
    AppManager::instance()->setEventLimit(Settings::speedLimitKnots(), 50);
    startPlaying(m_eventClip); // 8 s
    m_session->pause();
    auto *slider = m_bar->findChild<VideoSlider *>("slider");
    QTRY_VERIFY(slider->maximum() > 7000);
    // Two events are expected: the impact at second 1 and the speeding from second 4. They are
    // found asynchronously, so the wait allows up to 20 s.
    QTRY_COMPARE_WITH_TIMEOUT(m_session->events().size(), 2, 20000);
    QCOMPARE(slider->marks().size(), 2);
    // Grabbed once; every mark's colour below is read from this image.
    const QImage shot = slider->grab().toImage();
    const struct
    {
        int index;
        int milliseconds;
        TelemetryEvent::Kind kind;
        QString tip;
    } expected[] = {{0, 1000, TelemetryEvent::Kind::Impact, "Impact at 0:01, peak "},
                    {1, 4000, TelemetryEvent::Kind::Speeding, "Speeding at 0:04, peak 111 km/h"}};
    for (const auto &mark : expected) {
        QCOMPARE(m_session->events().at(mark.index).kind, mark.kind);
        // The expected pixel scales the event's start by width over maximum; a difference of one
        // pixel is allowed.
        const int x = mark.milliseconds * qint64(slider->width()) / slider->maximum();
        QVERIFY(qAbs(slider->markX(mark.index) - x) <= 1);
        // The mark is drawn on the pixel whose moments hold the event's start.
        const auto valueAt = [slider](int x) {
            return VideoSlider::valueAt(x, slider->width(), 0, slider->maximum());
        };
        // valueAt of the mark's pixel must be at or before the start, and valueAt of the next
        // pixel after it, so the start falls inside the mark's pixel.
        QVERIFY(valueAt(slider->markX(mark.index)) <= mark.milliseconds);
        QVERIFY(valueAt(slider->markX(mark.index) + 1) > mark.milliseconds);
        // Three pixels above the slider's middle, the mark shows its kind's colour from Palette.
        QCOMPARE(shot.pixelColor(slider->markX(mark.index), slider->height() / 2 - 3),
                 Palette::eventMark(int(mark.kind)));
        const QString tip = slider->marks().at(mark.index).toolTip;
        QVERIFY2(tip.startsWith(mark.tip), qPrintable(tip));
        const QPoint at(slider->markX(mark.index) + 2, slider->height() / 2);
        // A tool-tip event 2 pixels right of the mark must show that mark's tip.
        QHelpEvent help(QEvent::ToolTip, at, slider->mapToGlobal(at));
        QCoreApplication::sendEvent(slider, &help);
        QTRY_COMPARE(QToolTip::text(), tip);
    }
    // At 2500 ms there is no event, so markAt answers -1.
    QCOMPARE(slider->markAt(VideoSlider::xOf(2500, slider->width(), 0, slider->maximum())), -1);

    // The speed unit changes the speeding tip.
    AppManager::instance()->setSpeedUnitType(SpeedUnit::MilesPerHour);
    // 60 knots times 1.15078 is 69.05 mph, shown as 69.
    QCOMPARE(slider->marks().at(1).toolTip, QString("Speeding at 0:04, peak 69 mph"));
    AppManager::instance()->setSpeedUnitType(SpeedUnit::KilometresPerHour);
    // A changed limit finds the playing record's events again: no limit, no speeding.
    AppManager::instance()->setEventLimit(Settings::speedLimitKnots(), 0);
    // A limit of 0 turns speeding off, so only the impact mark is left.
    QCOMPARE(m_session->events().size(), 1);
    QCOMPARE(slider->marks().size(), 1);
    // A new group starts without the last one's marks.
    m_session->playGroup({rowFor(m_clip)});
    // The marks are cleared as soon as the new group is asked for, without waiting.
    QVERIFY(slider->marks().isEmpty());
}

void TestControlBar::screenshots()
{
    // Pictures for a person to look at, in the build folder; each must show
    // something, not an empty grab.
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QVERIFY(QDir().mkpath(dir));
    const auto save = [&dir](QWidget &widget, const char *name) {
        const QImage shot = widget.grab().toImage();
        QSet<QRgb> colours;
        // Every fourth pixel on every fourth row is sampled; more than two colours means the grab
        // shows something.
        for (int y = 0; y < shot.height(); y += 4)
            for (int x = 0; x < shot.width(); x += 4)
                colours << shot.pixel(x, y);
        QVERIFY2(colours.size() > 2, name);
        QVERIFY(shot.save(dir + "/controlbar_" + name + ".png"));
    };
    startPlaying(m_clip);
    m_session->pause();
    save(*m_bar, "bar");
    SpeedPlayWidget speed(2);
    speed.resize(90, 260);
    save(speed, "speed");
    VolumeWidget volume(0.6);
    volume.resize(70, 260);
    save(volume, "volume");
    ChangeColorWidget colour;
    // Made a plain widget rather than a window before it is grabbed.
    colour.setWindowFlags(Qt::Widget);
    save(colour, "colour");
    Video360ModelType chooser(3);
    chooser.resize(90, 260);
    save(chooser, "panorama");
    m_bar->setEmbedded(true);
    button("playSpeedButton")->click();
    // A short wait lets the embedded panel paint before the whole area is grabbed.
    QTest::qWait(300);
    save(*m_area, "embedded_speed");
}

KELMORA_TEST_MAIN(QApplication, TestControlBar)
#include "tst_controlbar.moc"
