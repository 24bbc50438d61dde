/*
 * Reads the user's event limits from the settings, runs the detector with them, and turns detected
 * events into jump targets and display text. detect reads the settings again on each call, so a
 * changed limit applies at the next detection, and jumpSecond works on whatever list detect
 * returned.
 */
#include "telemetry/EventTimeline.h"

#include "app/Helpers.h"
#include "app/Settings.h"
#include "telemetry/TelemetryText.h"

#include <QCoreApplication>

namespace EventTimeline {

EventThresholds savedThresholds()
{
    EventThresholds limits;
    limits.brakingG = Settings::brakingLimitG().get();
    limits.accelerationG = Settings::accelerationLimitG().get();
    limits.turnG = Settings::turnLimitG().get();
    limits.impactG = Settings::impactLimitG().get();
    limits.speedLimitKnots = Settings::speedLimitKnots().get();
    return limits;
}

QVector<TelemetryEvent> detect(const VideoMessage &record)
{
    return EventDetector::detect(record, savedThresholds());
}

int jumpSecond(const QVector<TelemetryEvent> &events, int currentSecond, bool forward)
{
    // Stays -1 when no event qualifies; going back, any target beats -1 since targets are never
    // below 0.
    int found = -1;
    for (const TelemetryEvent &event : events) {
        const int target = qMax(0, event.second - LeadSeconds);
        if (forward && target > currentSecond && (found < 0 || target < found))
            found = target;
        // Back compares the event's own second, not its target: with events at 1 and 10, a jump to
        // 8 then back finds only the event at 1, landing on 0.
        if (!forward && event.second < currentSecond && target > found)
            found = target;
    }
    return found;
}

QString kindText(TelemetryEvent::Kind kind)
{
    switch (kind) {
    case TelemetryEvent::Kind::Braking:
        return QCoreApplication::translate("EventTimeline", "Braking");
    case TelemetryEvent::Kind::Acceleration:
        return QCoreApplication::translate("EventTimeline", "Acceleration");
    case TelemetryEvent::Kind::Turn:
        return QCoreApplication::translate("EventTimeline", "Turn");
    case TelemetryEvent::Kind::Impact:
        return QCoreApplication::translate("EventTimeline", "Impact");
    case TelemetryEvent::Kind::Speeding:
        return QCoreApplication::translate("EventTimeline", "Speeding");
    }
    return QString();
}

QString toolTip(const TelemetryEvent &event, int speedUnit)
{
    // A speeding peak is in knots and is converted to the chosen unit; other peaks print in g with
    // two decimals.
    const QString peak = event.kind == TelemetryEvent::Kind::Speeding
        ? QStringLiteral("%1 %2")
              .arg(TelemetryText::knotsToUnit(event.peak, speedUnit))
              .arg(TelemetryText::speedUnitWord(speedUnit))
        : QStringLiteral("%1 g").arg(event.peak, 0, 'f', 2);
    return QCoreApplication::translate("EventTimeline", "%1 at %2, peak %3")
        .arg(kindText(event.kind), formatPlayTime(event.second), peak);
}

} // namespace EventTimeline
