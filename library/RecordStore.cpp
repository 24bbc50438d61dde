/*
 * Keeps the library rows (LoadFiles) and cached records (VideoMessage) in the database, both keyed
 * by the path column. rows and the add/remove methods manage rows. cachedRecord, find and
 * findOrProbe return a recording's record, taking it from the cache when present and otherwise
 * parsing or probing the file. saveRecord and saveFacts analyse a record, then merge its clip
 * facts into the row's JSON and announce them through factsStored.
 */
#include "library/RecordStore.h"

#include "app/Helpers.h"
#include "library/ClipFacts.h"
#include "library/DbManager.h"
#include "telemetry/GPSTool.h"
#include "telemetry/RecordAnalysis.h"
#include "telemetry/RecordClock.h"

#include <QDebug>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>

namespace {
const QString PathColumn = QStringLiteral("path");
} // namespace

RecordStore::RecordStore(QObject *parent)
    : RecordStore(DbManager::instance(), parent)
{
}

RecordStore::RecordStore(DbManager *database, QObject *parent)
    : QObject(parent)
    , m_database(database)
{
}

RecordStore::~RecordStore() = default;

QList<DbModel> RecordStore::rows() const
{
    QList<DbModel> rows;
    // The callback fills rows in place; a failed query leaves the list empty.
    m_database->selectDbModels(DbTableKind::LoadFiles, 0, {}, {},
                               [&rows](QList<DbModel *> models, bool ok) {
                                   if (!ok)
                                       return;
                                   rows.reserve(models.size());
                                   for (const DbModel *model : qAsConst(models))
                                       rows.append(*model);
                               });
    return rows;
}

bool RecordStore::addRow(const DbModel &row)
{
    return m_database->insertData(DbTableKind::LoadFiles, row.toDbMap());
}

int RecordStore::addRows(const QList<DbModel> &rows, QList<DbModel> *stored)
{
    QList<DbModel> added;
    // Rows with an empty path or a missing file are skipped without failing the transaction.
    const bool committed = m_database->inTransaction([this, &rows, &added] {
        for (const DbModel &row : rows) {
            qDebug() << "开始循环";
            if (row.path.isEmpty())
                continue;
            qDebug() << "开始打印url";
            qDebug() << "配置数据库数据:" + row.path;
            if (!fileExists(row.path))
                continue;
            qDebug() << "inster DbModel db star";
            if (addRow(row))
                added.append(row);
            qDebug() << "inster DbModel db end";
        }
    });
    // If the transaction fails, nothing is reported as stored: the count is 0 and stored is empty.
    if (!committed)
        added.clear();
    if (stored)
        *stored = added;
    return int(added.size());
}

bool RecordStore::removeRow(const QString &path)
{
    // The result reflects only the row delete; the cached record's delete result is not reported.
    const bool row = m_database->deleteData(DbTableKind::LoadFiles, {{PathColumn, path}});
    m_database->deleteData(DbTableKind::VideoMessage, {{PathColumn, path}});
    return row;
}

bool RecordStore::removeAll()
{
    const bool rows = m_database->deleteAllData(DbTableKind::LoadFiles);
    const bool records = m_database->deleteAllData(DbTableKind::VideoMessage);
    return rows && records;
}

bool RecordStore::setViewChoice(const QString &path, DbModel::ViewChoice choice)
{
    if (choice == DbModel::ViewChoice::Automatic)
        return false; // never stored: the rule decides
    // Stored as a boolean: true for Panorama, false for any other non-automatic choice.
    return mergeIntoRow(path, {{DbModel::ViewChoiceKey, choice == DbModel::ViewChoice::Panorama}});
}

bool RecordStore::cachedRecord(const QString &path, VideoMessage *record) const
{
    bool found = false;
    // By path: cameras restart their numbering, so a file name alone can be
    // another recording's. Every version stored the path in this column.
    m_database->selectVideoMessage(DbTableKind::VideoMessage, 0, {{PathColumn, path}}, {},
                                   [record, &found](VideoMessage &stored, bool ok) {
                                       if (ok) {
                                           *record = stored;
                                           found = true;
                                       }
                                   });
    // Records cached before the clock existed get it now (the clock alone:
    // their facts and events are not asked for here).
    if (found && record->clockVersion == 0)
        RecordClock::apply(*record);
    if (found)
        qDebug() << " 数据库返回成功 ";
    return found;
}

// Falls back to a full parse; the parsed record is returned but not cached here.
VideoMessage RecordStore::find(const DbModel &row) const
{
    VideoMessage record;
    if (cachedRecord(row.path, &record))
        return record;
    qDebug() << "开始解析gps数据";
    GPSTool tool;
    tool.parse(row);
    return tool.record;
}

VideoMessage RecordStore::findOrProbe(const DbModel &row, bool *complete) const
{
    VideoMessage record;
    *complete = cachedRecord(row.path, &record);
    if (*complete)
        return record;
    qDebug() << "开始解析gps数据";
    GPSTool tool;
    tool.probe(row);
    return tool.record;
}

bool RecordStore::saveRecord(VideoMessage &record)
{
    // Analysis runs before storing, so the summary reflects the record as passed in.
    const RecordAnalysis::Summary summary = RecordAnalysis::analyse(record);
    // One cached record per path: the player and the background reader may
    // both read a file that was never played.
    m_database->deleteData(DbTableKind::VideoMessage, {{PathColumn, record.path}});
    record.isSave = m_database->insertData(DbTableKind::VideoMessage, record.toDbMap());
    // When the insert fails, the old cached record is already deleted and the row learns nothing.
    if (!record.isSave)
        return false;
    // The row learns the recording's trip facts, so the list groups trips
    // without reading every cached record.
    if (mergeIntoRow(record.path,
                     {{QLatin1String(ClipFacts::JsonKey), summary.clip.toJson()},
                      {QLatin1String(DbModel::EventCountKey), summary.eventCount}}))
        emit factsStored(record.path, summary.clip, summary.eventCount);
    return true;
}

bool RecordStore::saveFacts(VideoMessage &record)
{
    const RecordAnalysis::Summary summary = RecordAnalysis::analyse(record);
    // The cache stays as it is: only the row learns what it holds.
    if (!mergeIntoRow(record.path, {{QLatin1String(ClipFacts::JsonKey), summary.clip.toJson()}}))
        return false;
    // An eventCount of -1 marks that no event count was merged this time.
    emit factsStored(record.path, summary.clip, -1);
    return true;
}

// Merges fields into the JSON of the row whose path column equals path.
bool RecordStore::mergeIntoRow(const QString &path, const QJsonObject &fields)
{
    return m_database->mergeJsonMessage(DbTableKind::LoadFiles, PathColumn, path, fields);
}
