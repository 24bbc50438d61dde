/*
 * Exposes the service's state as the Player interface's properties and passes each method call on
 * to it. A call goes either as a request signal or through a service method that checks the
 * arguments first.
 */
#include "app/MprisPlayerAdaptor.h"

#include "app/MprisService.h"

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService *service)
    : QDBusAbstractAdaptor(service)
    , m_service(service)
{
    // The service's seeked signal becomes the interface's Seeked signal with the same microsecond
    // position.
    connect(service, &MprisService::seeked, this, &MprisPlayerAdaptor::Seeked);
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return m_service->playbackStatus();
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    return m_service->metadata();
}

qlonglong MprisPlayerAdaptor::position() const
{
    return m_service->positionUs();
}

double MprisPlayerAdaptor::rate() const
{
    return m_service->rate();
}

void MprisPlayerAdaptor::setRate(double rate)
{
    m_service->requestRate(rate);
}

double MprisPlayerAdaptor::minimumRate() const
{
    return MprisService::MinimumRate;
}

double MprisPlayerAdaptor::maximumRate() const
{
    return MprisService::MaximumRate;
}

double MprisPlayerAdaptor::volume() const
{
    return m_service->volume();
}

void MprisPlayerAdaptor::setVolume(double volume)
{
    m_service->requestVolume(volume);
}

QString MprisPlayerAdaptor::loopStatus() const
{
    return m_service->loopStatus();
}

void MprisPlayerAdaptor::setLoopStatus(const QString &status)
{
    m_service->requestLoopStatus(status);
}

bool MprisPlayerAdaptor::hasTrack() const
{
    return m_service->hasTrack();
}

void MprisPlayerAdaptor::PlayPause()
{
    emit m_service->playPauseRequested();
}

void MprisPlayerAdaptor::Play()
{
    emit m_service->playRequested();
}

void MprisPlayerAdaptor::Pause()
{
    emit m_service->pauseRequested();
}

void MprisPlayerAdaptor::Stop()
{
    // Goes through the service, not a plain signal, so it can mark itself stopped and reset the
    // position before asking the player.
    m_service->stop();
}

void MprisPlayerAdaptor::Next()
{
    emit m_service->nextRequested();
}

void MprisPlayerAdaptor::Previous()
{
    emit m_service->previousRequested();
}

void MprisPlayerAdaptor::Seek(qlonglong Offset)
{
    // The offset is relative and in microseconds; the service clamps it and turns a move past the
    // end into next.
    m_service->seekBy(Offset);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &TrackId, qlonglong Position)
{
    // Only the object path's text is compared with the service's current track id.
    m_service->setPositionFor(TrackId.path(), Position);
}

void MprisPlayerAdaptor::OpenUri(const QString &Uri)
{
    m_service->openUri(Uri);
}
