#include "playback/PlaybackSession.h"

#include "app/AppManager.h"
#include "app/AwakeLock.h"
#include "library/RecordStore.h"
#include "playback/ChannelViews.h"
#include "playback/OrbPlayer.h"
#include "playback/PlayObject.h"
#include "telemetry/EventTimeline.h"
#include "telemetry/TelemetryReader.h"

#include <QDebug>

PlaybackSession::PlaybackSession(RecordStore *store, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_player(new OrbPlayer(this))
    , m_awake(new AwakeLock(this))
    , m_reader(new TelemetryReader(this))
    , m_record(std::make_unique<VideoMessage>())
{
    qRegisterMetaType<VideoMessage *>("VideoMessage*");
    connect(m_player, &OrbPlayer::playbackStateChange, this, &PlaybackSession::onStateChanged);
    connect(m_player, &OrbPlayer::durationChanged, this, &PlaybackSession::onDurationChanged);
    connect(m_player, &OrbPlayer::positionChanged, this, &PlaybackSession::onPositionChanged);
    connect(m_player, &OrbPlayer::displayErrorMessage, this, &PlaybackSession::onPlayerError);
    connect(m_reader, &TelemetryReader::recordRead, this, &PlaybackSession::onTelemetryRead);
    connect(AppManager::instance(), &AppManager::changeEventLimits, this,
            &PlaybackSession::findEvents);
}

PlaybackSession::~PlaybackSession()
{
    // Stopping the channels reports states; nobody must hear them now.
    m_player->disconnect(this);
}

double PlaybackSession::rate() const
{
    return m_player->rate();
}

double PlaybackSession::volume() const
{
    return m_player->volume();
}

QString PlaybackSession::currentUrl() const
{
    return m_player->currentUrl();
}

bool PlaybackSession::hasChannels() const
{
    return m_player->masterChannel() != nullptr;
}

bool PlaybackSession::isPlaying() const
{
    return hasChannels() && m_player->state() == Playing;
}

// Groups ------------------------------------------------------------------------

void PlaybackSession::playGroup(const QList<DbModel> &group)
{
    qDebug() << "即将结束上一个播放，开始准备下一个播放";
    for (int i = 0; i < group.size(); ++i)
        qDebug() << "选中文件的路径是:" << i << "::::" << group.at(i).path;
    // Whoever asked for the group waits for it to open or be refused, an
    // empty one included.
    setOpening(true);
    if (group.isEmpty()) {
        qDebug() << "list为空，没有文件";
        clear();
        emit nothingToPlay();
        return;
    }
    startGroup(group);
}

void PlaybackSession::playGroupWithPlayerType(int type, const QList<DbModel> &group)
{
    stop();
    AppManager::instance()->switchPlayerType(static_cast<PlayerType>(type));
    emit playerTypeSwitched(type);
    for (const DbModel &model : group)
        qDebug() << "lllllllllll:::" << model.fileName;
    if (!group.isEmpty())
        startGroup(group);
}

void PlaybackSession::startGroup(const QList<DbModel> &group)
{
    setOpening(true);
    if (group.first().path != m_startPath)
        m_startPath.clear();
    m_group = group;
    m_groupPlayed = false;
    m_failed = false;
    m_recordReady = false;
    *m_record = VideoMessage();
    m_events.clear();
    m_duration = 0;
    m_position = 0;
    m_second = -1;
    emit groupStarting(m_group);
    // The old channels must stop before their views go and the new ones start.
    m_player->closeAll();

    // Each channel's record is looked up once: the views need its frame size
    // and kind, the decoder its frame size, the panels the main one's samples.
    QList<ChannelView> views;
    QList<ChannelSource> sources;
    for (int index = 0; index < m_group.size(); ++index) {
        DbModel &model = m_group[index];
        bool complete = false;
        const VideoMessage record = m_store->findOrProbe(model, &complete);
        // The picture starts now; the panels fill when the telemetry arrives.
        if (!complete)
            m_reader->read(model);
        // Decided afresh each time: the stored flag of earlier versions called
        // any name with an "F" panoramic, front cameras included.
        model.is3DVideo = model.showsPanorama(record.filesType);
        model.width = QString::number(record.width.toFloat() * 1.0, 'g', 6);
        model.height = QString::number(record.height.toFloat() * 1.0, 'g', 6);
        const float height = model.height.toFloat();
        views.append({model.is3DVideo, height != 0.0f ? model.width.toFloat() / height : 0.0f});
        sources.append({model.path, record.width.toInt(), record.height.toInt()});
        if (index == 0)
            *m_record = record;
    }
    const QList<ChannelOutput> outputs
        = m_views ? m_views->showChannels(views) : QList<ChannelOutput>();
    m_player->playFiles(sources, outputs);
}

void PlaybackSession::clear()
{
    // A group still opening never will.
    setOpening(false);
    m_player->clearChannels();
    m_group.clear();
    m_startPath.clear();
    // The record described a recording that is gone: announcing it again
    // would show a deleted file's track.
    m_recordReady = false;
    *m_record = VideoMessage();
    m_events.clear();
    emit eventsFound(m_events);
    qDebug() << "删除完毕";
    emit cleared();
}

void PlaybackSession::setOpening(bool opening)
{
    if (m_opening == opening)
        return;
    m_opening = opening;
    emit openingChanged(opening);
}

// Commands ----------------------------------------------------------------------

void PlaybackSession::play()
{
    m_player->play();
}

void PlaybackSession::pause()
{
    m_player->pause();
}

void PlaybackSession::togglePlayPause()
{
    if (!hasChannels())
        return;
    if (m_player->state() == Playing)
        m_player->pause();
    else
        m_player->play();
}

void PlaybackSession::stop()
{
    m_player->closeAll();
}

void PlaybackSession::seekToSecond(int second)
{
    seekTo(qint64(second) * 1000);
}

void PlaybackSession::seekTo(qint64 milliseconds)
{
    if (!hasChannels() || milliseconds < 0 || (m_duration > 0 && milliseconds >= m_duration)
        || milliseconds > INT_MAX)
        return;
    qDebug() << "seekMap:" << milliseconds;
    m_player->setTime(int(milliseconds));
    m_position = milliseconds;
    emit positionChanged(milliseconds);
    setSecond(int(milliseconds / 1000));
}

void PlaybackSession::startAt(const QString &path, int second)
{
    m_startPath = second > 0 ? path : QString();
    m_startSecond = second;
}

void PlaybackSession::seekAndPlay(qint64 milliseconds)
{
    m_player->setTime(int(qMin<qint64>(milliseconds, INT_MAX)));
    m_player->play();
}

void PlaybackSession::showSecond(int second)
{
    setSecond(second);
}

void PlaybackSession::setSecond(int second)
{
    if (second == m_second)
        return;
    m_second = second;
    emit secondChanged(second);
}

void PlaybackSession::setRate(double rate)
{
    qDebug() << "设置被速播放";
    m_player->setRate(rate);
    emit rateChanged(rate);
}

void PlaybackSession::setVolume(double volume)
{
    m_player->setVolume(volume);
    emit volumeChanged(volume);
}

void PlaybackSession::setRepeatOne(bool on)
{
    m_repeatOne = on;
    qDebug() << (on ? "点击后需要重复播放" : "点击后需要顺序播放");
}

void PlaybackSession::next()
{
    emit nextRequested(currentUrl(), false);
}

void PlaybackSession::previous()
{
    emit previousRequested(currentUrl());
}

void PlaybackSession::seekToNextEvent()
{
    const int second = EventTimeline::jumpSecond(m_events, qMax(0, m_second), true);
    if (second >= 0)
        seekToSecond(second);
}

void PlaybackSession::seekToPreviousEvent()
{
    const int second = EventTimeline::jumpSecond(m_events, qMax(0, m_second), false);
    if (second >= 0)
        seekToSecond(second);
}

void PlaybackSession::findEvents()
{
    m_events = record() ? EventTimeline::detect(*m_record) : QVector<TelemetryEvent>();
    emit eventsFound(m_events);
}

// What the player reports -----------------------------------------------------------

void PlaybackSession::onStateChanged(PlayObjectState state)
{
    m_state = state;
    // The screen may blank and the system sleep unless a recording plays.
    m_awake->setHeld(state == Playing);
    switch (state) {
    case Playing:
        qDebug() << "播放器状态：播放";
        break;
    case Paused:
        qDebug() << "播放器状态：暂停";
        break;
    case Stopped:
        m_position = 0;
        qDebug() << "播放器状态：停止";
        break;
    case Error:
        qDebug() << "媒体状态：libvlc_Error";
        m_player->closeAll();
        // A group that never opens must not leave the list waiting for it.
        setOpening(false);
        break;
    case Ended:
        qDebug() << "播放器状态：end";
        if (!m_groupPlayed) {
            // libVLC ends a file it cannot read without an error. Going on as
            // after a played one would spin through a list of such files (or
            // one file on loop) for ever, and the list, locked until a group
            // plays, would never take another click: end it as an error.
            qDebug() << "ended before playing: not readable";
            m_player->closeAll();
            emit stateChanged(state);
            fail();
            return;
        }
        break;
    default:
        break;
    }
    emit stateChanged(state);
    if (state == Ended) {
        if (m_repeatOne)
            emit repeatRequested(currentUrl());
        else
            emit nextRequested(currentUrl(), true);
    }
}

void PlaybackSession::onDurationChanged(qint64 duration)
{
    m_duration = duration;
    emit durationChanged(duration);
    m_recordReady = true;
    announceRecord();
    // libVLC takes a time only once the file is open, as now.
    if (!m_startPath.isEmpty() && !m_group.isEmpty() && m_group.first().path == m_startPath) {
        m_startPath.clear();
        seekToSecond(m_startSecond);
    }
}

void PlaybackSession::announceRecord()
{
    qDebug() << "metaDataChanged starPlayNotification:";
    emit recordReady(m_record.get());
    findEvents();
}

void PlaybackSession::onPositionChanged(qint64 milliseconds)
{
    m_groupPlayed = true;
    m_position = milliseconds;
    emit positionChanged(milliseconds);
    setSecond(int(milliseconds / 1000));
    if (m_opening && (!m_views || m_views->channelsDrawn()))
        setOpening(false);
}

void PlaybackSession::onPlayerError()
{
    qDebug() << "播放错误";
    fail();
}

void PlaybackSession::fail()
{
    setOpening(false);
    // A failing file can report itself twice (libVLC's error, then its end).
    if (m_failed)
        return;
    m_failed = true;
    emit playFailed();
}

void PlaybackSession::onTelemetryRead(const VideoMessage &record)
{
    // Cached for the next time whichever group plays now.
    VideoMessage stored = record;
    m_store->saveRecord(stored);
    if (m_group.isEmpty() || record.path != m_group.first().path || !hasChannels())
        return;
    *m_record = stored;
    // Before the duration is known the record goes out with it, as always.
    if (m_recordReady)
        announceRecord();
}
