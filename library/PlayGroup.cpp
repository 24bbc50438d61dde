/*
 * Works out which recordings play together as channels of one moment. build picks, for a selected
 * recording, the candidates whose names isSameFileName pairs with its name. addSameMoment can then
 * widen that group with recordings of channels not yet present whose dated clips start close to
 * the first member's. channelGroups splits a whole list of paths into such groups: it buckets
 * paths by fileNameNumbers, then groupAll runs build repeatedly over each bucket, taking matched
 * names out as they are used.
 */
#include "library/PlayGroup.h"

#include "app/Helpers.h"
#include "library/DbModel.h"
#include "library/TripBuilder.h"

#include <QDebug>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <vector>

namespace PlayGroup {

QList<DbModel *> build(DbModel *selected,
                       const QMap<QString, DbModel *> &candidates,
                       int limit,
                       const std::function<bool(const QString &)> &exists,
                       bool logMatches)
{
    QList<DbModel *> group;
    if (!selected)
        return group;
    // Candidates come in the map's key order. The limit is tested before each addition, so at most
    // limit others join, and the selected one is added afterwards.
    for (auto it = candidates.cbegin(); it != candidates.cend(); ++it) {
        DbModel *entry = it.value();
        if (group.size() >= limit)
            break;
        // Any candidate with exactly the selected one's name is skipped, including the selected
        // entry itself.
        if (!entry || entry->fileName == selected->fileName)
            continue;
        if (!isSameFileName(selected->fileName, entry->fileName))
            continue;
        // An empty exists function accepts every path.
        if (exists && !exists(entry->path))
            continue;
        if (logMatches) {
            qDebug() << "选中的文件名：" + selected->fileName + "  对比的文件名字："
                    + entry->fileName;
            qDebug() << "比较结果相似";
        }
        group.append(entry);
    }
    // The group is sorted by name and the selected one is then put in front, so it always leads.
    std::sort(group.begin(), group.end(),
              [](const DbModel *a, const DbModel *b) { return a->fileName < b->fileName; });
    group.prepend(selected);
    return group;
}

void addSameMoment(QList<DbModel *> &group,
                   const QMap<QString, DbModel *> &candidates,
                   int limit,
                   const std::function<bool(const QString &)> &exists)
{
    // Only a group whose first member has a dated clip can be widened; any other group is left
    // unchanged.
    if (group.isEmpty() || !group.first()->hasClip || !group.first()->clip.isDated())
        return;
    const qint64 start = group.first()->clip.startMs;
    QStringList channels;
    // Keeps one recording per channel: the channels already present, and each newly added one,
    // block further candidates of the same channel.
    for (const DbModel *member : qAsConst(group))
        channels << ClipFacts::channelOf(member->path);
    QList<DbModel *> added;
    for (DbModel *entry : candidates) {
        if (!entry || !entry->hasClip || !entry->clip.isDated()
            || qAbs(entry->clip.startMs - start) > TripBuilder::maxGapMs)
            continue;
        const QString channel = ClipFacts::channelOf(entry->path);
        if (channels.contains(channel) || (exists && !exists(entry->path)))
            continue;
        channels << channel;
        added.append(entry);
    }
    std::sort(added.begin(), added.end(),
              [](const DbModel *a, const DbModel *b) { return a->fileName < b->fileName; });
    // Unlike in build, limit here counts the whole group. With limit 4 and two members, only the
    // first two added recordings by name are appended.
    while (!added.isEmpty() && group.size() < limit)
        group.append(added.takeFirst());
}

namespace {
// channelGroups for recordings of which any two may be channels of one
// moment, in path order.
void groupAll(std::vector<DbModel> &models, QList<QStringList> &groups)
{
    // build looks candidates up by name, one entry a name: files of one name
    // in other folders wait there, in path order, for their turn.
    QMap<QString, DbModel *> free;
    QMap<QString, QList<DbModel *>> waiting;
    for (DbModel &model : models) {
        if (free.contains(model.fileName))
            waiting[model.fileName].append(&model);
        else
            free.insert(model.fileName, &model);
    }
    for (DbModel &lead : models) {
        // A model leads a group only while it is the free entry for its name; members already
        // taken by an earlier group have been replaced or removed.
        if (free.value(lead.fileName) != &lead)
            continue; // already in a group
        QStringList group;
        // Passing free.size() as the limit lets every free candidate join.
        for (const DbModel *member : build(&lead, free, free.size(), {})) {
            group.append(member->path);
            // Each member's name passes to the next waiting file of that name, in path order, or
            // is removed when none waits, so no file sits in two groups.
            QList<DbModel *> &next = waiting[member->fileName];
            if (next.isEmpty())
                free.remove(member->fileName);
            else
                free.insert(member->fileName, next.takeFirst());
        }
        groups.append(group);
    }
}
} // namespace

QList<QStringList> channelGroups(const QStringList &paths)
{
    QStringList sorted = paths;
    std::sort(sorted.begin(), sorted.end());
    // Duplicate paths are dropped so that a path can land in only one group.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // Only names with the same numbers can pair: a card's thousands of files
    // fall apart into small sets, each searched on its own instead of all
    // against all.
    std::map<QString, std::vector<DbModel>> byNumbers;
    for (const QString &path : qAsConst(sorted)) {
        DbModel model;
        model.path = path;
        model.fileName = QFileInfo(path).fileName();
        byNumbers[fileNameNumbers(path)].push_back(model);
    }
    QList<QStringList> groups;
    for (auto &set : byNumbers)
        groupAll(set.second, groups);
    // Every group has its lead first because build prepends it, so the groups from all buckets are
    // ordered by their leads' paths.
    std::sort(groups.begin(), groups.end(),
              [](const QStringList &a, const QStringList &b) { return a.first() < b.first(); });
    return groups;
}

} // namespace PlayGroup
