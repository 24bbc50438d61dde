/*
 * Turns one recording's trip figures to and from a compact JSON object and derives a channel key
 * from a file path. toJson writes the start only when it is known and the end points only when
 * there are fixes. fromJson reads the same keys back, takes the path from the caller and derives
 * the channel again from that path.
 */
#include "library/ClipFacts.h"

#include "app/Helpers.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QVector>
#include <algorithm>

QJsonObject ClipFacts::toJson() const
{
    QJsonObject o;
    if (isDated())
        o.insert(QLatin1String("start"), utcText(QDateTime::fromMSecsSinceEpoch(startMs, Qt::UTC)));
    o.insert(QLatin1String("ms"), durationMs);
    o.insert(QLatin1String("metres"), metres);
    o.insert(QLatin1String("maxKnots"), maxKnots);
    o.insert(QLatin1String("movingKnots"), movingKnots);
    o.insert(QLatin1String("movingSamples"), movingSamples);
    o.insert(QLatin1String("fixes"), fixes);
    if (fixes > 0) {
        o.insert(QLatin1String("first"), QJsonArray {firstLat, firstLon});
        o.insert(QLatin1String("last"), QJsonArray {lastLat, lastLon});
    }
    return o;
}

ClipFacts ClipFacts::fromJson(const QString &path, const QJsonObject &o)
{
    ClipFacts facts;
    facts.path = path;
    facts.channel = channelOf(path);
    const QDateTime start = parseUtcText(o.value(QLatin1String("start")).toString());
    facts.startMs = start.isValid() ? start.toMSecsSinceEpoch() : -1;
    // Read as a 64-bit integer and clamped at 0, so a missing, non-numeric or negative "ms" gives
    // a duration of 0.
    facts.durationMs = std::max<qint64>(0, o.value(QLatin1String("ms")).toVariant().toLongLong());
    facts.metres = o.value(QLatin1String("metres")).toDouble();
    facts.maxKnots = o.value(QLatin1String("maxKnots")).toDouble();
    facts.movingKnots = o.value(QLatin1String("movingKnots")).toDouble();
    facts.movingSamples = o.value(QLatin1String("movingSamples")).toInt();
    const QJsonArray first = o.value(QLatin1String("first")).toArray();
    const QJsonArray last = o.value(QLatin1String("last")).toArray();
    // Fixes count only when both end points are arrays of exactly two entries; otherwise the
    // object is read as having no fixes and the four coordinates stay 0.
    facts.fixes
        = first.size() == 2 && last.size() == 2 ? o.value(QLatin1String("fixes")).toInt() : 0;
    if (facts.fixes > 0) {
        facts.firstLat = first.at(0).toDouble();
        facts.firstLon = first.at(1).toDouble();
        facts.lastLat = last.at(0).toDouble();
        facts.lastLon = last.at(1).toDouble();
    }
    return facts;
}

QString ClipFacts::channelOf(const QString &path)
{
    const QFileInfo info(path);
    // By hand rather than with a pattern: compiling one for every file of a
    // long list cost more than the rest of the work.
    const QString name = info.fileName();
    QString kept;
    kept.reserve(name.size());
    // Worked example: "2023_0501_120000_F.MOV" drops the runs 2023, 0501 and 120000 and keeps
    // every underscore and "F.MOV", giving "___f.mov" after lowering, prefixed with the folder and
    // "/".
    for (int i = 0; i < name.size();) {
        int end = i;
        while (end < name.size() && name[end] >= QLatin1Char('0') && name[end] <= QLatin1Char('9'))
            ++end;
        if (end - i >= 2)
            i = end; // a number goes; a single digit ("_2") stays
        else
            kept += name[i++];
    }
    return info.path() + QLatin1Char('/') + kept.toLower();
}
