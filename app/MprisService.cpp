/*
 * Publishes the player on the session bus and keeps the state the desktop reads, announcing each
 * change with a PropertiesChanged signal. The constructor makes both adaptors, exports them and
 * claims a bus name, falling back to a per-process name. Any failure leaves the service
 * unregistered, and then announce sends nothing. Commands arriving through the adaptors are
 * checked, clamped or snapped here before they leave as request signals. The slots fed by the
 * player only record values, and announce them when they really change.
 */
#include "app/MprisService.h"

#include "app/MprisPlayerAdaptor.h"
#include "app/MprisRootAdaptor.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <cmath>
#include <limits>

namespace {
const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.kelmora");
const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
// The speeds of the control bar's speed panel.
constexpr double kRates[] = {0.25, 0.5, 1.0, 2.0, 4.0};
} // namespace

MprisService::MprisService(QObject *parent, const QDBusConnection &bus)
    : QObject(parent)
    , m_bus(bus)
{
    // Made before registering: ExportAdaptors publishes the adaptors that are children of this
    // object.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    if (!m_bus.isConnected()) {
        qInfo().noquote() << "media keys off: no session bus" << m_bus.lastError().message();
        return;
    }
    if (!m_bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) {
        qInfo().noquote() << "media keys off: the player object is taken on this connection";
        return;
    }
    // A second instance of the program takes its own name beside the first.
    m_registered = registerOn(kServiceName)
        || registerOn(kServiceName + QStringLiteral(".instance")
                      + QString::number(QCoreApplication::applicationPid()));
    if (!m_registered) {
        // No name could be taken, so the object is withdrawn again rather than left exported
        // without one.
        m_bus.unregisterObject(kObjectPath);
        qInfo().noquote() << "media keys off: no bus name" << m_bus.lastError().message();
    }
}

MprisService::~MprisService()
{
    if (!m_registered)
        return;
    m_bus.unregisterService(m_serviceName);
    m_bus.unregisterObject(kObjectPath);
}

bool MprisService::registerOn(const QString &name)
{
    if (!m_bus.registerService(name))
        return false;
    m_serviceName = name;
    return true;
}

QString MprisService::playbackStatus() const
{
    if (m_stopped)
        return QStringLiteral("Stopped");
    switch (m_status) {
    case Status::Playing:
        return QStringLiteral("Playing");
    case Status::Paused:
        return QStringLiteral("Paused");
    case Status::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

QString MprisService::loopStatus() const
{
    return m_repeatOne ? QStringLiteral("Track") : QStringLiteral("Playlist");
}

QString MprisService::trackId() const
{
    if (!hasTrack())
        return kNoTrack;
    return QStringLiteral("/org/kelmora/Player/Track/%1").arg(m_trackNumber);
}

QVariantMap MprisService::metadata() const
{
    QVariantMap map;
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId())));
    if (!hasTrack())
        return map;
    // The player counts milliseconds, the interface microseconds: a length of 90,000 ms is sent as
    // 90,000,000.
    map.insert(QStringLiteral("mpris:length"), qlonglong(m_lengthMs * 1000));
    map.insert(QStringLiteral("xesam:title"), QFileInfo(m_url).fileName());
    map.insert(QStringLiteral("xesam:url"),
               QUrl::fromLocalFile(m_url).toString(QUrl::FullyEncoded));
    return map;
}

double MprisService::nearestRate(double wanted)
{
    double best = kRates[0];
    // Only a strictly smaller distance replaces the best, so ties keep the slower speed. For
    // example, 3.0 is 1 from both 2.0 and 4.0 and gives 2.0, and 1.5 gives 1.0.
    for (double rate : kRates) {
        if (std::abs(rate - wanted) < std::abs(best - wanted))
            best = rate;
    }
    return best;
}

void MprisService::stop()
{
    // Marks the stop before the player's pause arrives. That pause's setStatus then leaves the
    // status at Stopped and announces nothing new.
    if (hasTrack() && !m_stopped) {
        const QString before = playbackStatus();
        m_stopped = true;
        m_positionUs = 0;
        if (before != playbackStatus())
            announce({{QStringLiteral("PlaybackStatus"), playbackStatus()}});
    }
    // Emitted even without a track or when already stopped, so the player is still paused and
    // rewound.
    emit stopRequested();
}

void MprisService::seekBy(qint64 offsetUs)
{
    if (!hasTrack())
        return;
    // The desktop may send any offset: the sum saturates instead of overflowing.
    const qint64 room = std::numeric_limits<qint64>::max() - m_positionUs;
    // At 5,000,000 µs, an offset of -8,000,000 lands at 0. A huge positive offset caps at the
    // largest value, which with a known length becomes next.
    const qint64 target = offsetUs > room ? std::numeric_limits<qint64>::max()
                                          : qMax<qint64>(0, m_positionUs + offsetUs);
    // Past the end means the next recording, as the desktop expects.
    if (m_lengthMs > 0 && target >= m_lengthMs * 1000) {
        emit nextRequested();
        return;
    }
    m_positionUs = target;
    // The player gets milliseconds while the exact microseconds are kept, so the desktop reads
    // back what it asked for.
    emit seekRequested(target / 1000);
    emit seeked(m_positionUs);
}

void MprisService::setPositionFor(const QString &trackId, qint64 microseconds)
{
    // A position for a track no longer playing is stale and dropped.
    if (!hasTrack() || trackId != this->trackId() || microseconds < 0
        || (m_lengthMs > 0 && microseconds > m_lengthMs * 1000))
        return;
    // Exactly the end is still accepted, and with no known length any non-negative position is.
    m_positionUs = microseconds;
    emit positionRequested(microseconds / 1000);
    emit seeked(m_positionUs);
}

void MprisService::requestRate(double rate)
{
    // Zero would mean pause; the player has no such speed.
    if (rate <= 0)
        return;
    // A negative rate is dropped too; any positive one is snapped to the nearest offered speed.
    emit rateRequested(nearestRate(rate));
}

void MprisService::requestVolume(double volume)
{
    // The desktop may send any double; below 0 is silence, and the player
    // has nothing louder than 1.
    if (std::isnan(volume))
        return;
    // NaN has no place in the range and is dropped; 1.7 becomes 1 and -0.2 becomes 0.
    emit volumeRequested(qBound(0.0, volume, 1.0));
}

void MprisService::requestLoopStatus(const QString &status)
{
    if (status == QLatin1String("Track")) {
        emit repeatOneRequested(true);
    } else if (status == QLatin1String("Playlist")) {
        emit repeatOneRequested(false);
    } else {
        // "None" too: the list always starts over at its end.
        qInfo().noquote() << "media keys: loop status not offered:" << status;
    }
}

bool MprisService::refuse(const char *error, const QString &text)
{
    qInfo().noquote() << "media keys: not opened:" << text;
    // By name: QDBusError has no type for a missing file.
    if (calledFromDBus())
        sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.") + QLatin1String(error), text);
    return false;
}

bool MprisService::openUri(const QString &uri)
{
    QString path = uri;
    if (uri.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(uri, QUrl::StrictMode);
        if (!url.isValid() || !url.isLocalFile())
            return refuse("InvalidArgs", QStringLiteral("not a file URI: ") + uri);
        path = url.toLocalFile();
    } else if (!QUrl(uri).scheme().isEmpty()) {
        return refuse("NotSupported", QStringLiteral("only file URIs are opened: ") + uri);
    }
    // The caller's working folder is unknown here: a relative path means nothing.
    if (!QDir::isAbsolutePath(path))
        return refuse("InvalidArgs", QStringLiteral("not an absolute path: ") + uri);
    path = QDir::cleanPath(path);
    if (!QFileInfo::exists(path))
        return refuse("FileNotFound", QStringLiteral("no such file: ") + path);
    qInfo().noquote() << "media keys: open" << path;
    emit openRequested(path);
    return true;
}

void MprisService::setTrack(const QString &path)
{
    if (path == m_url)
        return;
    // Clearing the path also advances the number and zeroes the position.
    m_url = path;
    ++m_trackNumber;
    if (path.isEmpty())
        m_positionUs = 0;
    const bool can = hasTrack();
    // The Can properties all follow hasTrack, so they are sent together with the new metadata in
    // one signal.
    announce({{QStringLiteral("Metadata"), metadata()},
              {QStringLiteral("CanGoNext"), can},
              {QStringLiteral("CanGoPrevious"), can},
              {QStringLiteral("CanPlay"), can},
              {QStringLiteral("CanPause"), can},
              {QStringLiteral("CanSeek"), can}});
}

void MprisService::setLength(qint64 milliseconds)
{
    if (milliseconds == m_lengthMs)
        return;
    m_lengthMs = milliseconds;
    if (hasTrack())
        announce({{QStringLiteral("Metadata"), metadata()}});
}

void MprisService::setPosition(qint64 milliseconds)
{
    // Regular progress is read on demand, never announced. The player
    // counts milliseconds: at the one a seek asked for, its microseconds stay.
    if (milliseconds != m_positionUs / 1000)
        m_positionUs = milliseconds * 1000;
}

void MprisService::setStatus(MprisService::Status status)
{
    const QString before = playbackStatus();
    m_status = status;
    // The pause that Stop asked for leaves it stopped; playing again ends that.
    if (status == Status::Playing)
        m_stopped = false;
    if (playbackStatus() != before)
        announce({{QStringLiteral("PlaybackStatus"), playbackStatus()}});
}

void MprisService::setRate(double rate)
{
    if (qFuzzyCompare(rate, m_rate))
        return;
    m_rate = rate;
    announce({{QStringLiteral("Rate"), m_rate}});
}

void MprisService::setVolume(double volume)
{
    // qFuzzyCompare cannot compare against zero, so both volumes are shifted by one. Muting from 1
    // to 0 compares 1 with 2 and is announced.
    if (qFuzzyCompare(volume + 1, m_volume + 1))
        return;
    m_volume = volume;
    announce({{QStringLiteral("Volume"), m_volume}});
}

void MprisService::setRepeatOne(bool on)
{
    if (on == m_repeatOne)
        return;
    m_repeatOne = on;
    announce({{QStringLiteral("LoopStatus"), loopStatus()}});
}

void MprisService::announce(const QVariantMap &changed)
{
    if (!m_registered)
        return;
    QDBusMessage signal
        = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                     QStringLiteral("PropertiesChanged"));
    // The arguments are the interface whose properties changed, their new values, and an empty
    // list of properties invalidated without a value.
    signal << kPlayerInterface << changed << QStringList();
    m_bus.send(signal);
}
