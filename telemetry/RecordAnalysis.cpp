/*
 * Derives what a library listing keeps of one read record. clipFacts() copies the path, channel,
 * start, duration and distance and summarises the drawable GPS fixes. analyse() first applies
 * RecordClock to a record whose clockVersion is still 0, then adds the number of events
 * EventDetector finds under default thresholds.
 */
#include "telemetry/RecordAnalysis.h"

#include "library/VideoMessage.h"
#include "telemetry/RecordClock.h"
#include "telemetry/TelemetryEvents.h"

#include <QVector>
#include <algorithm>

namespace RecordAnalysis {

ClipFacts clipFacts(const VideoMessage &record)
{
    ClipFacts facts;
    facts.path = record.path;
    facts.channel = ClipFacts::channelOf(record.path);
    const QDateTime start = RecordClock::startUtc(record);
    // -1 marks a record with no known start.
    facts.startMs = start.isValid() ? start.toMSecsSinceEpoch() : -1;
    // A negative duration is clamped to 0.
    facts.durationMs = std::max<qint64>(0, record.durationM);
    facts.metres = record.trackMetres;

    QVector<QPair<int, const GpsItem *>> fixes;
    for (auto it = record.gpsItems.cbegin(); it != record.gpsItems.cend(); ++it) {
        if (it->isDrawable())
            fixes.append({it.key().toInt(), &it.value()});
    }
    // Keys are converted with toInt and sorted numerically, so first and last are the earliest and
    // latest seconds.
    std::sort(fixes.begin(), fixes.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    facts.fixes = fixes.size();
    for (const auto &fix : qAsConst(fixes)) {
        const double knots = fix.second->speed.toDouble();
        facts.maxKnots = std::max(facts.maxKnots, knots);
        // Only fixes at or above the threshold feed the moving sum and count.
        if (knots >= ClipFacts::movingThresholdKnots) {
            facts.movingKnots += knots;
            ++facts.movingSamples;
        }
    }
    if (!fixes.isEmpty()) {
        facts.firstLat = fixes.first().second->latitude.toDouble();
        facts.firstLon = fixes.first().second->longitude.toDouble();
        facts.lastLat = fixes.last().second->latitude.toDouble();
        facts.lastLon = fixes.last().second->longitude.toDouble();
    }
    return facts;
}

Summary analyse(VideoMessage &record)
{
    // RecordClock::apply sets clockVersion to 1, so a record is clocked only once.
    if (record.clockVersion == 0)
        RecordClock::apply(record);
    Summary summary;
    summary.clip = clipFacts(record);
    summary.eventCount = EventDetector::detect(record, EventThresholds()).size();
    return summary;
}

} // namespace RecordAnalysis
