#pragma once

#include "library/DbModel.h"
#include "library/VideoMessage.h"
#include "playback/PlayObjectState.h"
#include "telemetry/TelemetryEvents.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

class AwakeLock;
class ChannelViews;
class OrbPlayer;
class RecordStore;
class TelemetryReader;

// What plays: one recording group (the channels of one moment), its state,
// position and speed, the record of its main channel and that record's
// driving events. Owns the multi-channel player and the keep-awake lock,
// looks each channel's record up once (cached, or probed at once and read in
// the background) and tells the panels what they need: the group starts, the
// record is ready, the playing second changed (once a second), events were
// found, the state changed. The control bar, the map, the telemetry panel and
// the desktop's media keys show it and send it commands. GUI thread only.
class PlaybackSession final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PlayObjectState state READ state NOTIFY stateChanged)
    Q_PROPERTY(qint64 position READ position NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(int second READ second NOTIFY secondChanged)
    Q_PROPERTY(double rate READ rate WRITE setRate NOTIFY rateChanged)
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(bool repeatOne READ repeatOne WRITE setRepeatOne)
    Q_PROPERTY(bool opening READ isOpening NOTIFY openingChanged)
    Q_PROPERTY(QString currentUrl READ currentUrl)

public:
    explicit PlaybackSession(RecordStore *store, QObject *parent = nullptr);
    ~PlaybackSession() override;

    // Where the channels are shown; without views nothing is drawn.
    void setViews(ChannelViews *views) { m_views = views; }

    PlayObjectState state() const { return m_state; }
    qint64 position() const { return m_position; }
    qint64 duration() const { return m_duration; }
    int second() const { return m_second; }
    double rate() const;
    double volume() const;
    bool repeatOne() const { return m_repeatOne; }
    // From a group's start until its pictures show or it fails.
    bool isOpening() const { return m_opening; }
    QString currentUrl() const;
    bool hasChannels() const;
    bool isPlaying() const;

    const QList<DbModel> &group() const { return m_group; }
    // The main channel's record once its duration is known; null before.
    VideoMessage *record() const { return m_recordReady ? m_record.get() : nullptr; }
    const QVector<TelemetryEvent> &events() const { return m_events; }

    OrbPlayer *player() const { return m_player; }
    AwakeLock *awakeLock() const { return m_awake; }

public slots:
    // Stops what plays and opens the group, the chosen channel first.
    void playGroup(const QList<DbModel> &group);
    // The same with another player type, which applies from now on.
    void playGroupWithPlayerType(int type, const QList<DbModel> &group);
    void play();
    void pause();
    void togglePlayPause();
    // Stops every channel (the window closes).
    void stop();
    // Nothing plays any more: the channels close and the record is gone.
    void clear();
    // Every channel plays from this second; a second outside the recording is ignored.
    void seekToSecond(int second);
    // The same to the millisecond, for the desktop's media controls.
    void seekTo(qint64 milliseconds);
    // The next group whose main file is path plays from this second once it
    // opens; a group of another file drops the wish.
    void startAt(const QString &path, int second);
    // Every channel plays from this position (the slider was let go).
    void seekAndPlay(qint64 milliseconds);
    // The slider is dragged: the panels follow the second shown.
    void showSecond(int second);
    void setRate(double rate);
    void setVolume(double volume);
    void setRepeatOne(bool on);
    void next();
    void previous();
    // Every channel jumps to a little before the next or previous event.
    void seekToNextEvent();
    void seekToPreviousEvent();
    // Finds the record's events again with the saved limits.
    void findEvents();

signals:
    // A group starts: its progress and events begin anew.
    void groupStarting(const QList<DbModel> &group);
    // The player type was switched for the group that starts now.
    void playerTypeSwitched(int type);
    void stateChanged(PlayObjectState state);
    void positionChanged(qint64 milliseconds);
    void durationChanged(qint64 milliseconds);
    void secondChanged(int second);
    void rateChanged(double rate);
    void volumeChanged(double volume);
    void openingChanged(bool opening);
    // The main channel's record: when the duration is known, and again when
    // its telemetry, read in the background, arrives.
    void recordReady(VideoMessage *record);
    void eventsFound(const QVector<TelemetryEvent> &events);
    // The group cannot be played (damaged, not a video); told once a group.
    void playFailed();
    // A group without a recording was asked for (its file is gone).
    void nothingToPlay();
    // Nothing plays any more.
    void cleared();
    // The end was reached: the same recording again, or the next one.
    void repeatRequested(const QString &url);
    void nextRequested(const QString &url, bool isAuto);
    void previousRequested(const QString &url);

private:
    void startGroup(const QList<DbModel> &group);
    void setOpening(bool opening);
    void onStateChanged(PlayObjectState state);
    void onDurationChanged(qint64 duration);
    void onPositionChanged(qint64 milliseconds);
    void onPlayerError();
    void onTelemetryRead(const VideoMessage &record);
    void announceRecord();
    void setSecond(int second);
    void fail();

    RecordStore *m_store;
    OrbPlayer *m_player = nullptr;
    AwakeLock *m_awake = nullptr;
    TelemetryReader *m_reader = nullptr;
    ChannelViews *m_views = nullptr;
    QList<DbModel> m_group;
    std::unique_ptr<VideoMessage> m_record;
    bool m_recordReady = false;
    QVector<TelemetryEvent> m_events;
    PlayObjectState m_state = Idle;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    int m_second = -1;
    bool m_repeatOne = false;
    bool m_opening = false;
    bool m_groupPlayed = false; // a position came since the group started
    bool m_failed = false; // the group's failure was told
    QString m_startPath; // the group that starts at m_startSecond, when it opens
    int m_startSecond = 0;
};
