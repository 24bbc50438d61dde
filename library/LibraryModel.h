#pragma once

#include "library/DbModel.h"
#include "library/TripBuilder.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

class RecordStore;

// The library as the file list shows it: one row per recording, sorted by
// when it was recorded (its clock once its facts are read, else its file's
// time) then name, either flat or grouped into trips (a trip's row with its
// recordings under it). Answers which recordings play together (the channels
// of one moment) and which comes next or before. Changes arrive as they
// happen: an import's stored batch is inserted where its rows sort, a deleted
// row is removed, facts read later move their row to its time and regroup the
// trips; only a change of sort order or view resets it. Writes go to the
// record store. GUI thread.
class LibraryModel final : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role {
        EntryRole = Qt::UserRole + 1, // DbModel * of a recording's row, not to be changed
        PathRole,
        IsTripRole,
        TripNumberRole, // the trip's position among the trips
        ThumbnailRole, // the thumbnail picture's file
        TimeTextRole, // when it was recorded, local time, marked when not by its clock
        SizeTextRole,
        EventCountRole, // -1 while unknown
        EventToolTipRole,
        TripTitleRole,
        TripFiguresRole,
    };

    explicit LibraryModel(RecordStore *store, QObject *parent = nullptr);
    ~LibraryModel() override;

    // Every row of the store, afresh.
    void reload();
    // Rows an import has just stored, each inserted where it sorts.
    void addRows(const QList<DbModel> &rows);
    // Removes the path's row from the store and the list.
    bool removeEntry(const QString &path);
    void removeAll();
    // A row's recording was read: its trip facts and event count (-1 keeps the count).
    void setFacts(const QString &path, const ClipFacts &facts, int eventCount);
    // How the user wants the recording shown; remembered by the store.
    void setViewChoice(const QString &path, bool panorama);
    // What the player will show: the user's choice, else the rule with the
    // cached record's payload type (0 while it was never read).
    bool showsPanorama(const DbModel &entry) const;

    bool isTripView() const { return m_tripView; }
    void setTripView(bool on);
    bool isDescending() const { return m_descending; }
    void setDescending(bool descending);

    int entryCount() const { return int(m_entries.size()); }
    const DbModel *entry(const QModelIndex &index) const;
    const DbModel *entry(const QString &path) const;
    QModelIndex indexOf(const QString &path) const;
    // Every recording in the order the list shows them, trips' recordings
    // under their trips.
    QVector<const DbModel *> entriesInOrder() const;
    // The recording step rows after (or before) path, wrapping round; empty
    // when path is not listed.
    QString entryAfter(const QString &path, int step) const;
    // The listed recording whose file is url's (canonical, any letter case).
    QString pathMatching(const QString &url) const;
    QList<DbModel> rowsWithoutClipFacts() const;

    int tripCount() const { return m_tripView ? int(m_trips.size()) : 0; }
    const Trip &trip(int number) const;
    // The trip's lead channel's recordings in playing order.
    QStringList tripLeadPaths(int number) const;
    QModelIndex tripIndex(int number) const;
    // The trip a recording belongs to, -1 in the flat view.
    int tripOf(const QString &path) const;

    // The recording group that plays for path: the recording first, then up
    // to limit other channels of the same moment by their names; with
    // sameMoment also channels that started with it by their facts.
    QList<DbModel> group(const QString &path, int limit, bool sameMoment, bool logMatches) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct TripNode
    {
        Trip trip;
        QVector<DbModel *> clips;
        QStringList leadPaths;
        int row = 0;
    };
    using TripList = std::vector<std::unique_ptr<TripNode>>;

    DbModel *find(const QString &path) const;
    QVector<DbModel *> sortedEntries() const;
    TripList groupTrips(const QVector<DbModel *> &sorted) const;
    // Where a row's recording sorts: its clock's start when dated, else its
    // file's modification time, else (file gone) its import stamp.
    enum class TimeSource { Clock, FileTime, ImportTime };
    TimeSource timeSource(const DbModel *entry) const;
    qint64 sortTime(const DbModel *entry) const;
    // The import stamp (local time) in UTC milliseconds, -1 when it is none.
    qint64 stampMs(const QString &stamp) const;
    bool sortsBefore(const DbModel *a, const DbModel *b) const;
    // The flat list's row whose time changed moves where it now sorts.
    void moveToItsPlace(DbModel *entry);
    QString timeText(const DbModel *entry) const;
    void forgetEntry(const DbModel *entry);
    // Moves the list to the order the entries now have by removals, moves
    // and inserts, never a reset.
    void regroup();
    void applyFlat(const QVector<DbModel *> &order);
    void applyTrips(TripList trips);
    // Moves rows under parent one at a time until they have wanted's order
    // (the same rows).
    void moveClips(QVector<DbModel *> &rows,
                   const QVector<DbModel *> &wanted,
                   const QModelIndex &parent);
    void moveTrips(const QVector<TripNode *> &wanted);
    // Lays the rows out afresh, inside a reset.
    void arrange();
    void renumberTrips();
    QModelIndex indexOfEntry(const DbModel *entry) const;
    void notifyEntryChanged(const DbModel *entry);
    void notifyTripTexts();
    QMap<QString, DbModel *> candidatesByName() const;
    QString tripTitle(const Trip &trip) const;
    QString tripFigures(const Trip &trip) const;

    RecordStore *m_store;
    std::vector<std::unique_ptr<DbModel>> m_entries;
    QHash<QString, DbModel *> m_byPath;
    bool m_tripView = false;
    bool m_descending = false;
    QVector<DbModel *> m_flat; // the flat view's rows
    TripList m_trips; // the trip view's rows
    // When rows without a dated clock sort, worked out once: a stat or a
    // local-time conversion per row and sort is slow (on a share, very).
    struct Fallback
    {
        qint64 ms = -1;
        bool fileTime = false; // else the import stamp
    };
    mutable QHash<const DbModel *, Fallback> m_fallbacks;
    mutable QHash<QDate, qint64> m_dayOffsets; // the local zone's, in milliseconds
};
