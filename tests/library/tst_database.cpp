/*
 * Tests the SQLite-backed library store end to end: DbHelper's statement texts, DbManager's
 * inserts, selects, deletes and JSON merges, RecordStore's saves, column upgrades on an old file,
 * and the file left on disk after a child writer is killed or cannot open its database.
 * initTestCase routes every Qt message into g_log, and many checks count log lines, so slots that
 * count first clear g_log. Slots run in declaration order against the one DbManager instance, and
 * freshFolderCreatesFileAndTables expects no database file yet. Peek reads the file through a
 * separate connection, and the two process tests point a child writer at a temporary
 * XDG_DATA_HOME.
 */
#include "app/Helpers.h"
#include "library/DbHelper.h"
#include "library/DbManager.h"
#include "library/DbModel.h"
#include "library/RecordStore.h"
#include "library/VideoMessage.h"
#include "tests/support/TestHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {

// Every Qt message since the last clear, in arrival order; filled by captureLog once initTestCase
// installs it.
QStringList g_log;

// Replaces the default handler, so nothing reaches the console; the message type and context are
// dropped.
void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_log.append(message);
}

// Counts messages that contain line as a substring, not ones equal to it, so a fragment also
// matches longer lines; each message counts at most once however often the fragment occurs in it.
int logCount(const QString &line)
{
    int n = 0;
    for (const QString &message : qAsConst(g_log)) {
        if (message.contains(line))
            ++n;
    }
    return n;
}

// Copies each DbModel the callback receives so the result outlives the callback, and writes ok
// only when okOut is non-null; the callback captures by reference, so the checks assume it runs
// before selectDbModels returns.
QList<DbModel> selectModels(const QMap<QString, QString> &where = {},
                            const QStringList &orderBy = {},
                            bool *okOut = nullptr)
{
    QList<DbModel> copies;
    DbManager::instance()->selectDbModels(DbTableKind::LoadFiles, 0, where, orderBy,
                                          [&](QList<DbModel *> models, bool ok) {
                                              for (DbModel *m : models)
                                                  copies.append(*m);
                                              if (okOut)
                                                  *okOut = ok;
                                          });
    return copies;
}

// Builds a LoadFiles row with fixed time, size and dimensions; an empty path defaults to the name
// under /videos/, e.g. entry("a.mp4") gets /videos/a.mp4.
DbModel entry(const QString &fileName, const QString &path = QString())
{
    DbModel d;
    d.fileName = fileName;
    d.path = path.isEmpty() ? "/videos/" + fileName : path;
    d.time = "20240102030405678";
    d.size = "12.5";
    d.width = "1920";
    d.height = "1080";
    return d;
}

// A second, independent connection to a database file, closed on destruction.
class Peek
{
public:
    // Registers a QSQLITE connection under the fixed name in m_name, so two Peek objects must not
    // overlap; a failed open is not reported, and column then just returns an empty list.
    explicit Peek(const QString &file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", m_name);
        db.setDatabaseName(file);
        db.open();
    }
    // Removing the connection by name closes it; the class keeps no QSqlDatabase copy between
    // calls.
    ~Peek() { QSqlDatabase::removeDatabase(m_name); }
    // Returns the first column of each result row in order; a failed statement gives an empty
    // list, the same as a query with no rows.
    QVariantList column(const QString &sql) const
    {
        QVariantList values;
        QSqlQuery q(QSqlDatabase::database(m_name));
        if (q.exec(sql)) {
            while (q.next())
                values.append(q.value(0));
        }
        return values;
    }

private:
    QString m_name = QStringLiteral("peek");
};

// The store's file under appDataPath(); the process tests build the same location by hand from
// their XDG_DATA_HOME plus the KelmoraPlayer folder.
QString databaseFile()
{
    return QDir(appDataPath()).filePath("KelmoraPlayerFile.db");
}

} // namespace

// Slots share the one DbManager and its file, so a slot that needs known contents deletes its
// tables first instead of relying on what an earlier slot left.
class DatabaseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freshFolderCreatesFileAndTables();
    void statementTexts_data();
    void statementTexts();
    void hostileValuesStoredAsGiven_data();
    void hostileValuesStoredAsGiven();
    void refusedInserts();
    void deleteUsesFirstKeyOnly();
    void videoMessageRows();
    void jsonKeysMergeIntoOnePathsRows();
    void storeGivesRecordsTheClock();
    void columnUpgradesAddMissingColumns();
    void killedWriterLeavesCommittedRows();
    void unopenableFileFailsCleanly();
};

void DatabaseTest::initTestCase()
{
    // Installed before any slot runs, so the log lines of the very first database open are
    // captured.
    qInstallMessageHandler(captureLog);
}

// The first select opens the database: the file appears and the setup log lines each show up
// exactly once.
void DatabaseTest::freshFolderCreatesFileAndTables()
{
    QVERIFY(!QFile::exists(databaseFile()));
    bool ok = false;
    const QList<DbModel> none = selectModels({}, {}, &ok);
    QVERIFY(QFile::exists(databaseFile()));
    QVERIFY(ok); // an empty table is a successful read
    QVERIFY(none.isEmpty());
    // These counts are 1 only because no earlier slot touched the database; moving this slot later
    // would break them.
    QCOMPARE(logCount("数据库文件存储位置："), 1);
    QCOMPARE(logCount("数据库打开成功"), 1);
    QCOMPARE(logCount("开始创建表"), 1);
    QCOMPARE(logCount("开始多个取数据"), 1);
    QCOMPARE(logCount("取数据完成"), 1);

    QVERIFY(RecordStore().addRow(entry("a.mp4")));
    QCOMPARE(logCount("开始创建表"), 1); // LoadFiles exists now
    VideoMessage m;
    m.fileName = "a.mp4";
    RecordStore().saveRecord(m);
    QVERIFY(m.isSave);
    QCOMPARE(logCount("开始创建表"), 2); // first use of VideoMessage
    // Clearing an existing table does not create it again, as the unchanged count shows.
    QVERIFY(DbManager::instance()->deleteAllData(DbTableKind::VideoMessage));
    QCOMPARE(logCount("开始创建表"), 2);

    // Reads the schema as stored through a second connection: columns come in a fixed order and
    // size is TEXT, not a number.
    Peek peek(databaseFile());
    QCOMPARE(peek.column("SELECT name FROM pragma_table_info('LoadFiles')"),
             QVariantList({"ID", "fileName", "time", "path", "size", "jsonMessage"}));
    QCOMPARE(peek.column("SELECT name FROM pragma_table_info('VideoMessage')"),
             QVariantList({"ID", "fileName", "time", "path", "jsonMessage"}));
    QCOMPARE(peek.column("SELECT type FROM pragma_table_info('LoadFiles') WHERE name='size'"),
             QVariantList({"TEXT"}));
    QVERIFY(DbManager::instance()->deleteAllData(DbTableKind::LoadFiles));
    // Two success lines: one for the VideoMessage clear above and one for this LoadFiles clear.
    QVERIFY(logCount("删除全部数据成功") == 2);
    QVERIFY(selectModels().isEmpty());
}

// Each row pairs a statement built by DbHelper with its exact expected text; statementTexts only
// compares the two.
void DatabaseTest::statementTexts_data()
{
    using Where = QMap<QString, QString>;
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("create LoadFiles")
        << DbHelper::createStatement("LoadFiles",
                                     DbManager::tableDefinition(DbTableKind::LoadFiles).first())
        << "CREATE TABLE IF NOT EXISTS LoadFiles (ID INTEGER PRIMARY KEY AUTOINCREMENT,"
           "fileName TEXT,time TEXT,path TEXT,size TEXT,jsonMessage TEXT)";
    QTest::newRow("create VideoMessage")
        << DbHelper::createStatement("VideoMessage",
                                     DbManager::tableDefinition(DbTableKind::VideoMessage).first())
        << "CREATE TABLE IF NOT EXISTS VideoMessage (ID INTEGER PRIMARY KEY AUTOINCREMENT,"
           "fileName TEXT,time TEXT,path TEXT,jsonMessage TEXT)";
    // Columns follow the map's key order, which is sorted, not the order fields were set; ID is
    // absent because the table generates it.
    QTest::newRow("insert, keys sorted")
        << DbHelper::insertStatement("LoadFiles", entry("a.mp4").toDbMap().keys())
        << "INSERT INTO LoadFiles (fileName,jsonMessage,path,size,time) VALUES (?,?,?,?,?)";
    QTest::newRow("delete") << DbHelper::deleteStatement("VideoMessage", "fileName")
                            << "DELETE FROM VideoMessage WHERE fileName=?";
    // With a where-map, both the limit of 5 and the ordering by time are dropped from the text.
    QTest::newRow("where drops limit and order")
        << DbHelper::selectStatement("VideoMessage", 5, Where {{"fileName", "a.mp4"}}, {"time"})
        << "SELECT * FROM VideoMessage WHERE fileName = ?";
    // Conditions follow sorted key order and are joined by AND, with one placeholder per value.
    QTest::newRow("where of two, key order")
        << DbHelper::selectStatement("LoadFiles", 0, Where {{"time", "1"}, {"fileName", "a"}}, {})
        << "SELECT * FROM LoadFiles WHERE fileName = ? AND time = ?";
    QTest::newRow("order, no limit") << DbHelper::selectStatement("LoadFiles", 0, {}, {"time"})
                                     << "SELECT * FROM LoadFiles ORDER BY time";
    QTest::newRow("order and limit")
        << DbHelper::selectStatement("LoadFiles", 3, {}, {"time", "size"})
        << "SELECT * FROM LoadFiles ORDER BY time,size LIMIT 3";
    // A limit of zero or below adds no LIMIT clause.
    QTest::newRow("negative limit")
        << DbHelper::selectStatement("LoadFiles", -1, {}, {}) << "SELECT * FROM LoadFiles";
    // A kind outside the known ones has an empty definition list.
    QTest::newRow("no kind") << QString::number(DbManager::tableDefinition(DbTableKind(7)).size())
                             << "0";
}

void DatabaseTest::statementTexts()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// Names that would break a statement built by pasting text, plus non-ASCII text and format markers
// such as %1, to show each value reaches the table unchanged.
void DatabaseTest::hostileValuesStoredAsGiven_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("apostrophe") << "it's.mp4";
    QTest::newRow("double quotes") << "a \"quoted\" name.mp4";
    QTest::newRow("statement end") << "x'); DROP TABLE LoadFiles; --.mp4";
    QTest::newRow("always true") << "' OR '1'='1";
    QTest::newRow("shell") << "$(touch pwned) `id` & ; |.mp4";
    QTest::newRow("cjk") << "行车记录 前摄像头 ドライブ.mp4";
    QTest::newRow("backslash percent") << "C:\\v\\100% %1 ?.mp4";
}

void DatabaseTest::hostileValuesStoredAsGiven()
{
    QFETCH(QString, fileName);
    DbManager *db = DbManager::instance();
    // Starts from an empty table, so the total of two rows checked below holds whatever earlier
    // data rows left.
    QVERIFY(db->deleteAllData(DbTableKind::LoadFiles));
    QVERIFY(RecordStore().addRow(entry("plain.mp4")));
    DbModel odd = entry(fileName, "/v/" + fileName);
    odd.is3DVideo = true;
    odd.width = fileName; // lands inside the JSON column
    QVERIFY(RecordStore().addRow(odd));

    // Selecting by the odd value returns only that row, so the value was neither split nor taken
    // as part of the statement.
    const QList<DbModel> found = selectModels({{"fileName", fileName}});
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().fileName, fileName);
    QCOMPARE(found.first().path, "/v/" + fileName);
    QCOMPARE(found.first().width, fileName);
    QVERIFY(found.first().is3DVideo);
    QCOMPARE(selectModels().size(), 2);

    // The probe cache keeps the same text inside its JSON.
    VideoMessage message;
    message.fileName = fileName;
    message.path = "/v/" + fileName;
    message.name = fileName;
    RecordStore().saveRecord(message);
    QVERIFY(message.isSave);
    VideoMessage read;
    bool ok = false;
    // The callback gets found as false when no row matches; here it must be true.
    db->selectVideoMessage(DbTableKind::VideoMessage, 0, {{"fileName", fileName}}, {},
                           [&](VideoMessage &m, bool found) {
                               read = m;
                               ok = found;
                           });
    QVERIFY(ok);
    QCOMPARE(read.name, fileName);

    // Deleting by an unrelated value removes nothing, by the value exactly one row.
    QVERIFY(db->deleteData(DbTableKind::LoadFiles, {{"fileName", "' OR '1'='1' --"}}));
    QCOMPARE(selectModels().size(), 2);
    QVERIFY(db->deleteData(DbTableKind::LoadFiles, {{"fileName", fileName}}));
    const QList<DbModel> rest = selectModels();
    QCOMPARE(rest.size(), 1);
    QCOMPARE(rest.first().fileName, QString("plain.mp4"));
    // Removes this data row's probe-cache entry, so the entries of later data rows do not
    // accumulate.
    QVERIFY(db->deleteData(DbTableKind::VideoMessage, {{"fileName", fileName}}));
}

void DatabaseTest::refusedInserts()
{
    DbManager *db = DbManager::instance();
    // Cleared so the isEmpty check sees only what the empty insert logs.
    g_log.clear();
    // An empty map is rejected before any statement is built or logged.
    QVERIFY(!db->insertData(DbTableKind::LoadFiles, {}));
    QVERIFY(g_log.isEmpty()); // no statement, no line

    // One unknown key fails the whole insert, the valid fileName included, with a log line naming
    // the bad column.
    QVERIFY(!db->insertData(DbTableKind::LoadFiles, {{"fileName", "a.mp4"}, {"bogus", "1"}}));
    QCOMPARE(logCount("表LoadFiles字段不存在：bogus"), 1);
    QCOMPARE(logCount("插入失败"), 1);

    // A column name is never taken as SQL, in a where-map or an order-by list.
    bool ok = true;
    // Keys are checked as column names, so this key makes the select report failure instead of
    // widening the match.
    selectModels({{"1=1 OR fileName", "x"}}, {}, &ok);
    QVERIFY(!ok);
    selectModels({}, {"time; DROP TABLE LoadFiles"}, &ok);
    QVERIFY(!ok);
    QVERIFY(!db->deleteData(DbTableKind::LoadFiles, {{"fileName OR 1=1 --", "x"}}));
    QCOMPARE(logCount("删除数据失败"), 1);
    // The table still reads successfully afterwards, so none of the rejected names changed it.
    selectModels({}, {}, &ok);
    QVERIFY(ok);

    // An unknown kind gets its own log line rather than failing inside a statement.
    QVERIFY(!db->insertData(DbTableKind(9), {{"fileName", "a.mp4"}}));
    QCOMPARE(logCount("数据库表不存在"), 1);
}

void DatabaseTest::deleteUsesFirstKeyOnly()
{
    DbManager *db = DbManager::instance();
    QVERIFY(db->deleteAllData(DbTableKind::LoadFiles));
    QVERIFY(RecordStore().addRow(entry("a.mp4", "/one/a.mp4")));
    QVERIFY(RecordStore().addRow(entry("a.mp4", "/two/a.mp4")));
    QVERIFY(RecordStore().addRow(entry("b.mp4")));
    // Cleared so the statement text below is counted for this delete alone.
    g_log.clear();
    // "fileName" sorts before "path": both a.mp4 rows go, whatever the path says.
    QVERIFY(db->deleteData(DbTableKind::LoadFiles, {{"path", "/nowhere"}, {"fileName", "a.mp4"}}));
    QCOMPARE(logCount("DELETE FROM LoadFiles WHERE fileName=?"), 1);
    QCOMPARE(logCount("删除数据成功"), 1);
    const QList<DbModel> rest = selectModels();
    QCOMPARE(rest.size(), 1);
    QCOMPARE(rest.first().fileName, QString("b.mp4"));
    // An empty key map deletes nothing and reports failure.
    QVERIFY(!db->deleteData(DbTableKind::LoadFiles, {}));

    // Ordered reads.
    DbModel late = entry("c.mp4");
    // Earlier than entry's default time; both strings have 17 digits, so text ordering by time
    // matches time ordering and puts this row first.
    late.time = "20240101000000000";
    QVERIFY(RecordStore().addRow(late));
    const QList<DbModel> ordered = selectModels({}, {"time"});
    QCOMPARE(ordered.size(), 2);
    QCOMPARE(ordered.first().fileName, QString("c.mp4"));
}

void DatabaseTest::videoMessageRows()
{
    DbManager *db = DbManager::instance();
    QVERIFY(db->deleteAllData(DbTableKind::VideoMessage));
    const QMap<QString, QString> byName {{"fileName", "track.mp4"}};

    VideoMessage read;
    bool ok = true;
    int calls = 0;
    auto keep = [&](VideoMessage &m, bool found) {
        read = m;
        ok = found;
        ++calls;
    };
    // Cleared so the single-select log lines are counted for this one call.
    g_log.clear();
    db->selectVideoMessage(DbTableKind::VideoMessage, 0, byName, {}, keep);
    // Even with no matching row the callback runs once, with found false.
    QCOMPARE(calls, 1);
    QVERIFY(!ok);
    QCOMPARE(read.aevSpeed, QString()); // a cleared record, not a fresh one
    QCOMPARE(logCount("开始单个取数据"), 1);
    QCOMPARE(logCount("VideoMessage______DB::"), 1);

    VideoMessage first;
    first.fileName = "track.mp4";
    first.path = "/card/track.mp4";
    first.duration = "3600";
    first.durationM = 3600000;
    first.videoCodec = "H264";
    // 3600 samples of each kind make a large JSON payload, so the read-back checks a sizable round
    // trip, not just a few fields.
    for (int i = 0; i < 3600; ++i) {
        GpsItem g;
        g.status = true;
        g.latitude = QString::number(35.0 + i * 1e-5, 'f', 6);
        g.longitude = "139.000000";
        first.gpsItems.insert(QString::number(i), g);
        first.gsensorItems.insert(QString::number(i), {"0.1", "0.2", "0.3"});
    }
    RecordStore().saveRecord(first);
    QVERIFY(first.isSave);
    // The FileSize mode only adds its own log line; the record read is the same.
    db->selectVideoMessage(DbTableKind::VideoMessage, 0, byName, {}, keep,
                           DbManager::SelectLog::FileSize);
    QVERIFY(ok);
    QCOMPARE(logCount("获取出视频文件的文件大小信息"), 1);
    QVERIFY(read.isSave);
    QCOMPARE(read.gpsItems.size(), 3600);
    QCOMPARE(read.gpsItems.value("3599").latitude, first.gpsItems.value("3599").latitude);
    QCOMPARE(read.durationM, qint64(3600000));

    // A second row for the same name, as earlier versions could store: its
    // values win, field by field.
    VideoMessage second;
    second.fileName = "track.mp4";
    second.path = first.path;
    second.duration = "10";
    // One blank sample under key 3599; when the two rows fold together it replaces the first row's
    // sample at that key.
    second.gpsItems.insert("3599", GpsItem());
    // Inserted straight through DbManager, not RecordStore, so the first row stays and two rows
    // share the name.
    QVERIFY(db->insertData(DbTableKind::VideoMessage, second.toDbMap()));
    db->selectVideoMessage(DbTableKind::VideoMessage, 0, byName, {}, keep);
    QVERIFY(ok);
    QCOMPARE(read.duration, QString("10"));
    // second had no codec, yet its empty value still overrides H264: the later row wins even for
    // blank fields.
    QCOMPARE(read.videoCodec, QString());
    QCOMPARE(read.gpsItems.size(), 3600); // samples of both rows fold together
    QCOMPARE(read.gpsItems.value("3599").latitude, QString());

    // Saving now replaces every row of the path: the record read is the saved one.
    RecordStore().saveRecord(second);
    read.clear();
    db->selectVideoMessage(DbTableKind::VideoMessage, 0, byName, {}, keep);
    QVERIFY(ok);
    // Only second's single sample remains, so the 3600-sample row was removed by the save.
    QCOMPARE(read.gpsItems.size(), 1);

    QVERIFY(db->deleteData(DbTableKind::VideoMessage, byName));
    db->selectVideoMessage(DbTableKind::VideoMessage, 0, byName, {}, keep);
    // After the delete no row matches, so the callback reports not found.
    QVERIFY(!ok);
}

void DatabaseTest::storeGivesRecordsTheClock()
{
    DbManager *db = DbManager::instance();
    QVERIFY(db->deleteAllData(DbTableKind::VideoMessage));
    QVERIFY(db->deleteAllData(DbTableKind::LoadFiles));
    // A camera an hour ahead of UTC; the payload's GPS time has no day.
    VideoMessage old;
    old.fileName = "2023_0501_130000_F.MOV";
    old.path = "/cam/" + old.fileName;
    GpsItem sample;
    sample.year = "2023";
    sample.month = "5";
    sample.hour = "12";
    sample.minute = "0";
    sample.second = "0";
    sample.status = true;
    sample.latitude = "22.500000";
    sample.longitude = "114.070000";
    // The expected UTC time below is 12:00 on 1 May 2023: the sample's hour, with a day the sample
    // itself does not carry.
    old.gpsItems.insert("0", sample);
    const QMap<QString, QString> byPath {{"path", old.path}};
    bool found = false;
    VideoMessage read;
    const auto keep = [&](VideoMessage &m, bool ok) {
        read = m;
        found = ok;
    };

    // Cached before the clock existed: the database gives the row as it is,
    // the store with the clock.
    QVERIFY(db->insertData(DbTableKind::VideoMessage, old.toDbMap()));
    db->selectVideoMessage(DbTableKind::VideoMessage, 0, byPath, {}, keep);
    QVERIFY(found);
    QCOMPARE(read.clockVersion, 0);
    QVERIFY(read.gpsItems.value("0").utcTime.isEmpty());
    VideoMessage cached;
    // cachedRecord by path gives clockVersion 1 and a UTC time even though the stored row holds
    // neither.
    QVERIFY(RecordStore().cachedRecord(old.path, &cached));
    QCOMPARE(cached.clockVersion, 1);
    QCOMPARE(cached.gpsItems.value("0").utcTime, QString("2023-05-01T12:00:00Z"));
    // An unknown path makes cachedRecord return false.
    QVERIFY(!RecordStore().cachedRecord("/cam/other.MOV", &cached));

    // Saved through the store, the clock is stored, and the row learns the facts.
    QVERIFY(RecordStore().addRow(entry(old.fileName, old.path)));
    RecordStore store;
    QStringList told;
    // Connected before the save so its emission is caught; told collects the path of each
    // emission, and exactly one is expected.
    connect(&store, &RecordStore::factsStored, this,
            [&told](const QString &path, const ClipFacts &, int) { told << path; });
    VideoMessage fresh = old;
    QVERIFY(store.saveRecord(fresh));
    db->selectVideoMessage(DbTableKind::VideoMessage, 0, byPath, {}, keep);
    QCOMPARE(read.clockVersion, 1);
    QCOMPARE(read.gpsItems.value("0").utcTime, QString("2023-05-01T12:00:00Z"));
    QCOMPARE(told, QStringList({old.path}));
    const QList<DbModel> rows = selectModels(byPath);
    QCOMPARE(rows.size(), 1);
    QVERIFY(rows.first().hasClip);
    // startMs is the UTC sample time, 1 May 2023 12:00 UTC, in milliseconds since the epoch.
    QCOMPARE(rows.first().clip.startMs,
             QDateTime(QDate(2023, 5, 1), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
}

void DatabaseTest::jsonKeysMergeIntoOnePathsRows()
{
    DbManager *db = DbManager::instance();
    QVERIFY(db->deleteAllData(DbTableKind::LoadFiles));
    // One name in two folders; the first row also holds a key of some later version.
    const QString one = "/card/one/it's FILE0001.MP4", two = "/card/two/it's FILE0001.MP4";
    // Both rows share the file name and differ only in folder, so merging by path must change only
    // the first.
    QMap<QString, QString> first = entry("it's FILE0001.MP4", one).toDbMap();
    first["jsonMessage"] = "{\"height\": \"1080\", \"is3DVideo\": true, \"later\": [1, 2], "
                           "\"width\": \"1920\"}";
    QVERIFY(db->insertData(DbTableKind::LoadFiles, first));
    const QMap<QString, QString> second = entry("it's FILE0001.MP4", two).toDbMap();
    QVERIFY(db->insertData(DbTableKind::LoadFiles, second));
    // The JSON of the n-th row stored.
    const auto jsonOf = [](int row) {
        const QVariantList texts
            = Peek(databaseFile()).column("SELECT jsonMessage FROM LoadFiles ORDER BY ID");
        return QJsonDocument::fromJson(texts.value(row).toString().toUtf8()).object();
    };

    // Adds show360 to the first row's JSON; the existing keys, including the unknown later array,
    // are kept as they were.
    QVERIFY(db->mergeJsonMessage(DbTableKind::LoadFiles, "path", one, {{"show360", false}}));
    QJsonObject merged = jsonOf(0);
    QCOMPARE(merged.value("show360"), QJsonValue(false));
    QCOMPARE(merged.value("is3DVideo"), QJsonValue(true));
    QCOMPARE(merged.value("width"), QJsonValue("1920"));
    QCOMPARE(merged.value("later"), QJsonValue(QJsonArray {1, 2}));
    // The second row's JSON is untouched by a merge on the first row's path.
    QCOMPARE(jsonOf(1), QJsonDocument::fromJson(second["jsonMessage"].toUtf8()).object());
    const QList<DbModel> read = selectModels({{"path", one}});
    QCOMPARE(read.size(), 1);
    // show360 false reads back as the Flat view choice.
    QCOMPARE(read.first().viewChoice, DbModel::ViewChoice::Flat);

    // No row of that path, or one whose text is not an object: nothing is written.
    QVERIFY(
        !db->mergeJsonMessage(DbTableKind::LoadFiles, "path", "' OR '1'='1", {{"show360", true}}));
    // The failed merge changed neither row.
    QVERIFY(!jsonOf(1).contains("show360"));
    QCOMPARE(jsonOf(0).value("show360"), QJsonValue(false));
    QMap<QString, QString> garbage = entry("x.mp4").toDbMap();
    garbage["jsonMessage"] = "not json";
    QVERIFY(db->insertData(DbTableKind::LoadFiles, garbage));
    QVERIFY(!db->mergeJsonMessage(DbTableKind::LoadFiles, "path", garbage["path"],
                                  {{"show360", true}}));
    // The unparsable text stays as it was rather than being replaced by a new object.
    QCOMPARE(Peek(databaseFile()).column("SELECT jsonMessage FROM LoadFiles ORDER BY ID").value(2),
             QVariant("not json"));
}

void DatabaseTest::columnUpgradesAddMissingColumns()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("old.db");
    {
        // Builds an old-layout file with two columns and one row through a connection of its own,
        // closed before DbHelper opens the same file.
        QSqlDatabase old = QSqlDatabase::addDatabase("QSQLITE", "old");
        old.setDatabaseName(file);
        QVERIFY(old.open());
        QSqlQuery q(old);
        QVERIFY(q.exec(DbHelper::createStatement("LoadFiles", {"fileName", "time"})));
        QVERIFY(q.exec("INSERT INTO LoadFiles (fileName,time) VALUES ('kept.mp4','1')"));
        old.close();
    }
    // Removed outside the scope, once no QSqlDatabase copy still refers to the connection.
    QSqlDatabase::removeDatabase("old");

    // Each entry names a table and a column, with its type, to add when the table lacks it.
    DbHelper::ColumnUpgrades upgrades;
    upgrades.insert("LoadFiles", {"rating", "TEXT"});
    upgrades.insert("Missing", {"x", "TEXT"}); // no such table: nothing to upgrade
    g_log.clear();
    {
        DbHelper helper(file, "upgrade", upgrades);
        QVERIFY(helper.isOpen());
        // The added column comes last, after ID and the two original columns.
        QCOMPARE(helper.knownColumns("LoadFiles"),
                 QStringList({"ID", "fileName", "time", "rating"}));
        QCOMPARE(logCount("表LoadFiles中新增字段rating"), 1);
        QCOMPARE(logCount("表名：LoadFiles字段列表：ID, fileName, time, rating"), 1);

        // Creating an existing table keeps the old row.
        QVERIFY(helper.createTable({{"LoadFiles", {"fileName", "time", "rating"}}}));
        QVERIFY(helper.inSertDataToTableName({{"fileName", "new.mp4"}, {"rating", "5"}}));
        QList<DbModel *> models;
        // A limit of 0 means no limit; the old row and the new one both come back, the old one
        // first.
        QVERIFY(helper.selectDbModels(0, {}, {}, models));
        QCOMPARE(models.size(), 2);
        QCOMPARE(models.first()->fileName, QString("kept.mp4"));
        // The caller owns the returned pointers and must delete them.
        qDeleteAll(models);
    }
    g_log.clear();
    DbHelper again(file, "upgrade", upgrades);
    // Opening again with the same upgrades adds nothing, since the column now exists.
    QCOMPARE(logCount("中新增字段"), 0); // already there
}

void DatabaseTest::killedWriterLeavesCommittedRows()
{
    QTemporaryDir home;
    QProcess writer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child's data folder is this temporary home, so its database is separate from the file
    // the other slots use.
    env.insert("XDG_DATA_HOME", home.path());
    writer.setProcessEnvironment(env);
    writer.setProcessChannelMode(QProcess::SeparateChannels);
    // Runs the writer built next to this test in insert mode; it prints each index after that row
    // is committed.
    writer.start(QCoreApplication::applicationDirPath() + "/tst_database_writer", {"insert"});
    QVERIFY2(writer.waitForStarted(10000), qPrintable(writer.errorString()));

    int lastCommitted = -1;
    QByteArray pending;
    QElapsedTimer clock;
    clock.start();
    // Reads until at least 150 committed indexes are seen, two minutes pass or the writer exits;
    // each wait lasts at most one second.
    while (lastCommitted < 150 && clock.elapsed() < 120000 && writer.state() == QProcess::Running) {
        writer.waitForReadyRead(1000);
        pending += writer.readAllStandardOutput();
        int end;
        // Only complete lines are parsed; a partial tail stays in pending for the next read.
        while ((end = pending.indexOf('\n')) >= 0) {
            lastCommitted = pending.left(end).toInt();
            pending.remove(0, end + 1);
        }
    }
    QVERIFY2(lastCommitted >= 150, "the writer stopped before 150 rows");
    ::kill(pid_t(writer.processId()), SIGKILL);
    QVERIFY(writer.waitForFinished(10000));
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
    // Lines printed before the kill but not yet read still count as committed.
    pending += writer.readAllStandardOutput();
    for (const QByteArray &line : pending.split('\n')) {
        if (!line.isEmpty())
            lastCommitted = line.toInt();
    }

    Peek peek(home.path() + "/KelmoraPlayer/KelmoraPlayerFile.db");
    // integrity_check returns the single value ok for a sound file.
    QCOMPARE(peek.column("PRAGMA integrity_check"), QVariantList({"ok"}));
    const QVariantList names = peek.column("SELECT fileName FROM LoadFiles ORDER BY ID");
    // Every printed index is stored: indexes 0 to lastCommitted make lastCommitted + 1 rows, e.g.
    // 152 rows when the last print was 151.
    QVERIFY(names.size() >= lastCommitted + 1);
    QVERIFY(names.size() <= lastCommitted + 2); // at most the row being written when killed
    // IDs follow insert order, so the i-th name must be row_i.mp4, with no gap or duplicate.
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(names.at(i).toString(), QString("row_%1.mp4").arg(i));
    const QVariantList paths = peek.column("SELECT path FROM LoadFiles ORDER BY ID");
    // The quotes and non-ASCII text of the last committed path come back unchanged.
    QCOMPARE(paths.at(lastCommitted).toString(),
             QString("/v/it's \"%1\" 行车.mp4").arg(lastCommitted));
    // Each stored VideoMessage JSON parses, so no half-written payload is left.
    for (const QVariant &json : peek.column("SELECT jsonMessage FROM VideoMessage"))
        QVERIFY(!QJsonDocument::fromJson(json.toString().toUtf8()).isNull());
    // A large record follows every index divisible by 5, starting at 0, so indexes 0 to
    // lastCommitted give lastCommitted / 5 + 1 of them, e.g. 31 for a last index of 152.
    QVERIFY(peek.column("SELECT count(*) FROM VideoMessage").value(0).toInt()
            >= lastCommitted / 5 + 1);
}

void DatabaseTest::unopenableFileFailsCleanly()
{
    // The database path is a folder: opening fails, and every operation says so.
    QTemporaryDir home;
    // mkpath also creates the KelmoraPlayer folder the writer expects.
    QVERIFY(QDir(home.path()).mkpath("KelmoraPlayer/KelmoraPlayerFile.db"));
    QProcess writer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.path());
    writer.setProcessEnvironment(env);
    // In this mode the writer runs one select and one insert, prints their results and exits.
    writer.start(QCoreApplication::applicationDirPath() + "/tst_database_writer", {"unopenable"});
    QVERIFY(writer.waitForFinished(30000));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), 0);
    // insert 0 and select 0 mean both failed; rows 0 shows the callback still ran with an empty
    // list rather than leaving the preset -1.
    QCOMPARE(QString::fromUtf8(writer.readAllStandardOutput()).trimmed(),
             QString("insert 0 select 0 rows 0"));
}

KELMORA_TEST_MAIN(QCoreApplication, DatabaseTest)
#include "tst_database.moc"
