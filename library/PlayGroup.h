#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class DbModel;

// The recording group the player opens for a chosen library entry: the entry
// itself first, then up to `limit` other entries whose file names are the
// other camera channels of the same moment (isSameFileName), in file-name
// order. kelmora-telemetry --groups prints the groups this makes.
namespace PlayGroup {

// candidates: every listed entry by file name (the list's lookup map).
// exists: whether a candidate's file is still on disk.
QList<DbModel *> build(DbModel *selected,
                       const QMap<QString, DbModel *> &candidates,
                       int limit,
                       const std::function<bool(const QString &path)> &exists,
                       bool logMatches = false);

// Fills a trip's group up to `limit` with the recordings of other channels
// that started with the first member (within TripBuilder::maxGapMs, by
// their clip facts): cameras whose names differ in more than one place are
// still played together within a trip. In file-name order after the members.
void addSameMoment(QList<DbModel *> &group,
                   const QMap<QString, DbModel *> &candidates,
                   int limit,
                   const std::function<bool(const QString &path)> &exists);

// Splits recordings into the groups build makes with no channel limit, for
// programs: every path in exactly one group. Paths are taken in sorted order;
// each group is what build gives for the first path not yet in a group, among
// the paths not yet in one, so it starts with that path and the rest follow in
// file-name order. Groups come in the order of their first paths. Of two files
// with one name in different folders, neither is a channel of the other.
QList<QStringList> channelGroups(const QStringList &paths);

} // namespace PlayGroup
