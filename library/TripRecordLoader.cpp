/*
 * Reads the library records of a list of recording paths on a worker thread and hands them back on
 * the owner's thread. load() asks earlier reads to stop, starts a QThread running readRecords with
 * its own connection name, and emits loaded only for the newest request number once that thread
 * has finished. readRecords returns one entry per path, in the same order, with only the path set
 * wherever no stored row is read.
 */
#include "library/TripRecordLoader.h"

#include "library/DbHelper.h"
#include "library/DbManager.h"
#include "telemetry/RecordClock.h"

#include <QDebug>
#include <QFileInfo>
#include <QThread>
#include <memory>

namespace {
QVector<VideoMessage>
readRecords(const QString &databasePath, const QString &connection, const QStringList &paths)
{
    // Filled with path-only entries first, so each early return still gives one record per path,
    // in order.
    QVector<VideoMessage> records;
    for (const QString &path : paths) {
        VideoMessage leg;
        leg.path = path;
        records.append(leg);
    }
    // Opening a missing file would create an empty library.
    if (!QFileInfo(databasePath).isAbsolute() || !QFileInfo::exists(databasePath))
        return records;
    DbHelper helper(databasePath, connection);
    const QString table = DbManager::tableDefinition(DbTableKind::VideoMessage).firstKey();
    if (!helper.isOpen() || !helper.tableNames().contains(table)
        || !helper.createTable(DbManager::tableDefinition(DbTableKind::VideoMessage)))
        return records;
    // Index i pairs paths[i] with records[i]; an interruption leaves the remaining entries
    // path-only.
    for (int i = 0; i < paths.size(); ++i) {
        if (QThread::currentThread()->isInterruptionRequested())
            break;
        VideoMessage stored;
        stored.clear();
        if (!helper.selectVideoMessage(0, {{QStringLiteral("path"), paths[i]}}, {}, stored))
            continue;
        // Records cached before the clock existed get it, as the store gives them.
        if (stored.clockVersion == 0)
            RecordClock::apply(stored);
        if (stored.path.isEmpty())
            stored.path = paths[i];
        records[i] = stored;
    }
    return records;
}
} // namespace

TripRecordLoader::TripRecordLoader(const QString &databasePath, QObject *parent)
    : QObject(parent)
    , m_databasePath(databasePath)
{
    qRegisterMetaType<QVector<VideoMessage>>();
}

TripRecordLoader::~TripRecordLoader() = default;

void TripRecordLoader::load(const QStringList &paths)
{
    // Earlier workers are only asked to stop; each stays in m_reads until its own finished handler
    // erases it.
    for (auto &read : m_reads)
        read.second->requestInterruption();
    const int request = ++m_latest;
    // The worker fills its own list; the owner takes it once the thread ended.
    auto result = std::make_shared<QVector<VideoMessage>>();
    const QString databasePath = m_databasePath;
    // One connection name per loader address and request number, so overlapping workers never
    // share a connection.
    const QString connection
        = QStringLiteral("tripRecords-%1-%2").arg(quintptr(this), 0, 16).arg(request);
    ThreadPtr<QThread> worker(QThread::create([databasePath, connection, paths, result] {
        *result = readRecords(databasePath, connection, paths);
    }));
    // The context object is this, so the handler runs on the owner's thread; the shared result
    // outlives the worker's lambda.
    connect(worker.get(), &QThread::finished, this, [this, request, paths, result] {
        m_reads.erase(request);
        if (request != m_latest) {
            qDebug() << "trip records dropped: another trip was asked for";
            return;
        }
        emit loaded(paths, *result);
    });
    worker->start();
    // Emplaced after start: finished crosses threads queued, so its erase cannot run before this
    // line.
    m_reads.emplace(request, std::move(worker));
}
