/*
 * Drives a group of PlayObject channels on two libVLC instances: the first with audio for channel
 * 0, the second started with --no-audio for the others, with a fallback to the first when the
 * second could not be made. playFiles deletes the old channels, checks the group, builds one
 * channel per source and starts them all. Play, pause, seek and rate go to every channel, while
 * volume goes to the audio master only. Only channel 0's signals are connected, so its events
 * alone become this player's state, position and duration.
 */
#include "playback/OrbPlayer.h"

#include "app/AppManager.h"
#include "app/Helpers.h"
#include "app/LogHandler.h"
#include "app/Settings.h"
#include "playback/PlayObject.h"
#include "telemetry/GPSTool.h"

#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>
#include <vlc/vlc.h>

namespace {
// Last dropped-frame report, shared by every player and libVLC thread.
std::atomic<qint64> g_lastMissingReport {0};

// Formats the message into a fixed buffer, which vsnprintf truncates when longer, consuming a copy
// of args rather than args itself.
void missingFrameLogCallback(void *, int level, const libvlc_log_t *, const char *fmt, va_list args)
{
    char buffer[1024];
    va_list copy;
    va_copy(copy, args);
    std::vsnprintf(buffer, sizeof buffer, fmt, copy);
    va_end(copy);
    // Goes on only for a "missing" warning accepted by the shared 10 s throttle.
    if (!OrbPlayer::takeMissingFrameReport(level, buffer, QDateTime::currentMSecsSinceEpoch()))
        return;
    qDebug() << "触发丢帧";
    // Runs on a libVLC thread: only a queued request reaches the GUI, whose
    // prompt factory places the prompt.
    QMetaObject::invokeMethod(
        LogHandler::instance(),
        [] {
            // Only over a window of ours that has the focus.
            if (QGuiApplication::focusWindow())
                LogHandler::instance()->showHudDialog(
                    QCoreApplication::translate("QObject", "Video_missing_frame"), nullptr);
        },
        Qt::QueuedConnection);
}
} // namespace

bool OrbPlayer::takeMissingFrameReport(int level, const char *message, qint64 nowMs)
{
    if (level != LIBVLC_WARNING || !message || !std::strstr(message, "missing"))
        return false;
    // If another thread stores a newer time first, compare_exchange reloads last and the window is
    // checked again, so one window is never reported twice. For example, with last 5000, a call at
    // 16000 wins (11000 > 10000), and a racing one at 15500 then sees 16000 and declines.
    qint64 last = g_lastMissingReport.load();
    do {
        if (nowMs - last <= 10000)
            return false;
    } while (!g_lastMissingReport.compare_exchange_weak(last, nowMs));
    return true;
}

OrbPlayer::OrbPlayer(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<PlayObjectState>("PlayObjectState");
    // The instances exist before any group can be played.
    initLibVlc(false);
    m_rate = 1.0;
    const double saved = Settings::videoSound().get();
    // A saved volume of exactly 0 is replaced by the setting's default.
    m_volume = saved == 0.0 ? Settings::videoSound().defaultValue() : saved;
}

OrbPlayer::~OrbPlayer()
{
    qDebug() << "OrbPlayer销毁";
    // Channels hold players of these instances: release them first.
    clearChannels();
    for (libvlc_instance_t *instance : m_instances)
        libvlc_release(instance);
}

void OrbPlayer::initLibVlc(bool reset)
{
    // As in the destructor, channels are cleared before the instances they use are released.
    if (reset) {
        clearChannels();
        for (libvlc_instance_t *instance : m_instances)
            libvlc_release(instance);
        m_instances.clear();
    }
    libvlc_instance_t *withAudio = libvlc_new(0, nullptr);
    const char *const noAudio[] = {"--no-audio"};
    libvlc_instance_t *withoutAudio = libvlc_new(1, noAudio);
    // Without the audio instance m_instances stays empty and playFiles refuses every group; a
    // silent instance made alone is released, not kept.
    if (!withAudio) {
        qDebug() << "libvlc_new failed: nothing can play";
        if (withoutAudio)
            libvlc_release(withoutAudio);
        return;
    }
    // The same callback serves both instances, so the throttle covers all of them.
    libvlc_log_set(withAudio, &missingFrameLogCallback, stdout);
    m_instances.push_back(withAudio);
    if (withoutAudio) {
        libvlc_log_set(withoutAudio, &missingFrameLogCallback, stdout);
        m_instances.push_back(withoutAudio);
    }
}

void OrbPlayer::deleteChannels()
{
    // Every connection in both directions is cut before the delete, so no signal from a dying
    // channel reaches this player.
    for (PlayObject *channel : qAsConst(m_channels)) {
        channel->disconnect(this);
        disconnect(channel, nullptr, this, nullptr);
        // Also drops the frame connections to the channel's renderer.
        channel->disconnect();
        delete channel;
    }
    m_channels.clear();
}

void OrbPlayer::refuseGroup(const QString &why)
{
    qDebug() << "无法播放:" << why;
    m_state = Error;
    emit playbackStateChange(Error);
}

void OrbPlayer::playFiles(const QList<ChannelSource> &sources, const QList<ChannelOutput> &outputs)
{
    // deleteChannels does not stop the players itself.
    deleteChannels();
    qDebug() << "初始化播放器个数：" << sources.size();
    if (m_instances.empty())
        return refuseGroup("libVLC could not start");
    // Each source needs its own output: setUpChannel reads outputs.at(index).
    if (outputs.size() < sources.size())
        return refuseGroup(
            QString("%1 views for %2 files").arg(outputs.size()).arg(sources.size()));
    // A file the probe could not read (or refused: thousands of tracks) keeps
    // libVLC, and a stop, busy for half a minute, whichever way it draws.
    // Files never probed take the decoder's frame size instead.
    if (!sources.isEmpty() && GPSTool::isProbed(sources.first().path)
        && (sources.first().width <= 0 || sources.first().height <= 0)) {
        emit displayErrorMessage();
        return refuseGroup(QStringLiteral("no frame size: ") + sources.first().path);
    }
    for (int index = 0; index < sources.size(); ++index)
        setUpChannel(sources.at(index), index, outputs.at(index));
    qDebug() << "star play video Files";
    for (PlayObject *channel : qAsConst(m_channels))
        channel->play();
}

void OrbPlayer::setUpChannel(const ChannelSource &source, int index, const ChannelOutput &output)
{
    qDebug() << "Scale after Screen Size:" << source.width << "*" << source.height << "  ::Scale___"
             << 1;
    PlayObject *channel = nullptr;
    // Channel 0 alone takes the audio instance, the volume, the audio-master role, the events and
    // the connections to this player.
    if (index == 0) {
        channel = new PlayObject(source.path, m_instances.front(), source.width, source.height);
        qDebug() << "PlayObject create--------------------" << channel;
        m_currentUrl = source.path;
        // Volume is a fraction: 0.7 becomes 70.
        channel->setVolume(int(m_volume * 100));
        channel->setAudioMaster(true);
        channel->attachEvents();
        connect(channel, &PlayObject::durationChanged, this, &OrbPlayer::durationChangedSlots);
        connect(channel, &PlayObject::positionChanged, this, &OrbPlayer::positionChangedSlots);
        connect(channel, &PlayObject::displayErrorMessage, this,
                &OrbPlayer::displayErrorMessageSlots);
        connect(channel, &PlayObject::stateChanged, this, &OrbPlayer::playbackStateChangeSlots);
    } else {
        // Other channels take the silent instance, or the audio one when it is the only instance.
        libvlc_instance_t *silent = m_instances.size() > 1 ? m_instances[1] : m_instances.front();
        channel = new PlayObject(source.path, silent, source.width, source.height);
        qDebug() << "PlayObject create--------------------" << channel;
    }
    // Each new channel takes the current rate, so a rate set earlier carries over to the next
    // group.
    channel->setRate(m_rate);
    channel->setOutput(output);
    m_channels.append(channel);
}

void OrbPlayer::play()
{
    for (PlayObject *channel : qAsConst(m_channels))
        channel->play();
}

void OrbPlayer::pause()
{
    for (PlayObject *channel : qAsConst(m_channels))
        channel->pause();
}

void OrbPlayer::setTime(int milliseconds)
{
    for (PlayObject *channel : qAsConst(m_channels))
        channel->setTime(milliseconds);
}

void OrbPlayer::setRate(double rate)
{
    m_rate = rate;
    for (PlayObject *channel : qAsConst(m_channels))
        channel->setRate(rate);
}

void OrbPlayer::setVolume(double volume)
{
    m_volume = volume;
    Settings::videoSound().set(volume);
    // With no master the value is only stored and saved, and it is applied when the next channel 0
    // is created.
    if (PlayObject *master = masterChannel())
        master->setVolume(int(volume * 100));
}

void OrbPlayer::closeAll()
{
    for (PlayObject *channel : qAsConst(m_channels))
        channel->detachOutput();
    // Each stop waits for its player's threads to end: waiting for all of
    // them at once makes a group change as quick as one channel's.
    std::vector<std::thread> stops;
    // Channel 0 stops on the calling thread while the others stop on helper threads; all are
    // joined before return, so nothing is still stopping when deleteChannels runs.
    for (int i = 1; i < m_channels.size(); ++i)
        stops.emplace_back([channel = m_channels.at(i)] { channel->stopPlayer(); });
    if (!m_channels.isEmpty())
        m_channels.first()->stopPlayer();
    for (std::thread &stop : stops)
        stop.join();
}

void OrbPlayer::clearChannels()
{
    closeAll();
    deleteChannels();
}

PlayObject *OrbPlayer::masterChannel() const
{
    // Returns the first audio master found; setUpChannel gives that role only to channel 0.
    for (PlayObject *channel : m_channels) {
        if (channel->isAudioMaster())
            return channel;
    }
    return nullptr;
}

int OrbPlayer::instanceIndexOf(const PlayObject *channel) const
{
    // Gives -1 for a null channel, a channel that is not one of this player's, or one whose
    // instance is not held here.
    if (!channel || !m_channels.contains(const_cast<PlayObject *>(channel)))
        return -1;
    const auto it = std::find(m_instances.begin(), m_instances.end(), channel->instance());
    // 0 is the audio instance and 1 the silent one; with only one instance, every channel gives 0.
    return it == m_instances.end() ? -1 : int(it - m_instances.begin());
}

void OrbPlayer::playbackStateChangeSlots(PlayObjectState state)
{
    AppManager::instance()->logThreadInfo(2, "播放状态返回回调");
    // Stored so that positionChangedSlots can pass positions only while playing.
    m_state = state;
    emit playbackStateChange(state);
}

void OrbPlayer::durationChangedSlots(qint64 duration)
{
    qDebug() << "durationChangedSlots:" << duration;
    // A duration of zero or less is not forwarded.
    if (duration <= 0)
        return;
    qDebug() << "send durationChanged:" << duration;
    emit durationChanged(duration);
}

void OrbPlayer::positionChangedSlots(qint64 progress)
{
    // Positions reported while the master is paused, stopped or in error are dropped.
    if (m_state == Playing)
        emit positionChanged(progress);
}

void OrbPlayer::displayErrorMessageSlots()
{
    qDebug() << "VLC_Play_error：";
    emit displayErrorMessage();
}
