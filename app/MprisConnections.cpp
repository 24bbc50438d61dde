/*
 * Wires the desktop media service to the player in both directions. The playback session's signals
 * and the loop button's state feed the service, and the service's request signals drive the
 * session, the control bar and the window. The service is a child of the window, so it lives and
 * is unregistered with it. The loop button is found by object name on the control bar, and its
 * present state is copied in before its toggles are followed, so the desktop starts with the right
 * loop mode.
 */
#include "app/MprisConnections.h"

#include "app/KelmoraWidget.h"
#include "app/MainComposition.h"
#include "app/MprisService.h"
#include "library/VideoMessage.h"
#include "playback/PlayObjectState.h"
#include "playback/PlaybackSession.h"
#include "playback/PlayerTool.h"
#include "playback/VideoView.h"

#include <QPushButton>

namespace {

// Any state other than playing or paused shows as stopped.
MprisService::Status mprisStatus(PlayObjectState state)
{
    switch (state) {
    case Playing:
        return MprisService::Status::Playing;
    case Paused:
        return MprisService::Status::Paused;
    default:
        return MprisService::Status::Stopped;
    }
}

// What the player does feeds the desktop's player controls.
void feedMediaControls(MprisService *mpris, const MainPanels &p, QPushButton *loopButton)
{
    PlaybackSession *session = p.session;
    QObject::connect(session, &PlaybackSession::stateChanged, mpris,
                     [mpris](PlayObjectState state) { mpris->setStatus(mprisStatus(state)); });
    QObject::connect(session, &PlaybackSession::durationChanged, mpris, &MprisService::setLength);
    QObject::connect(session, &PlaybackSession::positionChanged, mpris, &MprisService::setPosition);
    // The desktop's track is the recording's path; the service counts a new track whenever that
    // path changes.
    QObject::connect(session, &PlaybackSession::recordReady, mpris,
                     [mpris](VideoMessage *record) { mpris->setTrack(record->path); });
    QObject::connect(session, &PlaybackSession::cleared, mpris,
                     [mpris] { mpris->setTrack(QString()); });
    QObject::connect(session, &PlaybackSession::rateChanged, mpris, &MprisService::setRate);
    // Present values are copied first, so the desktop does not show defaults until the first
    // change.
    mpris->setVolume(session->volume());
    QObject::connect(session, &PlaybackSession::volumeChanged, mpris, &MprisService::setVolume);
    // The session does not announce its loop mode; the bar's loop button shows it.
    mpris->setRepeatOne(loopButton->isChecked());
    QObject::connect(loopButton, &QPushButton::toggled, mpris, &MprisService::setRepeatOne);
}

} // namespace

void connectMediaControls(KelmoraWidget *window, const MainPanels &p)
{
    auto *mpris = new MprisService(window);
    mpris->setObjectName(QStringLiteral("mprisService"));
    PlaybackSession *session = p.session;
    PlayerTool *bar = p.videoView->playerTool();
    auto *loopButton = bar->findChild<QPushButton *>(QStringLiteral("replayButton"));
    feedMediaControls(mpris, p, loopButton);
    QObject::connect(mpris, &MprisService::playPauseRequested, session,
                     &PlaybackSession::togglePlayPause);
    // Play toggles only when not playing, so pressing Play while playing leaves it running.
    QObject::connect(mpris, &MprisService::playRequested, session, [session] {
        if (!session->isPlaying())
            session->togglePlayPause();
    });
    QObject::connect(mpris, &MprisService::pauseRequested, session, &PlaybackSession::pause);
    // Stopped here is paused at the start, so Play starts the recording over;
    // the service tells the desktop it is stopped.
    QObject::connect(mpris, &MprisService::stopRequested, session, [session] {
        session->pause();
        session->seekToSecond(0);
    });
    // Next and previous go through the bar's buttons, so the desktop steps through the list as a
    // click would.
    QObject::connect(mpris, &MprisService::nextRequested, bar, &PlayerTool::on_nextButton_clicked);
    QObject::connect(mpris, &MprisService::previousRequested, bar,
                     &PlayerTool::on_previousButton_clicked);
    // To the millisecond: the desktop's seeks are finer than the bar's seconds.
    QObject::connect(mpris, &MprisService::seekRequested, session, &PlaybackSession::seekTo);
    QObject::connect(mpris, &MprisService::positionRequested, session, &PlaybackSession::seekTo);
    // The service has already snapped the rate to one of the panel's speeds.
    QObject::connect(mpris, &MprisService::rateRequested, bar, &PlayerTool::speedChosen);
    QObject::connect(mpris, &MprisService::volumeRequested, session, &PlaybackSession::setVolume);
    // As a click on the loop button, which works before anything plays too.
    QObject::connect(mpris, &MprisService::repeatOneRequested, bar, [bar, loopButton](bool on) {
        loopButton->setChecked(on);
        bar->on_replayButton_clicked(on);
    });
    // A single path goes the same way as command-line files: imported if new, then played.
    QObject::connect(mpris, &MprisService::openRequested, window,
                     [window, p](const QString &path) { openFromOutside(window, p, {path}); });
    QObject::connect(mpris, &MprisService::raiseRequested, window, [window] {
        // Clears only the minimized flag, so a maximized or full-screen window keeps its state
        // when raised.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
    });
    QObject::connect(mpris, &MprisService::quitRequested, window, &QWidget::close);
}
