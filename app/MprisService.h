#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QVariantMap>

// The player as the desktop sees it over D-Bus (MPRIS2): media keys, the
// panel's player controls and the lock screen's. Holds what the desktop may
// read (track, length, position, status, speed, volume, loop), fed by the
// player through slots, and turns the desktop's commands into request
// signals the main window wires to the control bar. Without a session bus it
// logs once and stays idle. GUI thread only. The D-Bus context of its
// adaptors' calls is its own: QtDBus keeps it on the adaptors' parent.
class MprisService final : public QObject, protected QDBusContext
{
    Q_OBJECT
public:
    enum class Status { Stopped, Playing, Paused };

    static constexpr double MinimumRate = 0.25;
    static constexpr double MaximumRate = 4.0;

    // Registers on the given bus (the session bus unless a test brings its own).
    explicit MprisService(QObject *parent = nullptr,
                          const QDBusConnection &bus = QDBusConnection::sessionBus());
    ~MprisService() override;

    bool isRegistered() const { return m_registered; }
    // The bus name taken: the plain one, or with ".instance<pid>" when
    // another player instance holds it; empty when not registered.
    QString serviceName() const { return m_serviceName; }

    bool hasTrack() const { return !m_url.isEmpty(); }
    QString playbackStatus() const;
    QVariantMap metadata() const;
    qint64 positionUs() const { return m_positionUs; }
    double rate() const { return m_rate; }
    double volume() const { return m_volume; }
    // "Track" for repeat-one, else "Playlist": the list starts over after its
    // last recording, so the player never simply stops ("None").
    QString loopStatus() const;
    QString trackId() const;

    // Called by the adaptors for the desktop's commands.
    void stop();
    void seekBy(qint64 offsetUs);
    void setPositionFor(const QString &trackId, qint64 microseconds);
    void requestRate(double rate);
    void requestVolume(double volume);
    void requestLoopStatus(const QString &status);
    // A file:// URI or an absolute path of a file or folder is asked to be
    // opened; anything else is refused, with an error reply to a D-Bus call.
    bool openUri(const QString &uri);

    // The speed the player offers nearest to a wanted one.
    static double nearestRate(double wanted);

public slots:
    // The playing recording's path; empty when nothing plays.
    void setTrack(const QString &path);
    void setLength(qint64 milliseconds);
    void setPosition(qint64 milliseconds);
    void setStatus(MprisService::Status status);
    void setRate(double rate);
    void setVolume(double volume);
    void setRepeatOne(bool on);

signals:
    void playPauseRequested();
    void playRequested();
    void pauseRequested();
    void stopRequested();
    void nextRequested();
    void previousRequested();
    // Seek asks for a relative move, SetPosition for a place; both arrive
    // here resolved to a position within the recording, in the player's
    // milliseconds (the microseconds asked for, rounded down).
    void seekRequested(qint64 milliseconds);
    void positionRequested(qint64 milliseconds);
    void rateRequested(double rate);
    void volumeRequested(double volume);
    void repeatOneRequested(bool on);
    // A local file or folder to import and play, as from the command line.
    void openRequested(const QString &path);
    void raiseRequested();
    void quitRequested();
    // The Seeked signal of the Player interface, in microseconds.
    void seeked(qint64 positionUs);

private:
    bool registerOn(const QString &name);
    bool refuse(const char *error, const QString &text);
    void announce(const QVariantMap &changed);

    QDBusConnection m_bus;
    bool m_registered = false;
    QString m_serviceName;
    QString m_url;
    quint64 m_trackNumber = 0; // new with each recording, so the desktop sees a new track
    qint64 m_lengthMs = 0;
    qint64 m_positionUs = 0;
    Status m_status = Status::Stopped;
    // Stop pauses the player at the start; the desktop sees it stopped
    // until the player plays again.
    bool m_stopped = false;
    double m_rate = 1.0;
    double m_volume = 1.0;
    bool m_repeatOne = false;
};
