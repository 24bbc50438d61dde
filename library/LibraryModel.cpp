/*
 * Keeps the library's recordings as a Qt item model, either as one flat list or as trips with
 * their recordings as children, owning every row in m_entries and finding them by path through
 * m_byPath. Rows sort by a time taken from the recording's own clock when it is dated, else the
 * file's modification time, else the import stamp; the last two are cached per row address in
 * m_fallbacks. Whole changes (loading, view or direction switch) rebuild inside a model reset,
 * while regroup computes the new order and reaches it by removals, single-row moves and inserts,
 * so views keep their selection and folding. Every trip header is a top-level index with no
 * internal pointer, and every recording in a trip points at its TripNode, whose row field
 * renumberTrips must keep current before views are told.
 */
#include "library/LibraryModel.h"

#include "app/AppManager.h"
#include "app/Helpers.h"
#include "library/PlayGroup.h"
#include "library/RecordStore.h"
#include "library/TripText.h"
#include "library/VideoMessage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {
// A plain function so it can be handed to PlayGroup as the file check.
bool pathExists(const QString &path)
{
    return fileExists(path);
}

// Old rows that are gone from the new list, as runs [first, last] from the
// back, so each removal leaves the rows before it where they were.
template<typename T, typename Keep>
QVector<QPair<int, int>> runsToRemove(const QVector<T> &old, const Keep &kept)
{
    // Example: old [a,b,c,d,e] keeping a and d gives (4,4) then (1,2); removing row 4 first leaves
    // rows 1 and 2 where they were.
    QVector<QPair<int, int>> runs;
    for (int i = old.size() - 1; i >= 0; --i) {
        if (kept(old[i]))
            continue;
        int first = i;
        while (first > 0 && !kept(old[first - 1]))
            --first;
        runs.append({first, i});
        // The loop's --i then lands on first - 1, a kept row or -1, so no row is tested twice.
        i = first;
    }
    return runs;
}

// The single-row moves, as (from, to) of QVector::move, that turn now into
// wanted (the same items in another order): the longest run already in order
// stays, every other row moves once, next to the row it follows.
template<typename T> QVector<QPair<int, int>> movesToOrder(QVector<T> now, const QVector<T> &wanted)
{
    // Items must be unique and every item of now must be in wanted; a missing one would read as
    // target 0.
    QHash<T, int> target;
    for (int i = 0; i < wanted.size(); ++i)
        target.insert(wanted[i], i);
    // A longest increasing run of target positions, found by patience sorting: tails and previous
    // hold rows of now, not targets.
    QVector<int> tails; // the smallest last row of an ordered run of each length
    QVector<int> previous(now.size(), -1);
    for (int k = 0; k < now.size(); ++k) {
        const int t = target.value(now[k]);
        // Compares the target of the row stored in tails with t, so the search finds the first run
        // length whose last target is not below t.
        const auto at = std::lower_bound(tails.cbegin(), tails.cend(), t, [&](int row, int value) {
            return target.value(now[row]) < value;
        });
        const int length = int(at - tails.cbegin());
        if (length > 0)
            previous[k] = tails[length - 1];
        if (length == tails.size())
            tails.append(k);
        else
            tails[length] = k;
    }
    QSet<T> staying;
    // Walks the chain back from the end of the longest run to collect the rows that stay put.
    for (int k = tails.isEmpty() ? -1 : tails.last(); k >= 0; k = previous[k])
        staying.insert(now[k]);
    QVector<QPair<int, int>> moves;
    // Rows are placed in wanted order, each right after its wanted predecessor, which is by then
    // already in place; each move is recorded against now as changed by the moves before it.
    // Example: now [B,A,C], wanted [A,B,C]: A and C stay, B moves from 0 to 1.
    for (int i = 0; i < wanted.size(); ++i) {
        if (staying.contains(wanted[i]))
            continue;
        const int from = now.indexOf(wanted[i]);
        int to = i == 0 ? 0 : now.indexOf(wanted[i - 1]) + 1;
        // Taking the row out first shifts the later rows left by one, so the target drops by one.
        if (from < to)
            --to;
        if (from == to)
            continue;
        now.move(from, to);
        moves.append({from, to});
    }
    return moves;
}

// A file's modification time in UTC milliseconds, -1 when it has none (gone).
// Not through QFileInfo: its local-time conversions cost a row 20 µs.
qint64 fileTimeMs(const QString &path)
{
    namespace fs = std::filesystem;
    // The error_code overload reports a missing file here instead of throwing.
    std::error_code error;
    // The path goes through UTF-8 so names outside the local code page are found.
    const fs::file_time_type modified = fs::last_write_time(fs::u8path(path.toStdString()), error);
    if (error)
        return -1;
    // The file clock's epoch is the library's own: measured against the
    // system clock once, so every file is shifted alike.
    static const auto fromFileClock = std::chrono::system_clock::now().time_since_epoch()
        - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                          fs::file_time_type::clock::now().time_since_epoch());
    // Both the file time and the offset are in system clock units before they are added and cut to
    // milliseconds.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::duration_cast<std::chrono::system_clock::duration>(
                   modified.time_since_epoch())
               + fromFileClock)
        .count();
}

QString localTimeText(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Seventeen digits, the field widths stampMs reads.
const char *const ImportStampFormat = "yyyyMMddhhmmsszzz";
} // namespace

LibraryModel::LibraryModel(RecordStore *store, QObject *parent)
    : QAbstractItemModel(parent)
    , m_store(store)
{
    // Trip figures show distances in the chosen speed unit, so a unit change re-announces every
    // trip header.
    connect(AppManager::instance(), &AppManager::changeSpeedUnitType, this,
            &LibraryModel::notifyTripTexts);
}

LibraryModel::~LibraryModel() = default;

// Loading and changes ---------------------------------------------------------

void LibraryModel::reload()
{
    // Reads every stored row and rebuilds all lookups; the fallback times go too, as every row
    // gets a new address.
    const QList<DbModel> rows = m_store->rows();
    qDebug() << "add files number:" << rows.size();
    beginResetModel();
    m_flat.clear();
    m_trips.clear();
    m_entries.clear();
    m_byPath.clear();
    m_fallbacks.clear();
    m_entries.reserve(size_t(rows.size()));
    for (const DbModel &row : rows) {
        m_entries.push_back(std::make_unique<DbModel>(row));
        // QHash::insert replaces, so of two rows with one path the later one is found by path.
        m_byPath.insert(row.path, m_entries.back().get());
    }
    // Filled between beginResetModel and endResetModel, so views read nothing half built.
    arrange();
    endResetModel();
}

void LibraryModel::addRows(const QList<DbModel> &rows)
{
    if (rows.isEmpty())
        return;
    // New rows only enter the model's lists through regroup, which announces them as inserts where
    // they sort.
    for (const DbModel &row : rows) {
        m_entries.push_back(std::make_unique<DbModel>(row));
        m_byPath.insert(row.path, m_entries.back().get());
    }
    regroup();
}

bool LibraryModel::removeEntry(const QString &path)
{
    // The row found by path is the one removed; any other row of the same path stays in the model.
    DbModel *gone = find(path);
    if (!gone)
        return false;
    // By path: another folder's file of the same name stays, with its record.
    m_store->removeRow(path);
    m_byPath.remove(path);
    // Another row of the same path (a library of an earlier version may hold
    // two) takes its place in the lookup.
    std::unique_ptr<DbModel> kept;
    // Dropped from the cache before its memory can be freed and its address reused.
    forgetEntry(gone);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->get() == gone) {
            // Held until the function returns, so the row is still alive while regroup announces
            // its removal and views read it.
            kept = std::move(*it);
            m_entries.erase(it);
            break;
        }
    }
    // Re-points the lookup at a remaining row of the same path, if any.
    for (const auto &entry : m_entries) {
        if (entry->path == path)
            m_byPath.insert(path, entry.get());
    }
    regroup();
    return true;
}

void LibraryModel::removeAll()
{
    // The store is emptied first, then the model resets with no rows.
    m_store->removeAll();
    beginResetModel();
    m_flat.clear();
    m_trips.clear();
    m_byPath.clear();
    m_entries.clear();
    m_fallbacks.clear();
    endResetModel();
}

void LibraryModel::setFacts(const QString &path, const ClipFacts &facts, int eventCount)
{
    bool changed = false;
    QVector<DbModel *> moved;
    // Every row of the path gets the facts, duplicates included.
    for (const auto &entry : m_entries) {
        if (entry->path != path)
            continue;
        // The sort time before the facts arrive, to tell whether the row must move.
        const qint64 before = sortTime(entry.get());
        entry->clip = facts;
        entry->hasClip = true;
        // A negative eventCount keeps the count the row had.
        if (eventCount >= 0)
            entry->eventCount = eventCount;
        changed = true;
        if (sortTime(entry.get()) != before)
            moved.append(entry.get());
        notifyEntryChanged(entry.get());
    }
    // A recording with a time moves to it and joins its trip. The filler
    // brings a library's facts one row at a time: one row of the flat list
    // is placed without sorting them all.
    if (!m_tripView && moved.size() == 1)
        moveToItsPlace(moved.first());
    else if (!moved.isEmpty() || (changed && m_tripView))
        regroup();
}

void LibraryModel::setViewChoice(const QString &path, bool panorama)
{
    const DbModel::ViewChoice choice
        = panorama ? DbModel::ViewChoice::Panorama : DbModel::ViewChoice::Flat;
    // Saved in the store and set on every row of the path, so duplicates agree.
    m_store->setViewChoice(path, choice);
    for (const auto &entry : m_entries) {
        if (entry->path == path)
            entry->viewChoice = choice;
    }
}

bool LibraryModel::showsPanorama(const DbModel &entry) const
{
    // The cached record's filesType is only read for an automatic choice; otherwise 0 is passed.
    int filesType = 0;
    VideoMessage record;
    if (entry.viewChoice == DbModel::ViewChoice::Automatic
        && m_store->cachedRecord(entry.path, &record))
        filesType = record.filesType;
    return entry.showsPanorama(filesType);
}

void LibraryModel::setTripView(bool on)
{
    if (m_tripView == on)
        return;
    // The top level switches between recordings and trips, so nothing can be moved in place: views
    // reset.
    beginResetModel();
    m_tripView = on;
    arrange();
    endResetModel();
}

void LibraryModel::setDescending(bool descending)
{
    if (m_descending == descending)
        return;
    m_descending = descending;
    qDebug() << (descending ? "降序" : "升序");
    // Reversing the order moves nearly every row, so one reset replaces the moves.
    beginResetModel();
    arrange();
    endResetModel();
}

// Order and trips --------------------------------------------------------------

DbModel *LibraryModel::find(const QString &path) const
{
    // Null for an unknown path.
    return m_byPath.value(path, nullptr);
}

QVector<DbModel *> LibraryModel::sortedEntries() const
{
    QVector<DbModel *> sorted;
    sorted.reserve(int(m_entries.size()));
    for (const auto &entry : m_entries)
        sorted.append(entry.get());
    // Stable, so rows equal in time and name keep the order they have in m_entries.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](const DbModel *a, const DbModel *b) { return sortsBefore(a, b); });
    return sorted;
}

bool LibraryModel::sortsBefore(const DbModel *a, const DbModel *b) const
{
    // Direction flips the time order only; equal times order by file name ascending in both
    // directions, e.g. a.mp4 before b.mp4.
    const qint64 at = sortTime(a), bt = sortTime(b);
    if (at != bt)
        return m_descending ? at > bt : at < bt;
    return a->fileName < b->fileName;
}

void LibraryModel::moveToItsPlace(DbModel *entry)
{
    // Not in the flat list, for instance in the trip view: nothing to move.
    const int from = m_flat.indexOf(entry);
    if (from < 0)
        return;
    // The other rows are still in order: the row goes where it sorts among them.
    QVector<DbModel *> others = m_flat;
    others.remove(from);
    // upper_bound places the row after others that sort equal to it.
    const int to = int(
        std::upper_bound(others.cbegin(), others.cend(), entry,
                         [this](const DbModel *a, const DbModel *b) { return sortsBefore(a, b); })
        - others.cbegin());
    if (to == from)
        return;
    // Moving down, Qt's destination counts rows before the removal, so a move from 1 to 3 is
    // announced with destination 4.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    m_flat.move(from, to);
    endMoveRows();
}

LibraryModel::TimeSource LibraryModel::timeSource(const DbModel *entry) const
{
    // A dated clock wins and is never cached.
    if (entry->hasClip && entry->clip.isDated())
        return TimeSource::Clock;
    // Once cached, a row's fallback time is not read again from the disk while that row lives.
    auto known = m_fallbacks.constFind(entry);
    if (known == m_fallbacks.cend()) {
        Fallback fallback;
        fallback.ms = fileTimeMs(entry->path);
        fallback.fileTime = fallback.ms >= 0;
        // A missing file falls back to the import stamp; an unreadable stamp gives -1.
        if (!fallback.fileTime) {
            fallback.ms = stampMs(entry->time);
        }
        known = m_fallbacks.insert(entry, fallback);
    }
    return known->fileTime ? TimeSource::FileTime : TimeSource::ImportTime;
}

qint64 LibraryModel::stampMs(const QString &stamp) const
{
    // Read by hand with each day's zone offset asked once: QDateTime's
    // format parser and local-time conversion cost a thousand rows a second.
    int fields[7] = {};
    // 4+2+2+2+2+2+3 digits: year, month, day, hour, minute, second, millisecond, matching
    // ImportStampFormat.
    const int widths[7] = {4, 2, 2, 2, 2, 2, 3};
    int at = 0;
    for (int f = 0; f < 7; ++f) {
        for (int i = 0; i < widths[f]; ++i, ++at) {
            // A short stamp or a non-digit gives -1.
            if (at >= stamp.size() || !stamp[at].isDigit())
                return -1; // sorts first
            fields[f] = fields[f] * 10 + stamp[at].digitValue();
        }
    }
    const QDate day(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5], fields[6]);
    // Trailing characters or an impossible date or time also give -1.
    if (at != stamp.size() || !day.isValid() || !time.isValid())
        return -1;
    // The local offset at noon is cached per day, so every time on a day whose offset changes uses
    // noon's offset.
    auto offset = m_dayOffsets.constFind(day);
    if (offset == m_dayOffsets.cend())
        offset = m_dayOffsets.insert(
            day, QDateTime(day, QTime(12, 0), Qt::LocalTime).offsetFromUtc() * qint64(1000));
    // The fields are read as if UTC, then the local offset is taken away: at UTC+8, 28,800,000 ms
    // come off.
    return QDateTime(day, time, Qt::UTC).toMSecsSinceEpoch() - *offset;
}

qint64 LibraryModel::sortTime(const DbModel *entry) const
{
    // timeSource runs first and fills the cache, so value() finds the fallback.
    return timeSource(entry) == TimeSource::Clock ? entry->clip.startMs
                                                  : m_fallbacks.value(entry).ms;
}

QString LibraryModel::timeText(const DbModel *entry) const
{
    // The text follows the same source the sort uses, so the shown time matches the row's place.
    switch (timeSource(entry)) {
    case TimeSource::Clock:
        // The clock's start is UTC milliseconds, shown in local time.
        return localTimeText(QDateTime::fromMSecsSinceEpoch(entry->clip.startMs, Qt::UTC));
    case TimeSource::FileTime:
        //: file row: the file's modification time, shown while the recording's own clock is not
        //: known
        return QCoreApplication::translate("CustomListItem", "%1 (file time)")
            .arg(localTimeText(QDateTime::fromMSecsSinceEpoch(m_fallbacks.value(entry).ms)));
    case TimeSource::ImportTime:
        break;
    }
    //: file row: when the file was imported, shown when neither its clock nor the file is there
    return QCoreApplication::translate("CustomListItem", "%1 (import time)")
        .arg(reformatDateTime(entry->time, ImportStampFormat, "yyyy-MM-dd HH:mm:ss"));
}

void LibraryModel::forgetEntry(const DbModel *entry)
{
    // Another row may be given the same address later.
    m_fallbacks.remove(entry);
}

LibraryModel::TripList LibraryModel::groupTrips(const QVector<DbModel *> &sorted) const
{
    // Rows without facts yet count as undated: each its own trip until the
    // filler has read them.
    QVector<ClipFacts> facts;
    facts.reserve(sorted.size());
    for (const DbModel *entry : sorted) {
        // Path and channel are set even without facts, so every row takes part in grouping.
        ClipFacts clip = entry->hasClip ? entry->clip : ClipFacts();
        clip.path = entry->path;
        clip.channel = ClipFacts::channelOf(entry->path);
        facts.append(clip);
    }
    // The trips' clip numbers index facts, and so sorted.
    QVector<Trip> trips = TripBuilder::group(facts);
    // A recording without a clock sits among the drives at its file's time.
    const auto startOf = [this, &sorted](const Trip &trip) {
        // An undated trip is placed by its first recording's sort time.
        return trip.dated() ? trip.startMs : sortTime(sorted[trip.clips.value(0)]);
    };
    // Sorted ascending then reversed, so in descending order equal starts also come out reversed.
    std::stable_sort(trips.begin(), trips.end(),
                     [&startOf](const Trip &a, const Trip &b) { return startOf(a) < startOf(b); });
    if (m_descending)
        std::reverse(trips.begin(), trips.end());
    TripList nodes;
    nodes.reserve(size_t(trips.size()));
    for (const Trip &trip : qAsConst(trips)) {
        auto node = std::make_unique<TripNode>();
        node->trip = trip;
        // Nodes keep row pointers in the trip's clip order.
        for (int index : trip.clips)
            node->clips.append(sorted[index]);
        for (int index : trip.leadClips)
            node->leadPaths.append(sorted[index]->path);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

void LibraryModel::arrange()
{
    // Callers in this file wrap this in a model reset; it announces nothing itself.
    const QVector<DbModel *> sorted = sortedEntries();
    m_flat.clear();
    m_trips.clear();
    if (m_tripView) {
        m_trips = groupTrips(sorted);
        renumberTrips();
    } else {
        m_flat = sorted;
    }
}

void LibraryModel::regroup()
{
    // Computes the wanted order and reaches it with announced removals, moves and inserts instead
    // of a reset.
    const QVector<DbModel *> sorted = sortedEntries();
    if (m_tripView)
        applyTrips(groupTrips(sorted));
    else
        applyFlat(sorted);
}

void LibraryModel::moveClips(QVector<DbModel *> &rows,
                             const QVector<DbModel *> &wanted,
                             const QModelIndex &parent)
{
    // Each move is applied to rows right away, since the next move's rows assume it.
    for (const auto &move : movesToOrder(rows, wanted)) {
        beginMoveRows(parent, move.first, move.first, parent,
                      move.second > move.first ? move.second + 1 : move.second);
        rows.move(move.first, move.second);
        endMoveRows();
    }
}

void LibraryModel::moveTrips(const QVector<TripNode *> &wanted)
{
    QVector<TripNode *> now;
    for (const auto &node : m_trips)
        now.append(node.get());
    // The same single-row moves, applied to the owning vector of nodes.
    for (const auto &move : movesToOrder(now, wanted)) {
        beginMoveRows(QModelIndex(), move.first, move.first, QModelIndex(),
                      move.second > move.first ? move.second + 1 : move.second);
        std::unique_ptr<TripNode> node = std::move(m_trips[size_t(move.first)]);
        m_trips.erase(m_trips.begin() + move.first);
        m_trips.insert(m_trips.begin() + move.second, std::move(node));
        // Before the views hear of it: they ask recordings for their trip's row.
        renumberTrips();
        endMoveRows();
    }
}

void LibraryModel::applyFlat(const QVector<DbModel *> &order)
{
    // Rows no longer wanted go first, from the back, so each run's row numbers are still right.
    const QSet<DbModel *> wanted(order.cbegin(), order.cend());
    for (const auto &run : runsToRemove(m_flat, [&](DbModel *e) { return wanted.contains(e); })) {
        beginRemoveRows(QModelIndex(), run.first, run.second);
        m_flat.remove(run.first, run.second - run.first + 1);
        endRemoveRows();
    }
    // What stayed must keep its order; then the rest only needs inserting.
    const QSet<DbModel *> present(m_flat.cbegin(), m_flat.cend());
    QVector<DbModel *> keptOrder;
    for (DbModel *entry : order) {
        if (present.contains(entry))
            keptOrder.append(entry);
    }
    // A row whose time became known moves to it.
    moveClips(m_flat, keptOrder, QModelIndex());
    // Example: m_flat [A,C], order [A,B,C]: row 1 differs, the run is B alone, inserted at 1.
    for (int row = 0; row < order.size();) {
        if (row < m_flat.size() && m_flat[row] == order[row]) {
            ++row;
            continue;
        }
        int end = row;
        while (end < order.size() && !present.contains(order[end]))
            ++end;
        beginInsertRows(QModelIndex(), row, end - 1);
        // Room is made first, then filled, between the insert signals.
        m_flat.insert(row, end - row, nullptr);
        std::copy(order.cbegin() + row, order.cbegin() + end, m_flat.begin() + row);
        endInsertRows();
        row = end;
    }
}

void LibraryModel::applyTrips(TripList trips)
{
    // A trip is known by its first recording; whatever else changed in it
    // arrives as its rows' removals and inserts.
    QHash<DbModel *, TripNode *> fresh;
    // A trip whose first recording changed counts as a new trip: the old one is removed and the
    // new one inserted.
    for (const auto &node : trips)
        fresh.insert(node->clips.value(0), node.get());
    QVector<TripNode *> old;
    for (const auto &node : m_trips)
        old.append(node.get());
    for (const auto &run :
         runsToRemove(old, [&](TripNode *n) { return fresh.contains(n->clips.value(0)); })) {
        beginRemoveRows(QModelIndex(), run.first, run.second);
        m_trips.erase(m_trips.begin() + run.first, m_trips.begin() + run.second + 1);
        // Before the views hear of it: they ask recordings for their trip's row.
        renumberTrips();
        endRemoveRows();
    }
    // The trips that stay lose the recordings that left them.
    for (const auto &node : m_trips) {
        // Never null here: every trip left over passed the test above.
        const TripNode *next = fresh.value(node->clips.value(0));
        const QSet<DbModel *> wanted(next->clips.cbegin(), next->clips.cend());
        // The header's index is built from node->row, which renumberTrips kept current.
        const QModelIndex parent = createIndex(node->row, 0, nullptr);
        for (const auto &run :
             runsToRemove(node->clips, [&](DbModel *e) { return wanted.contains(e); })) {
            beginRemoveRows(parent, run.first, run.second);
            node->clips.remove(run.first, run.second - run.first + 1);
            endRemoveRows();
        }
    }
    // What stayed takes its new order; then only inserts are left.
    QHash<DbModel *, TripNode *> staying;
    for (const auto &node : m_trips)
        staying.insert(node->clips.value(0), node.get());
    QVector<TripNode *> keptOrder;
    for (const auto &node : trips) {
        if (TripNode *present = staying.value(node->clips.value(0)))
            keptOrder.append(present);
    }
    // Left-over trips take their new order among themselves; new trips come later.
    moveTrips(keptOrder);
    QSet<DbModel *> placed;
    for (const auto &node : m_trips) {
        const TripNode *next = fresh.value(node->clips.value(0));
        QVector<DbModel *> kept;
        const QSet<DbModel *> present(node->clips.cbegin(), node->clips.cend());
        // The recordings a trip keeps, in the order of the new grouping.
        for (DbModel *entry : next->clips) {
            if (present.contains(entry))
                kept.append(entry);
        }
        moveClips(node->clips, kept, createIndex(node->row, 0, nullptr));
    }
    // Each trip is now its new list without the recordings that join it, so only inserts remain.
    for (const auto &node : m_trips) {
        TripNode *next = fresh.value(node->clips.value(0));
        const QModelIndex parent = createIndex(node->row, 0, nullptr);
        const QSet<DbModel *> present(node->clips.cbegin(), node->clips.cend());
        for (int row = 0; row < next->clips.size();) {
            if (row < node->clips.size() && node->clips[row] == next->clips[row]) {
                ++row;
                continue;
            }
            int end = row;
            while (end < next->clips.size() && !present.contains(next->clips[end]))
                ++end;
            beginInsertRows(parent, row, end - 1);
            // Inserted one at a time at their final rows, so the row numbers match the signal.
            for (int i = row; i < end; ++i)
                node->clips.insert(i, next->clips[i]);
            endInsertRows();
            row = end;
        }
        // The header's figures, title and lead paths change in place and are announced for the
        // header row.
        node->trip = next->trip;
        node->leadPaths = next->leadPaths;
        emit dataChanged(parent, parent);
        placed.insert(node->clips.value(0));
    }
    // Left-over trips already sit in new order, so a new trip's place in trips is its final row.
    for (size_t row = 0; row < trips.size();) {
        if (placed.contains(trips[row]->clips.value(0))) {
            ++row;
            continue;
        }
        size_t end = row;
        while (end < trips.size() && !placed.contains(trips[end]->clips.value(0)))
            ++end;
        beginInsertRows(QModelIndex(), int(row), int(end) - 1);
        for (size_t i = row; i < end; ++i)
            m_trips.insert(m_trips.begin() + i, std::move(trips[i]));
        // Before the views hear of it: they ask recordings for their trip's row.
        renumberTrips();
        endInsertRows();
        row = end;
    }
}

void LibraryModel::renumberTrips()
{
    // Keeps each node's row equal to its place, which parent() and header indexes depend on.
    for (size_t row = 0; row < m_trips.size(); ++row)
        m_trips[row]->row = int(row);
}

// Queries ---------------------------------------------------------------------

const DbModel *LibraryModel::entry(const QModelIndex &index) const
{
    // Indexes of another model give no row.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    // A recording in a trip; value() gives null past the trip's last recording.
    if (auto *node = static_cast<TripNode *>(index.internalPointer()))
        return node->clips.value(index.row());
    // In the trip view a top-level index is a trip header, which has no recording.
    return m_tripView ? nullptr : m_flat.value(index.row());
}

const DbModel *LibraryModel::entry(const QString &path) const
{
    return find(path);
}

QModelIndex LibraryModel::indexOf(const QString &path) const
{
    return indexOfEntry(find(path));
}

QModelIndex LibraryModel::indexOfEntry(const DbModel *entry) const
{
    if (!entry)
        return QModelIndex();
    // A linear search of the flat list.
    if (!m_tripView) {
        const int row = m_flat.indexOf(const_cast<DbModel *>(entry));
        return row < 0 ? QModelIndex() : createIndex(row, 0, nullptr);
    }
    // The first trip holding the row gives a child index pointing at that trip.
    for (const auto &node : m_trips) {
        const int row = node->clips.indexOf(const_cast<DbModel *>(entry));
        if (row >= 0)
            return createIndex(row, 0, node.get());
    }
    return QModelIndex();
}

QVector<const DbModel *> LibraryModel::entriesInOrder() const
{
    QVector<const DbModel *> order;
    order.reserve(int(m_entries.size()));
    // Rows in displayed order: the flat list, or each trip's recordings trip by trip.
    if (!m_tripView) {
        for (const DbModel *entry : m_flat)
            order.append(entry);
        return order;
    }
    for (const auto &node : m_trips) {
        for (const DbModel *entry : node->clips)
            order.append(entry);
    }
    return order;
}

QString LibraryModel::entryAfter(const QString &path, int step) const
{
    const QVector<const DbModel *> order = entriesInOrder();
    int at = -1;
    // The first row of the path in displayed order counts.
    for (int i = 0; i < order.size() && at < 0; ++i) {
        if (order[i]->path == path)
            at = i;
    }
    if (at < 0)
        return QString();
    const int count = order.size();
    // Wraps both ways for any step: at 0, step -1 of 5 rows gives ((-1 % 5) + 5) % 5 = 4.
    return order[((at + step) % count + count) % count]->path;
}

QString LibraryModel::pathMatching(const QString &url) const
{
    const QString wanted = QUrl::fromLocalFile(url).toLocalFile();
    for (const DbModel *entry : entriesInOrder()) {
        // A file removed from the disk has no canonical path, but its row is
        // still where it was: the next one plays after it, not nothing.
        const QFileInfo info(entry->path);
        const QString path = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
        // Compared without case; the first match in displayed order wins.
        if (path.compare(wanted, Qt::CaseInsensitive) == 0)
            return entry->path;
    }
    return QString();
}

QList<DbModel> LibraryModel::rowsWithoutClipFacts() const
{
    QList<DbModel> rows;
    // Copies, in displayed order, of the rows whose facts are still to be read.
    for (const DbModel *entry : entriesInOrder()) {
        if (!entry->hasClip)
            rows.append(*entry);
    }
    return rows;
}

const Trip &LibraryModel::trip(int number) const
{
    // A static empty trip answers numbers out of range, so a reference can always be returned.
    static const Trip none;
    return number >= 0 && number < tripCount() ? m_trips[size_t(number)]->trip : none;
}

QStringList LibraryModel::tripLeadPaths(int number) const
{
    return number >= 0 && number < tripCount() ? m_trips[size_t(number)]->leadPaths : QStringList();
}

QModelIndex LibraryModel::tripIndex(int number) const
{
    return number >= 0 && number < tripCount() ? createIndex(number, 0, nullptr) : QModelIndex();
}

int LibraryModel::tripOf(const QString &path) const
{
    const QModelIndex index = indexOf(path);
    // A recording's parent row is its trip number; -1 in the flat view or for an unknown path.
    return m_tripView && index.isValid() ? index.parent().row() : -1;
}

QMap<QString, DbModel *> LibraryModel::candidatesByName() const
{
    // The last listed row of each name stands for it, as the list always mapped them.
    QMap<QString, DbModel *> byName;
    // QMap::insert replaces, so later rows of one name win.
    for (const DbModel *entry : entriesInOrder())
        byName.insert(entry->fileName, const_cast<DbModel *>(entry));
    return byName;
}

QList<DbModel>
LibraryModel::group(const QString &path, int limit, bool sameMoment, bool logMatches) const
{
    DbModel *chosen = find(path);
    QList<DbModel> members;
    if (!chosen)
        return members;
    const QMap<QString, DbModel *> candidates = candidatesByName();
    // The group holds pointers to model rows; members are copies, so callers keep no pointers into
    // the model.
    QList<DbModel *> group = PlayGroup::build(chosen, candidates, limit, pathExists, logMatches);
    if (sameMoment)
        PlayGroup::addSameMoment(group, candidates, limit + 1, pathExists);
    for (const DbModel *member : qAsConst(group))
        members.append(*member);
    return members;
}

// The item model ----------------------------------------------------------------

QModelIndex LibraryModel::index(int row, int column, const QModelIndex &parent) const
{
    // One column only; negative rows have no index.
    if (column != 0 || row < 0)
        return QModelIndex();
    if (!parent.isValid()) {
        // Top-level rows are recordings in the flat view and trip headers in the trip view.
        const int rows = m_tripView ? int(m_trips.size()) : m_flat.size();
        return row < rows ? createIndex(row, 0, nullptr) : QModelIndex();
    }
    // Only trip headers, which carry no pointer, have children.
    if (!m_tripView || parent.internalPointer() || parent.row() >= int(m_trips.size()))
        return QModelIndex();
    TripNode *node = m_trips[size_t(parent.row())].get();
    // The child index carries its trip node, which parent() reads back.
    return row < node->clips.size() ? createIndex(row, 0, node) : QModelIndex();
}

QModelIndex LibraryModel::parent(const QModelIndex &child) const
{
    // A header's null pointer makes it top level; a recording's node gives its header's row.
    auto *node = child.isValid() ? static_cast<TripNode *>(child.internalPointer()) : nullptr;
    return node ? createIndex(node->row, 0, nullptr) : QModelIndex();
}

int LibraryModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_tripView ? int(m_trips.size()) : m_flat.size();
    // Recordings and the flat view's rows have no children.
    if (!m_tripView || parent.internalPointer() || parent.row() >= int(m_trips.size()))
        return 0;
    return m_trips[size_t(parent.row())]->clips.size();
}

int LibraryModel::columnCount(const QModelIndex &) const
{
    return 1;
}

Qt::ItemFlags LibraryModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A trip's row folds and plays; only recordings are ever the chosen row.
    if (!entry(index))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant LibraryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const DbModel *row = entry(index);
    // No recording: either a trip header or an index out of range.
    if (!row) {
        const int number = index.row();
        if (!m_tripView || index.internalPointer() || number >= int(m_trips.size()))
            return QVariant();
        const Trip &trip = m_trips[size_t(number)]->trip;
        switch (role) {
        case Qt::DisplayRole:
        case TripTitleRole:
            return tripTitle(trip);
        case TripFiguresRole:
            return tripFigures(trip);
        case IsTripRole:
            return true;
        case TripNumberRole:
            return number;
        default:
            return QVariant();
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        return row->fileName;
    case EntryRole:
        return QVariant::fromValue(const_cast<DbModel *>(row));
    case PathRole:
        return row->path;
    case IsTripRole:
        return false;
    case TripNumberRole:
        // The trip number in the trip view, -1 in the flat view.
        return index.parent().isValid() ? index.parent().row() : -1;
    case ThumbnailRole:
        return row->thumbnailFile();
    case TimeTextRole:
        return timeText(row);
    case SizeTextRole:
        // The stored size text with the unit appended.
        return row->size + QStringLiteral("MB");
    case EventCountRole:
        return row->eventCount;
    case EventToolTipRole:
        //: tool tip of a file row's badge
        return QCoreApplication::translate("CustomListItem", "Driving events: %1")
            .arg(row->eventCount);
    default:
        return QVariant();
    }
}

void LibraryModel::notifyEntryChanged(const DbModel *entry)
{
    // A row not shown, for instance in an unfolded trip list, emits nothing.
    const QModelIndex index = indexOfEntry(entry);
    if (index.isValid())
        emit dataChanged(index, index);
}

void LibraryModel::notifyTripTexts()
{
    // Only trip headers show these texts; with no headers there is nothing to announce.
    if (!m_tripView || m_trips.empty())
        return;
    // One signal for all headers, limited to the roles whose texts depend on the unit.
    emit dataChanged(createIndex(0, 0, nullptr), createIndex(int(m_trips.size()) - 1, 0, nullptr),
                     {Qt::DisplayRole, TripTitleRole, TripFiguresRole});
}

QString LibraryModel::tripTitle(const Trip &trip) const
{
    // An undated trip has no start or end to show.
    if (!trip.dated())
        return QCoreApplication::translate("TripHeaderRow", "Recording without a date");
    //: trip header: %1 date, %2 start–end time, in the computer's time zone
    return QCoreApplication::translate("TripHeaderRow", "%1  %2 local time")
        .arg(TripText::localDate(trip.startMs), TripText::localTimeSpan(trip.startMs, trip.endMs));
}

QString LibraryModel::tripFigures(const Trip &trip) const
{
    const QString count
        = QCoreApplication::translate("TripHeaderRow", "Files: %1").arg(trip.clips.size());
    // Without a clock a trip has no duration or distance, only its file count.
    if (!trip.dated())
        return count;
    // The unit setting turned into the number TripText takes.
    const int unit = choiceNumber(AppManager::instance()->speedUnitType());
    const QString dot = QStringLiteral("  \u00B7  ");
    return TripText::durationText(trip.durationMs()) + dot
        + TripText::distanceText(trip.metres, unit) + dot + count;
}
