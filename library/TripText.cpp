/*
 * Turns trip figures into display text: distances in kilometres or miles by the speed-unit
 * setting, durations as clock text, and epoch milliseconds as a local date or time span. Negative
 * or non-finite input gives zero or empty text instead.
 */
#include "library/TripText.h"

#include "app/Helpers.h"
#include "app/SettingChoices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cmath>

namespace TripText {

namespace {
constexpr double kMetresPerMile = 1609.344;

bool isKilometres(int speedUnit)
{
    // Any value other than the km/h choice counts as miles.
    return speedUnit == choiceNumber(SpeedUnit::KilometresPerHour);
}
} // namespace

QString unitWord(int speedUnit)
{
    // The panels' context: one translation for the list and the panels.
    //: unit of distance, after a number: kilometres
    return isKilometres(speedUnit) ? QCoreApplication::translate("TelemetryText", "km")
                                   //: unit of distance, after a number: miles
                                   : QCoreApplication::translate("TelemetryText", "mi");
}

QString distanceText(double metres, int speedUnit)
{
    // NaN, infinite and negative distances show as "0.0".
    if (!std::isfinite(metres) || metres < 0)
        metres = 0;
    // For example, 12345 m gives "12.3 km", or 12345 / 1609.344 = 7.67, shown as "7.7 mi".
    const double value = metres / (isKilometres(speedUnit) ? 1000.0 : kMetresPerMile);
    return QString::number(value, 'f', 1) + QLatin1Char(' ') + unitWord(speedUnit);
}

QString durationText(qint64 ms)
{
    // Negative durations clamp to zero and the part of a second is dropped.
    const qint64 seconds = std::max<qint64>(0, ms) / 1000;
    if (seconds < 3600)
        return formatPlayTime(int(seconds));
    // For example, 3900000 ms is 3900 s: 3900 / 3600 = 1, 3900 / 60 % 60 = 5, 3900 % 60 = 0,
    // giving "1:05:00".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QChar('0'))
        .arg(seconds % 60, 2, 10, QChar('0'));
}

QString localDate(qint64 startMs)
{
    // A negative start means no start is known.
    if (startMs < 0)
        return QString();
    return QDateTime::fromMSecsSinceEpoch(startMs).toLocalTime().toString(
        QStringLiteral("yyyy-MM-dd"));
}

QString localTimeSpan(qint64 startMs, qint64 endMs)
{
    if (startMs < 0)
        return QString();
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(startMs).toLocalTime();
    const QDateTime end = QDateTime::fromMSecsSinceEpoch(endMs).toLocalTime();
    // Seconds only where the minutes alone would read "12:00–12:00".
    const QString minutes = QStringLiteral("HH:mm");
    // For example, 12:00:05 to 12:00:50 both read "12:00", so both are shown with seconds.
    const QString format
        = start.toString(minutes) == end.toString(minutes) ? QStringLiteral("HH:mm:ss") : minutes;
    return start.toString(format) + QChar(0x2013) + end.toString(format);
}

} // namespace TripText
