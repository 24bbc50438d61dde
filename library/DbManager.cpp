/*
 * Opens the library's SQLite store through a DbHelper and vets the file before using it. A file
 * that fails SQLite's quick check, or whose tables lack the expected columns, is renamed aside
 * together with its journal files, and a fresh file is opened under the same connection name. Each
 * table operation first makes its kind's table current through createTable, then hands the
 * statement to the helper. It logs the outcome and either returns it or passes it once to a
 * callback before returning. selectDbModels deletes its models after the callback, and
 * inTransaction wraps any writes in one transaction on the helper's connection.
 */
#include "library/DbManager.h"

#include "app/Helpers.h"
#include "library/DbModel.h"
#include "library/VideoMessage.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>

// Opens at once, so openState() and movedAsidePath() already report the outcome when construction
// returns.
DbManager::DbManager(const QString &databasePath, const QString &connectionName)
    : m_databasePath(databasePath)
    , m_connectionName(connectionName)
{
    open();
}

// A function-local static, built on the first call only, so every later call gets the same store:
// the file in the app-data folder, under the default connection.
DbManager *DbManager::instance()
{
    // Never destroyed: every row is committed as it is written, so nothing is
    // lost when the process ends with the connection open.
    static DbManager *manager
        = new DbManager(QDir(appDataPath()).filePath(QStringLiteral("KelmoraPlayerFile.db")),
                        QLatin1String(QSqlDatabase::defaultConnection));
    return manager;
}

void DbManager::open()
{
    // A relative path means there is no app-data folder: the working folder
    // is no place for the library.
    const bool placed = QFileInfo(m_databasePath).isAbsolute();
    // An empty path makes DbHelper leave the connection closed, which the check below turns into
    // CannotSave.
    m_helper = std::make_unique<DbHelper>(placed ? m_databasePath : QString(), m_connectionName);
    if (m_helper->isOpen()) {
        // Only an opened file is vetted; a closed one goes straight to the CannotSave check.
        const QString damage = damageOf(*m_helper);
        if (!damage.isEmpty()) {
            // The connection must be gone before the file is renamed and a
            // new one takes the same name.
            m_helper.reset();
            const bool moved = moveAside(damage);
            // Same path and connection name as before. After a successful move this creates a
            // fresh, empty library; after a failed move it reopens the damaged file, which is
            // closed again at once.
            m_helper = std::make_unique<DbHelper>(m_databasePath, m_connectionName);
            if (!moved)
                m_helper->close(); // never write into a file that is not a sound library
        }
    }
    // Checked after any move, so CannotSave replaces MovedAside when the fresh file or its folder
    // is not writable.
    if (!m_helper->isOpen() || !canWrite()) {
        m_openState = OpenState::CannotSave;
        qWarning().noquote() << "library database cannot be saved:" << m_databasePath;
    }
}

QString DbManager::damageOf(DbHelper &helper)
{
    // The quick check runs first; tables are compared only in a sound file. A table of ours must
    // hold every defined column, and extra columns pass. A missing table passes, since createTable
    // adds it later. For example, LoadFiles without size gives "table LoadFiles has no column
    // size".
    const QString integrity = helper.integrityProblem();
    if (!integrity.isEmpty())
        return integrity;
    const QStringList tables = helper.tableNames();
    bool hasOurs = false;
    for (DbTableKind kind : {DbTableKind::LoadFiles, DbTableKind::VideoMessage}) {
        const DbHelper::TableDefinition definition = tableDefinition(kind);
        const QString table = definition.firstKey();
        if (!tables.contains(table))
            continue;
        hasOurs = true;
        const QStringList known = helper.knownColumns(table);
        for (const QString &column : definition.first()) {
            if (!known.contains(column))
                return QStringLiteral("table %1 has no column %2").arg(table, column);
        }
    }
    // Names starting with sqlite_ are SQLite's own. A file with no tables, or only those, passes
    // as a new library; one with other tables but none of ours is rejected.
    bool hasForeign = false;
    for (const QString &table : tables)
        hasForeign = hasForeign || !table.startsWith(QLatin1String("sqlite_"));
    if (hasForeign && !hasOurs)
        return QStringLiteral("no library tables, only: %1").arg(tables.join(QStringLiteral(", ")));
    return QString();
}

bool DbManager::moveAside(const QString &reason)
{
    // QDateTime::toString would write the user's digits (Arabic-Indic, say) into the name.
    const QString stamp
        = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyyMMddhhmmss"));
    QString target = m_databasePath + QStringLiteral(".damaged-") + stamp;
    // A second damaged file within the same second gets -1, -2 and so on appended, until the name
    // is free.
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = m_databasePath + QStringLiteral(".damaged-") + stamp + QLatin1Char('-')
            + QString::number(n);
    // On failure nothing moves and the state stays as it was; open() then closes the reopened
    // file.
    if (!QFile::rename(m_databasePath, target)) {
        qWarning().noquote() << "library database damaged:" << reason
                             << "- could not be moved aside, left as it is:" << m_databasePath;
        return false;
    }
    // A journal left beside the old file belongs to it, not to the fresh library.
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        // Renaming the journal files is best-effort: the result of each rename is not checked.
        if (QFileInfo::exists(m_databasePath + QLatin1String(suffix)))
            QFile::rename(m_databasePath + QLatin1String(suffix), target + QLatin1String(suffix));
    }
    m_movedAsidePath = target;
    m_openState = OpenState::MovedAside;
    qWarning().noquote() << "library database damaged:" << reason << "- moved to" << target
                         << "and a new library started";
    return true;
}

bool DbManager::canWrite() const
{
    const QFileInfo file(m_databasePath);
    // Both the file and its folder must be writable, because SQLite creates its journal files
    // beside the database.
    return file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

DbHelper::TableDefinition DbManager::tableDefinition(DbTableKind kind)
{
    // Holds one entry: its key is the table name and its value the column list, which damageOf
    // also uses as the columns a stored table must have.
    DbHelper::TableDefinition definition;
    switch (kind) {
    case DbTableKind::LoadFiles:
        definition.insert(QStringLiteral("LoadFiles"),
                          {QStringLiteral("fileName"), QStringLiteral("time"),
                           QStringLiteral("path"), QStringLiteral("size"),
                           QStringLiteral("jsonMessage")});
        break;
    case DbTableKind::VideoMessage:
        definition.insert(QStringLiteral("VideoMessage"),
                          {QStringLiteral("fileName"), QStringLiteral("time"),
                           QStringLiteral("path"), QStringLiteral("jsonMessage")});
        break;
    }
    return definition;
}

bool DbManager::insertData(DbTableKind kind, const QMap<QString, QString> &map)
{
    // An empty map never reaches the database.
    if (map.isEmpty())
        return false;
    bool ok = false;
    // createTable also makes this kind's table the helper's current one, which the insert then
    // writes to; every operation below calls it first for that reason.
    if (!m_helper->createTable(tableDefinition(kind)))
        qDebug() << "数据库表不存在";
    else
        ok = m_helper->inSertDataToTableName(map);
    if (!ok)
        qDebug() << "插入失败";
    return ok;
}

bool DbManager::deleteData(DbTableKind kind, const QMap<QString, QString> &where)
{
    // Short-circuits: an empty where map deletes nothing and never touches a table.
    const bool ok = !where.isEmpty() && m_helper->createTable(tableDefinition(kind))
        && m_helper->deleteDataWhere(where);
    qDebug() << (ok ? "删除数据成功" : "删除数据失败");
    return ok;
}

bool DbManager::mergeJsonMessage(DbTableKind kind,
                                 const QString &column,
                                 const QString &value,
                                 const QJsonObject &fields)
{
    const bool ok = m_helper->createTable(tableDefinition(kind))
        && m_helper->mergeIntoJsonMessage(column, value, fields);
    qDebug() << (ok ? "更新数据成功" : "更新数据失败");
    return ok;
}

bool DbManager::deleteAllData(DbTableKind kind)
{
    const bool ok = m_helper->createTable(tableDefinition(kind)) && m_helper->deleteAll();
    qDebug() << (ok ? "删除全部数据成功" : "删除全部数据失败");
    return ok;
}

void DbManager::selectVideoMessage(DbTableKind kind,
                                   int limit,
                                   const QMap<QString, QString> &where,
                                   const QStringList &orderBy,
                                   const VideoMessageCallback &callback,
                                   SelectLog log)
{
    // log only chooses which log lines are written; the query is the same either way.
    const bool single = log == SelectLog::Single;
    qDebug() << (single ? "开始单个取数据" : "获取出视频文件的文件大小信息");
    if (!m_helper->createTable(tableDefinition(kind))) {
        qDebug() << (single ? "取出数据失败" : "获取出视频文件的文件大小信息失败");
        // The callback still runs once, with an empty record and false.
        VideoMessage empty;
        if (callback)
            callback(empty, false);
        return;
    }
    VideoMessage record;
    qDebug() << "VideoMessage______DB::" << static_cast<const void *>(&record);
    // Cleared so that the helper folds the matching rows into an empty record.
    record.clear();
    const bool ok = m_helper->selectVideoMessage(limit, where, orderBy, record);
    if (callback)
        callback(record, ok);
}

void DbManager::selectDbModels(DbTableKind kind,
                               int limit,
                               const QMap<QString, QString> &where,
                               const QStringList &orderBy,
                               const DbModelsCallback &callback)
{
    qDebug() << "开始多个取数据";
    // The models are owned here and deleted right after the callback, so a callback must copy what
    // it keeps. It also runs when the table could not be made, then with an empty list and false.
    QList<DbModel *> models;
    bool ok = false;
    if (!m_helper->createTable(tableDefinition(kind))) {
        qDebug() << "取出数据失败";
    } else {
        ok = m_helper->selectDbModels(limit, where, orderBy, models);
        qDebug() << "取数据完成";
    }
    if (callback)
        callback(models, ok);
    qDeleteAll(models);
}

bool DbManager::inTransaction(const std::function<void()> &work)
{
    // Never reopen here a store found unusable and left closed.
    QSqlDatabase &db = m_helper->database();
    // When the store is closed or no transaction begins, work still runs without one and the
    // result is true. Only a failed commit returns false, after rolling back.
    const bool began = db.isOpen() && db.transaction();
    work();
    if (began && !db.commit()) {
        qWarning() << "transaction not stored:" << db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}
