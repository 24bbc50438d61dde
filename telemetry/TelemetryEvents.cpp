/*
 * Finds driving events in one record: speeding runs from GPS speed, and impacts, braking,
 * acceleration and turns from G-sensor samples. detect collects readable samples, takes each
 * axis's median as the resting acceleration, and flags impact seconds first. It then picks a
 * gravity axis and orients the two horizontal axes against GPS speed changes before flagging the
 * other kinds. Every kind passes through runs, which merges neighbouring flagged seconds, and the
 * final list is sorted by start second, then kind. kindName, toJson and toCsv turn lists of
 * FileEvents into output text.
 */
#include "telemetry/TelemetryEvents.h"

#include "app/Helpers.h"
#include "library/VideoMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Kind = TelemetryEvent::Kind;

// One readable G-sensor second: its number and its first three stored values in order.
struct Sample
{
    int second;
    std::array<double, 3> a;
};

// A median that may reorder its copy.
double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    // For an even count this takes the upper of the two middle values; four values give the
    // element at index 2.
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The stored G-sensor seconds in numeric order, without missing (all-zero)
// or unreadable ones.
QVector<Sample> gsensorSamples(const VideoMessage &record)
{
    QVector<Sample> samples;
    samples.reserve(record.gsensorItems.size());
    for (auto it = record.gsensorItems.cbegin(); it != record.gsensorItems.cend(); ++it) {
        bool ok = false;
        const int second = it.key().toInt(&ok);
        // Keys that are not non-negative integers, and entries with fewer than three values, are
        // skipped; values after the third are ignored.
        if (!ok || second < 0 || it->size() < 3)
            continue;
        Sample s {second, {}};
        bool readable = true;
        for (int axis = 0; axis < 3; ++axis) {
            s.a[size_t(axis)] = it->at(axis).toDouble(&ok);
            readable = readable && ok && std::isfinite(s.a[size_t(axis)]);
        }
        // One unreadable or non-finite axis drops the whole sample; a sample of exactly three
        // zeros counts as missing.
        if (readable && (s.a[0] != 0 || s.a[1] != 0 || s.a[2] != 0))
            samples.append(s);
    }
    // runs merges only neighbours in list order, and the binary search over jolt seconds needs
    // ascending order, so sorting here is required.
    std::sort(samples.begin(), samples.end(),
              [](const Sample &l, const Sample &r) { return l.second < r.second; });
    return samples;
}

// Consecutive flagged seconds (second, magnitude) in order become one event
// each; runs longer than longestRun seconds (when positive) are dropped.
QVector<TelemetryEvent> runs(Kind kind, const QVector<QPair<int, double>> &flagged, int longestRun)
{
    QVector<TelemetryEvent> events;
    for (const auto &f : flagged) {
        // Input must ascend by second: flagged seconds 5, 6, 7, 10 give one event 5–7 and one
        // event 10–10, each with its largest magnitude as peak.
        if (!events.isEmpty() && events.last().endSecond + 1 == f.first) {
            events.last().endSecond = f.first;
            events.last().peak = std::max(events.last().peak, f.second);
        } else {
            events.append({kind, f.first, f.first, f.second});
        }
    }
    if (longestRun > 0) {
        events.erase(std::remove_if(events.begin(), events.end(),
                                    [longestRun](const TelemetryEvent &e) {
                                        // The length counts both ends, so seconds 5 to 7 are 3
                                        // seconds.
                                        return e.endSecond - e.second + 1 > longestRun;
                                    }),
                     events.end());
    }
    return events;
}

// Pearson correlation, 0 when either side does not vary.
double correlation(const QVector<double> &a, const QVector<double> &b)
{
    const int n = a.size();
    if (n < 2)
        return 0;
    double ma = 0, mb = 0;
    for (int i = 0; i < n; ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= n;
    mb /= n;
    double sab = 0, saa = 0, sbb = 0;
    for (int i = 0; i < n; ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    // Near-zero sums of squares mean a flat series; returning 0 avoids dividing by nearly zero.
    return saa > 1e-12 && sbb > 1e-12 ? sab / std::sqrt(saa * sbb) : 0;
}

// A median further than this from 1 g is no gravity: a camera that removes
// it, or noise.
constexpr double gravityTolerance = 0.35;
// An axis that follows the speed this weakly tells nothing about direction.
constexpr double leastCorrelation = 0.3;
// Fewer speed changes than this are no basis for choosing the axis.
constexpr int leastSpeedPairs = 10;

QVector<TelemetryEvent> speeding(const VideoMessage &record, double limit)
{
    // The negated test also turns speeding off for NaN, not only for zero or negative limits.
    if (!(limit > 0))
        return {};
    QVector<QPair<int, double>> flagged;
    for (auto it = record.gpsItems.cbegin(); it != record.gpsItems.cend(); ++it) {
        bool ok = false;
        const int second = it.key().toInt(&ok);
        // Speed text that does not parse reads as 0 and is never flagged; only samples whose
        // status is set count.
        const double knots = it->speed.toDouble();
        if (ok && it->status && knots > limit)
            flagged.append({second, knots});
    }
    // Pairs sort by second first, which gives runs its required ascending order.
    std::sort(flagged.begin(), flagged.end());
    QVector<TelemetryEvent> events;
    for (const TelemetryEvent &e : runs(Kind::Speeding, flagged, 0)) {
        // No length limit is passed to runs; short runs are dropped here instead, so with
        // speedingSeconds at 3 a 2-second run is ignored.
        if (e.endSecond - e.second + 1 >= EventDetector::speedingSeconds)
            events.append(e);
    }
    return events;
}

} // namespace

namespace EventDetector {

QVector<TelemetryEvent> detect(const VideoMessage &record, const EventThresholds &thresholds)
{
    QVector<TelemetryEvent> events = speeding(record, thresholds.speedLimitKnots);
    const QVector<Sample> samples = gsensorSamples(record);
    if (!samples.isEmpty()) {
        // The per-axis medians stand for the car at rest, gravity included, on whichever axes
        // carry it.
        std::array<double, 3> rest {};
        QVector<double> values(samples.size());
        for (int axis = 0; axis < 3; ++axis) {
            for (int i = 0; i < samples.size(); ++i)
                values[i] = samples[i].a[size_t(axis)];
            rest[size_t(axis)] = median(values);
        }

        // Impacts first: a crash's seconds are a crash, not harsh braking.
        QVector<QPair<int, double>> jolts;
        for (const Sample &s : samples) {
            double sum = 0;
            for (int axis = 0; axis < 3; ++axis) {
                const double d = s.a[size_t(axis)] - rest[size_t(axis)];
                sum += d * d;
            }
            // The deviation as a vector: a side blow of 1.5 g changes the length
            // of the whole acceleration by only 0.8 g.
            const double jolt = std::sqrt(sum);
            // The test is strictly greater: with rest (0, 0, 1) and a sample (1.5, 0, 1) the jolt
            // is exactly 1.5 and does not count at the default threshold.
            if (jolt > thresholds.impactG)
                jolts.append({s.second, jolt});
        }
        // Runs longer than impactSeconds are dropped as impacts, but joltSeconds below still holds
        // every jolt second, so those seconds are kept out of the other kinds too.
        events += runs(Kind::Impact, jolts, impactSeconds);
        QVector<int> joltSeconds;
        // jolts follows the sorted samples, so joltSeconds ascends as binary_search needs.
        for (const auto &j : jolts)
            joltSeconds.append(j.first);

        int gravity = -1;
        // Starting at the tolerance means an axis qualifies only within 0.35 of 1 g in magnitude,
        // and <= lets a later axis win a tie. Medians (0.02, -0.98, 0.1) give offsets 0.98, 0.02
        // and 0.9, so axis 1 is gravity.
        double bestOff = gravityTolerance;
        for (int axis = 0; axis < 3; ++axis) {
            const double off = std::fabs(std::fabs(rest[size_t(axis)]) - 1);
            if (off <= bestOff) {
                bestOff = off;
                gravity = axis;
            }
        }
        if (gravity >= 0) {
            // The two remaining axes in index order: gravity 0 gives {1, 2}, 1 gives {0, 2}, 2
            // gives {0, 1}.
            int h[2] = {gravity == 0 ? 1 : 0, gravity == 2 ? 1 : 2};
            const auto isJolt = [&joltSeconds](int second) {
                return std::binary_search(joltSeconds.cbegin(), joltSeconds.cend(), second);
            };
            // Longitudinal acceleration is the change of speed: correlate each
            // horizontal axis with it (centred difference, so either alignment of
            // the GPS second with the sensor's works).
            QVector<double> change, along[2];
            for (const Sample &s : samples) {
                // Both neighbouring GPS seconds must exist with status set; impact seconds are
                // left out so a crash cannot decide the axis.
                const auto before = record.gpsItems.constFind(QString::number(s.second - 1));
                const auto after = record.gpsItems.constFind(QString::number(s.second + 1));
                if (before == record.gpsItems.cend() || after == record.gpsItems.cend()
                    || !before->status || !after->status || isJolt(s.second))
                    continue;
                // The change is in knots across two seconds; only its correlation with the axis is
                // used, so the scale does not matter.
                change.append(after->speed.toDouble() - before->speed.toDouble());
                along[0].append(s.a[size_t(h[0])]);
                along[1].append(s.a[size_t(h[1])]);
            }
            double forward = 1;
            // With fewer than 10 pairs, or a correlation weaker than 0.3, h[0] stays the first
            // horizontal axis and forward stays +1.
            if (change.size() >= leastSpeedPairs) {
                const double r0 = correlation(along[0], change);
                const double r1 = correlation(along[1], change);
                // The stronger axis becomes longitudinal and its sign sets forward: r0 = 0.1 and
                // r1 = -0.6 swap the axes and make forward -1.
                const double r = std::fabs(r1) > std::fabs(r0) ? r1 : r0;
                if (std::fabs(r) >= leastCorrelation) {
                    if (std::fabs(r1) > std::fabs(r0))
                        std::swap(h[0], h[1]);
                    forward = r > 0 ? 1 : -1;
                }
            }

            QVector<QPair<int, double>> braking, acceleration, turns;
            for (const Sample &s : samples) {
                if (isJolt(s.second))
                    continue;
                // Longitudinal deviation keeps its sign, so one axis serves both braking and
                // acceleration; lateral is absolute, so turns either way count.
                const double lon = (s.a[size_t(h[0])] - rest[size_t(h[0])]) * forward;
                const double lat = std::fabs(s.a[size_t(h[1])] - rest[size_t(h[1])]);
                // One second can be both braking or acceleration and a turn; each list becomes its
                // own events.
                if (-lon > thresholds.brakingG)
                    braking.append({s.second, -lon});
                if (lon > thresholds.accelerationG)
                    acceleration.append({s.second, lon});
                if (lat > thresholds.turnG)
                    turns.append({s.second, lat});
            }
            events += runs(Kind::Braking, braking, 0);
            events += runs(Kind::Acceleration, acceleration, 0);
            events += runs(Kind::Turn, turns, 0);
        }
    }
    // stable_sort keeps the insertion order of events sharing both start second and kind.
    std::stable_sort(
        events.begin(), events.end(), [](const TelemetryEvent &l, const TelemetryEvent &r) {
            return l.second < r.second || (l.second == r.second && int(l.kind) < int(r.kind));
        });
    return events;
}

QString kindName(TelemetryEvent::Kind kind)
{
    switch (kind) {
    case TelemetryEvent::Kind::Braking:
        return QStringLiteral("braking");
    case TelemetryEvent::Kind::Acceleration:
        return QStringLiteral("acceleration");
    case TelemetryEvent::Kind::Turn:
        return QStringLiteral("turn");
    case TelemetryEvent::Kind::Impact:
        return QStringLiteral("impact");
    case TelemetryEvent::Kind::Speeding:
        return QStringLiteral("speeding");
    }
    // Reached only for a value outside the listed kinds, which gives an empty name.
    return QString();
}

namespace {

// Three decimals: finer than any sensor these cameras carry.
double rounded(double value)
{
    // std::round rounds halves away from zero: 0.0005 becomes 0.001.
    return std::round(value * 1000) / 1000;
}

} // namespace

QString toJson(const QVector<FileEvents> &files)
{
    QJsonArray all;
    for (const FileEvents &file : files) {
        QJsonArray events;
        for (const TelemetryEvent &e : file.events) {
            events.append(QJsonObject {{QStringLiteral("kind"), kindName(e.kind)},
                                       {QStringLiteral("second"), e.second},
                                       {QStringLiteral("endSecond"), e.endSecond},
                                       {QStringLiteral("peak"), rounded(e.peak)}});
        }
        all.append(
            QJsonObject {{QStringLiteral("file"), file.file}, {QStringLiteral("events"), events}});
    }
    return QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Indented));
}

QString toCsv(const QVector<FileEvents> &files)
{
    QString text = QStringLiteral("file,kind,second,endSecond,peak\n");
    for (const FileEvents &file : files) {
        for (const TelemetryEvent &e : file.events) {
            // Only the file name goes through csvField; kind names and numbers hold no commas.
            text += csvField(file.file) + QLatin1Char(',') + kindName(e.kind) + QLatin1Char(',')
                + QString::number(e.second) + QLatin1Char(',') + QString::number(e.endSecond)
                + QLatin1Char(',') + QString::number(rounded(e.peak), 'f', 3) + QLatin1Char('\n');
        }
    }
    return text;
}

} // namespace EventDetector
