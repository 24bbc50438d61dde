/*
 * Turns the knots, decimal degrees and G-sensor strings of a parsed record into display numbers
 * and texts, and works out the pixel geometry of the speed dial and the G-sensor chart. Every
 * double or 64-bit value that becomes an int goes through clampToInt, so a non-finite value gives
 * 0 and an out-of-range one gives the int limit instead of an undefined cast. The speed functions
 * share unitFactor, so the dial, the panel texts and the distance agree. The chart functions work
 * as a chain: chartScale takes its x range from chartScalePoints, and chartPosition maps the
 * points from gsensorPoints through that scale.
 */
#include "telemetry/TelemetryText.h"

#include "app/SettingChoices.h"
#include "library/TripText.h"

#include <QCoreApplication>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace TelemetryText {

namespace {

bool isKilometres(int speedUnit)
{
    // Only the km/h choice number counts as kilometres; any other number, including an unknown
    // one, means miles.
    return speedUnit == choiceNumber(SpeedUnit::KilometresPerHour);
}

// Hostile records may carry any number: keep casts to int defined.
int clampToInt(double value)
{
    // NaN and the infinities have no int value, so they read as 0.
    if (!std::isfinite(value))
        return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // Both int limits are exact in a double, so after the clamp the cast is always defined: 1e12
    // gives 2147483647.
    return static_cast<int>(std::clamp(value, lo, hi));
}

int clampToInt(qint64 value)
{
    // The 64-bit overload, for chartPosition's products.
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

} // namespace

double unitFactor(int speedUnit)
{
    // Kilometres or statute miles per nautical mile: 10 knots is 18.52 km/h or 11.5 mph.
    return isKilometres(speedUnit) ? 1.852 : 1.15;
}

int knotsToUnit(double knots, int speedUnit)
{
    // std::round rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    return clampToInt(std::round(knots * unitFactor(speedUnit)));
}

int knotsTextToUnit(const QString &knots, int speedUnit)
{
    return knotsToUnit(knots.toDouble(), speedUnit);
}

QString speedText(const QString &knots, int speedUnit)
{
    // Rounded before formatting, so the text has no decimals: "10.000" in km/h gives 18.52, then
    // 19, then "19". With 'g' and 6 digits, a value of a million or more comes out in exponent
    // form.
    const double value = std::round(knots.toDouble() * unitFactor(speedUnit));
    return QString::number(std::isfinite(value) ? value : 0.0, 'g', 6);
}

QString decimalToDMS(double decimalDegree)
{
    if (!std::isfinite(decimalDegree))
        decimalDegree = 0.0;
    // The parts of the magnitude, the sign written once in front: "-33°30'0\"",
    // not "-33°-30'0\"". The text carries no axis, so no hemisphere letter.
    const double magnitude = std::fabs(decimalDegree);
    // Each part is truncated, never rounded. For 22.535389 this gives 22 degrees, then 0.535389 ×
    // 60 = 32.123 minutes, so 32, then 0.123 × 60 = 7.4 seconds, so 7.
    const int degrees = clampToInt(std::trunc(magnitude));
    const double fraction = (magnitude - std::trunc(magnitude)) * 60;
    const int minutes = clampToInt(std::trunc(fraction));
    const int seconds = clampToInt(std::trunc((fraction - std::trunc(fraction)) * 60));
    // The sign is kept only when some printed part is non-zero, so -0.0001 prints as 0°0'0" and
    // not as -0°0'0".
    const bool negative = decimalDegree < 0 && (degrees != 0 || minutes != 0 || seconds != 0);
    return QString("%1%2%3%4'%5\"")
        .arg(negative ? QStringLiteral("-") : QString(), QString::number(degrees),
             QStringLiteral("°"), QString::number(minutes), QString::number(seconds));
}

QString coordinateText(const QString &decimalText, int coordinateFormat)
{
    // Any format other than degrees-minutes-seconds gets the text back unchanged, with no parsing
    // or rounding.
    return coordinateFormat != choiceNumber(CoordinateFormat::DegreesMinutesSeconds)
        ? decimalText
        : decimalToDMS(decimalText.toDouble());
}

double distance(int totalSpeedNum, const QString &averageKnots, int speedUnit)
{
    // Seconds / 3600 gives hours, times the speed in the unit per hour. For example, 1800 s at
    // "20" knots in km/h gives 0.5 × 37.04 = 18.52.
    const double value = totalSpeedNum / 3600.0 * (averageKnots.toDouble() * unitFactor(speedUnit));
    return std::isfinite(value) ? value : 0.0;
}

QString unitWord(int speedUnit)
{
    return TripText::unitWord(speedUnit);
}

QString speedUnitWord(int speedUnit)
{
    //: unit of speed, after a number: kilometres per hour
    return isKilometres(speedUnit) ? QCoreApplication::translate("TelemetryText", "km/h")
                                   //: unit of speed, after a number: miles per hour
                                   : QCoreApplication::translate("TelemetryText", "mph");
}

QString metreWord()
{
    //: unit of distance, after a number: metres (the map's scale bar)
    return QCoreApplication::translate("TelemetryText", "m");
}

QString distanceText(double distance, int decimals, int speedUnit)
{
    // Fixed notation with the given decimals, then a space and the unit word: 18.52 with one
    // decimal gives "18.5 " followed by the word.
    return QString::number(distance, 'f', decimals) + ' ' + unitWord(speedUnit);
}

QString metresText(double metres, int speedUnit)
{
    return TripText::distanceText(metres, speedUnit);
}

DialGeometry dialGeometry(int w, int h)
{
    DialGeometry g;
    const int side = std::min(w, h);
    // The fraction of the radius by which the dial's open bottom rises, about 0.357. It is also
    // used in dialUnitTextHeight.
    const double openBottom = 1 - std::cos(qDegreesToRadians(50.0));
    const int cx = w / 2;
    // Moves the centre below mid-height by a quarter of that rise. For 200 × 200, cy = (200 + 100
    // × 0.357) / 2 = 117.
    const int cy = static_cast<int>((h + (side / 2) * openBottom) * 0.5);
    g.centre = QPoint(cx, cy);

    const int r = side / 2;
    // Steps of 10°, counter-clockwise from the right, because y is subtracted. Skipping 230° to
    // 310° leaves 27 ticks. The long ticks fall on i = 0, 9, 18 and 27, but 270° is in the skipped
    // gap.
    for (int i = 0; i < 36; ++i) {
        const int a = 10 * i;
        if (a > 225 && a < 315)
            continue;
        const int length = i % 9 == 0 ? 12 : 7;
        const double rad = qDegreesToRadians(double(a));
        const double c = std::cos(rad);
        const double s = std::sin(rad);
        // Each tick runs from length pixels inside the rim out to the rim.
        g.ticks.append(QLine(static_cast<int>(cx + c * (r - length)),
                             static_cast<int>(cy - s * (r - length)), static_cast<int>(cx + c * r),
                             static_cast<int>(cy - s * r)));
    }

    const int arcSide = side - 60;
    g.arcRect = QRect(cx - arcSide / 2, cy - arcSide / 2, arcSide, arcSide);
    // max(5, h / 30) / 5 × 40, capped at 45. That is 40 up to h = 150 and 45 from about h = 169
    // on.
    g.valuePixelSize = std::min(static_cast<int>(std::ceil(std::max(5.0, h / 30.0) / 5 * 40)), 45);
    return g;
}

int dialValueSpan16(int speed)
{
    // Negative, so the arc runs clockwise like dialTrackSpan16. At 1.3° per unit, 200 units give
    // 260°, and 100 gives -2080.
    return clampToInt(-speed * 1.3 * 16);
}

double dialUnitTextHeight(const QRect &arcRect)
{
    const double openBottom = 1 - std::cos(qDegreesToRadians(50.0));
    return arcRect.height() - (arcRect.width() / 2) * openBottom * 0.5;
}

GsensorPoints gsensorPoints(const QMap<QString, QStringList> &items)
{
    GsensorPoints points;
    // The index of a value picks its axis list: value 0 goes to x, 1 to y, 2 to z.
    QVector<QPoint> *lists[] = {&points.x, &points.y, &points.z};
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        const int second = it.key().toInt();
        const QStringList &values = it.value();
        // A second with fewer than three values fills only the first axes, and values past the
        // third are ignored. 0.25 g becomes 250.
        for (int i = 0; i < std::min<int>(3, values.size()); ++i)
            lists[i]->append(QPoint(second, clampToInt(values.at(i).toDouble() * 1000)));
    }
    const auto bySecond = [](const QPoint &a, const QPoint &b) { return a.x() < b.x(); };
    for (QVector<QPoint> *list : lists)
        std::stable_sort(list->begin(), list->end(), bySecond);
    return points;
}

QVector<QPoint> chartScalePoints(int sampleCount)
{
    // Zero or a negative count falls back to 60.
    const int n = sampleCount > 0 ? sampleCount : 60;
    return {QPoint(0, -2000), QPoint(10, -1000), QPoint(20, 0), QPoint(30, 1000), QPoint(n, 2000)};
}

ChartScale chartScale(int sampleCount)
{
    const QVector<QPoint> points = chartScalePoints(sampleCount);
    ChartScale scale;
    // maxX becomes max(30, n): 8 samples give 30, and 120 give 120. minX stays 0 because n is
    // always positive.
    scale.minX = scale.maxX = points.first().x();
    for (const QPoint &p : points) {
        scale.minX = std::min(scale.minX, p.x());
        scale.maxX = std::max(scale.maxX, p.x());
    }
    return scale;
}

QPoint chartPosition(const QPoint &sample, const ChartScale &scale, int w, int h)
{
    // 64-bit arithmetic: a hostile second or value must not overflow the product.
    const qint64 x
        = qint64(sample.x() - qint64(scale.minX)) * (w - 40) / (scale.maxX - scale.minX) + 40;
    // minY lands at h - 40 and maxY at 40. Example: h = 280, value 0 gives 240 - 2000 × 200 / 4000
    // = 140. The integer division truncates toward zero.
    const qint64 y
        = (h - 40) - (qint64(sample.y()) - scale.minY) * (h - 80) / (scale.maxY - scale.minY);
    return QPoint(clampToInt(x), clampToInt(y));
}

} // namespace TelemetryText
