#pragma once

#include "library/DbModel.h"
#include "library/VideoMessage.h"

#include <QList>
#include <QObject>
#include <QString>

class DbManager;

// The library's rows and the cached records of their recordings, stored in
// the database: what a row holds, what a read recording leaves behind (its
// record, and the trip facts and event count its row learns from it), and the
// lookup of a recording's record, cached or read from the file. Every write of
// the program to the library goes through here. GUI thread, like the database.
class RecordStore final : public QObject
{
    Q_OBJECT
public:
    // The process's library store unless another is given.
    explicit RecordStore(QObject *parent = nullptr);
    explicit RecordStore(DbManager *database, QObject *parent = nullptr);
    ~RecordStore() override;

    // Every row, in the order stored.
    QList<DbModel> rows() const;
    bool addRow(const DbModel &row);
    // In one transaction: a crash stores all of them or none. Returns how
    // many were stored, and gives them in stored when asked; rows whose file
    // is gone are left out.
    int addRows(const QList<DbModel> &rows, QList<DbModel> *stored = nullptr);
    // The row and the cached record of the path; another folder's file of the
    // same name keeps its own.
    bool removeRow(const QString &path);
    bool removeAll();
    bool setViewChoice(const QString &path, DbModel::ViewChoice choice);

    // The cached record of the path, with its clock; false when none is cached.
    bool cachedRecord(const QString &path, VideoMessage *record) const;
    // The cached record, else the one parsed from the file now.
    VideoMessage find(const DbModel &row) const;
    // The cached record, else (complete false) only the media fields, probed
    // at once: the caller reads the telemetry on a worker, so a large or slow
    // file never stalls it.
    VideoMessage findOrProbe(const DbModel &row, bool *complete) const;

    // Caches a read record (its clock set first) and gives its row the trip
    // facts and event count; record.isSave tells whether it was stored.
    bool saveRecord(VideoMessage &record);
    // The facts of a record already cached, for its row only.
    bool saveFacts(VideoMessage &record);

    DbManager *database() const { return m_database; }

signals:
    // A row learnt the facts of its recording.
    void factsStored(const QString &path, const ClipFacts &facts, int eventCount);

private:
    bool mergeIntoRow(const QString &path, const QJsonObject &fields);

    DbManager *m_database;
};
