// The player in a hostile environment: a damaged library file, an app-data
// folder that cannot be written, no ffmpeg on the PATH and no network. Each
// start of the player is a separate process (tst_hostile_env_start), since the
// library store is opened once per process.
#include "app/CrashHandler.h"
#include "app/Helpers.h"
#include "app/NetworkListener.h"
#include "app/SettingsKeys.h"
#include "edit/VideoEdit.h"
#include "library/CmdModel.h"
#include "library/DbManager.h"
#include "library/DbModel.h"
#include "library/ImportJob.h"
#include "library/ImportPresenter.h"
#include "library/JobQueue.h"
#include "library/LibraryRowDelegate.h"
#include "library/RecordStore.h"
#include "library/VideoMessage.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PathGuard.h"
#include "tests/support/TestClips.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestRecords.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <ctime>
#include <unistd.h>

namespace {

// Tests how the player's library store, start-up, import, thumbnails, cutting and network probe
// behave when the library file is corrupt, locked or unwritable, when PATH holds no ffmpeg and
// when a port refuses connections. Most cases drive DbManager, ImportJob, JobQueue, VideoEdit and
// NetworkListener in this process. startPlayer instead launches the real executable with its own
// XDG_DATA_HOME and splits its stdout into lines such as "notice: ", "import " and "rows: ". Every
// Qt message is appended to g_log by the handler that initTestCase installs, so a case clears
// g_log, acts, then counts matches with logCount. initTestCase must run first, because it also
// builds the clip that most cases import or cut.
QStringList g_log;
// Whatever handler was installed before captureLog, or null if there was none; it is kept so that
// messages are still passed on.
QtMessageHandler g_previousHandler = nullptr;

// Keeps messages of every type, so the counts cover debug, info and warnings alike; forwarding to
// the previous handler keeps the usual test output visible.
void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_log.append(message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Counts lines that contain the text, not occurrences: the bool from contains adds 0 or 1, so a
// line that holds the text twice still counts once.
int logCount(const QString &text)
{
    int n = 0;
    for (const QString &line : qAsConst(g_log))
        n += line.contains(text);
    return n;
}

// Runs statements on a SQLite file through a connection of its own.
bool runSql(const QString &path, const QStringList &statements)
{
    bool ok = true;
    {
        // The inner block destroys the QSqlDatabase and QSqlQuery handles before removeDatabase
        // runs, since Qt warns when a connection that is still referenced is removed. The fixed
        // connection name means two calls must not overlap.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "hostile-setup");
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        // After the first failure, && short-circuits, so later statements are skipped and the
        // result stays false.
        for (const QString &statement : statements)
            ok = ok && query.exec(statement);
        db.close();
    }
    QSqlDatabase::removeDatabase("hostile-setup");
    return ok;
}

// A sound library of the player's own layout with rows named row_0 ... row_{n-1}.
QByteArray soundLibrary(int rows)
{
    // The temporary folder and the database in it are deleted when the function returns, so only
    // the returned bytes survive; an empty array means a statement failed.
    QTemporaryDir dir;
    const QString path = dir.filePath("library.db");
    QStringList statements {
        "CREATE TABLE LoadFiles (ID INTEGER PRIMARY KEY AUTOINCREMENT,fileName TEXT,time TEXT,"
        "path TEXT,size TEXT,jsonMessage TEXT)",
        "CREATE TABLE VideoMessage (ID INTEGER PRIMARY KEY AUTOINCREMENT,fileName TEXT,time TEXT,"
        "path TEXT,jsonMessage TEXT)",
        "BEGIN"};
    // All inserts run inside one BEGIN…COMMIT. Each row carries a 300-character jsonMessage, so
    // 400 rows pass the 64 KiB size check in damagedLibraryMovedAside_data.
    for (int i = 0; i < rows; ++i)
        statements << QString(
                          "INSERT INTO LoadFiles (fileName, time, path, size, jsonMessage) VALUES "
                          "('row_%1.mp4', '20240102030405678', '/v/row_%1.mp4', '12.5', '%2')")
                          .arg(i)
                          .arg(QString(300, QChar('j')));
    statements << "COMMIT";
    return runSql(path, statements) ? readAll(path) : QByteArray();
}

// Builds a file that is valid SQLite but not in the player's layout. The result is empty if any
// statement fails.
QByteArray sqliteWith(const QStringList &statements)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("other.db");
    return runSql(path, statements) ? readAll(path) : QByteArray();
}

// Opens the file under its own connection name and collects every LoadFiles fileName. The list is
// returned as soon as selectDbModels returns, so the callback has to have run by then. The
// callers' first and last checks rely on rows coming back in insertion order.
QStringList fileNamesIn(const QString &path)
{
    QStringList names;
    DbManager store(path, "hostile-peek");
    store.selectDbModels(DbTableKind::LoadFiles, 0, {}, {}, [&](QList<DbModel *> models, bool) {
        for (const DbModel *model : models)
            names << model->fileName;
    });
    return names;
}

// Anchored at both ends, so the library's file name, ".damaged-" and exactly 14 digits must make
// up the whole entry name.
const QRegularExpression kDamagedName(R"(^KelmoraPlayerFile\.db\.damaged-\d{14}$)");

// finished is false when the run timed out and was killed. exitCode stays -1 for any exit that is
// not normal. lines holds stdout with empty lines dropped.
struct StartResult
{
    bool finished = false;
    int exitCode = -1;
    QStringList lines;
};

// One start of the player with the given data folder (XDG_DATA_HOME), importing
// files; extra variables (a locale, a PATH) replace the inherited ones.
StartResult startPlayer(const QString &dataHome,
                        const QString &workDir,
                        const QStringList &files = {},
                        const QProcessEnvironment &extra = {})
{
    // Starts from the full system environment. XDG_DATA_HOME then points the player at the test
    // folder, and each entry of extra overwrites a variable of the same name, for example a PATH
    // made of an empty folder.
    ChildProcess player;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dataHome);
    for (const QString &name : extra.keys())
        env.insert(name, extra.value(name));
    player.setProcessEnvironment(env);
    player.setWorkingDirectory(workDir);
    // stderr goes straight to the test's own stderr, so only stdout is parsed into lines.
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.start(START_EXE, files);
    StartResult result;
    // Waits up to 150 s. On a timeout the player is killed, and the extra 5 s wait lets it exit
    // before its output is read.
    result.finished = player.waitForFinished(150000);
    if (!result.finished) {
        player.kill();
        player.waitForFinished(5000);
    }
    // A crash and a kill both map to -1, so the callers' QCOMPARE(exitCode, 0) rejects both.
    result.exitCode = player.exitStatus() == QProcess::NormalExit ? player.exitCode() : -1;
    result.lines
        = QString::fromUtf8(player.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return result;
}

// Sets PATH for the life of the guard.
double processCpuSeconds()
{
    // Returns the processor time used by this whole process in seconds; time spent idle or waiting
    // is not counted. Example: tv_sec 2 and tv_nsec 500000000 give 2.5.
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A null hud or a missing label named messageLabel gives an empty string, so a comparison then
// fails instead of crashing.
QString hudText(QWidget *hud)
{
    auto *label = hud ? hud->findChild<QLabel *>("messageLabel") : nullptr;
    return label ? label->text() : QString();
}

} // namespace

// Each private slot is a QtTest case, run in declaration order, and a slot ending in _data
// supplies rows to the slot of the same name. m_dir holds the generated clip and scratch files for
// the whole run.
class TestHostileEnv : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void damagedLibraryMovedAside_data();
    void damagedLibraryMovedAside();
    void lockedLibraryStaysInPlace();
    void startUpReportsDamageOnce();
    void unwritableAppData_data();
    void unwritableAppData();
    void noDataFolderWritesNothingInTheWorkingFolder();
    void noticesInTheUsersLanguage_data();
    void noticesInTheUsersLanguage();
    void missingFfmpegStillMakesThumbnails();
    void failedCutAndStillSayWhy_data();
    void failedCutAndStillSayWhy();
    void offlineProbeBacksOffWithoutSpinning();

private:
    QTemporaryDir m_dir;
    // Path of the generated clip, shared by the import, start-up and cut cases.
    QString m_clip;
};

void TestHostileEnv::initTestCase()
{
    // Installed before any other step so that messages from every case are captured; the handler
    // it returns is chained.
    g_previousHandler = qInstallMessageHandler(captureLog);
    QVERIFY(m_dir.isValid());
    // ffmpeg source descriptions: a 320x180 test pattern at 25 frames per second and a 440 Hz tone
    // at 44100 Hz, both 3 s long.
    m_clip = makeTestClip(m_dir.filePath("clip.mp4"), "testsrc2=s=320x180:r=25:d=3",
                          "sine=frequency=440:sample_rate=44100:d=3");
    QVERIFY2(!m_clip.isEmpty(), "ffmpeg could not make the test clip");
}

void TestHostileEnv::damagedLibraryMovedAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("movedAside");
    QTest::addColumn<int>("keptRows");

    const QByteArray sound = soundLibrary(400);
    // Guards the premise of the truncation rows: the sound library must be larger than 64 KiB.
    QVERIFY(sound.size() > 64 * 1024);
    QByteArray garbage;
    // A fixed, repeatable pattern of 50000 bytes, each below 251; the case expects it to be moved
    // aside.
    for (int i = 0; i < 50000; ++i)
        garbage.append(char((i * 7919) % 251));
    QTest::newRow("garbage") << garbage << true << 0;
    QTest::newRow("text file") << QByteArray("not a database\n") << true << 0;
    QTest::newRow("truncated at half") << sound.left(sound.size() / 2) << true << 0;
    // 100 bytes is the length of the SQLite file header, so the file starts like a database but
    // has no pages after the header.
    QTest::newRow("header only") << sound.left(100) << true << 0;
    // Valid SQLite, but LoadFiles lacks the expected columns; this row expects the file to count
    // as damaged.
    QTest::newRow("library table without its columns")
        << sqliteWith({"CREATE TABLE LoadFiles (ID INTEGER PRIMARY KEY, name TEXT)"}) << true << 0;
    QTest::newRow("another program's tables") << sqliteWith(
        {"CREATE TABLE contacts (name TEXT, phone TEXT)", "INSERT INTO contacts VALUES ('a', '1')"})
                                              << true << 0;
    // Files the store can use must stay where they are, rows and all.
    QTest::newRow("sound library") << sound << false << 400;
    // An empty file is expected to be taken as a new library: Ready, nothing moved aside, and
    // afterwards only the inserted row.
    QTest::newRow("zero bytes") << QByteArray() << false << 0;
    // Only LoadFiles exists and VideoMessage does not; the store must still accept the file where
    // it is.
    QTest::newRow("only the file table")
        << sqliteWith({"CREATE TABLE LoadFiles (ID INTEGER PRIMARY KEY AUTOINCREMENT,fileName TEXT,"
                       "time TEXT,path TEXT,size TEXT,jsonMessage TEXT)"})
        << false << 0;
}

void TestHostileEnv::damagedLibraryMovedAside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, movedAside);
    QFETCH(int, keptRows);
    QTemporaryDir dir;
    // The file carries the store's usual name, because the moved-aside name is checked against
    // kDamagedName.
    const QString path = dir.filePath("KelmoraPlayerFile.db");
    QVERIFY(writeAll(path, bytes));
    // Cleared so that the damage count below covers only this open.
    g_log.clear();

    {
        // The store is destroyed at the end of the block, so its connection is closed before
        // fileNamesIn and the second DbManager open the same path.
        DbManager store(path, "hostile-open");
        QCOMPARE(store.openState(),
                 movedAside ? DbManager::OpenState::MovedAside : DbManager::OpenState::Ready);
        // Damaged or not, the library takes new rows at its usual place.
        DbModel row;
        row.fileName = "new.mp4";
        row.path = "/v/new.mp4";
        row.time = "20250101000000000";
        // The insert must succeed in both cases; after a move aside it goes into a fresh file at
        // the original path.
        QVERIFY(store.insertData(DbTableKind::LoadFiles, row.toDbMap()));
    }
    QCOMPARE(logCount("library database damaged:"), movedAside ? 1 : 0);

    const QStringList damaged = QDir(dir.path()).entryList({"*.damaged-*"}, QDir::Files);
    if (movedAside) {
        QCOMPARE(damaged.size(), 1);
        QVERIFY2(kDamagedName.match(damaged.first()).hasMatch(), qPrintable(damaged.first()));
        // The byte-for-byte comparison shows the file was renamed, not rewritten or repaired.
        QCOMPARE(readAll(dir.filePath(damaged.first())), bytes); // kept byte for byte
    } else {
        QVERIFY(damaged.isEmpty());
    }
    const QStringList names = fileNamesIn(path);
    // keptRows plus the one new row. For "sound library" that is 401 names: the first is row_0.mp4
    // and the last is new.mp4.
    QCOMPARE(names.size(), keptRows + 1);
    QCOMPARE(names.last(), QString("new.mp4"));
    if (keptRows)
        QCOMPARE(names.first(), QString("row_0.mp4"));

    // The next start finds a sound library and has nothing to say.
    g_log.clear();
    // A second open of the same path must find Ready, log nothing and leave the count of damaged
    // copies as it was.
    DbManager again(path, "hostile-again");
    QCOMPARE(again.openState(), DbManager::OpenState::Ready);
    QCOMPARE(logCount("library database damaged:"), 0);
    QCOMPARE(QDir(dir.path()).entryList({"*.damaged-*"}, QDir::Files).size(), damaged.size());
}

void TestHostileEnv::lockedLibraryStaysInPlace()
{
    // Another player holds the library in a write: busy is not damaged.
    QTemporaryDir dir;
    const QString path = dir.filePath("KelmoraPlayerFile.db");
    const QByteArray sound = soundLibrary(5);
    QVERIFY(writeAll(path, sound));
    {
        // A separate connection on the same file plays the other player.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "hostile-other");
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery lock(other);
        // The exclusive transaction, with its uncommitted insert, keeps the store from reading the
        // file while it opens.
        QVERIFY(lock.exec("BEGIN EXCLUSIVE"));
        QVERIFY(lock.exec("INSERT INTO LoadFiles (fileName) VALUES ('other.mp4')"));
        g_log.clear();
        {
            DbManager store(path, "hostile-locked");
            // Although the file could not be checked, the store reports Ready and logs "not
            // checked" once, rather than moving the file aside.
            QCOMPARE(store.openState(), DbManager::OpenState::Ready);
        }
        QCOMPARE(logCount("library database not checked:"), 1);
        // The commit happens only after the store is closed. The final count is the 5 sound rows
        // plus other.mp4, which gives 6.
        QVERIFY(lock.exec("COMMIT"));
        other.close();
    }
    QSqlDatabase::removeDatabase("hostile-other");
    QCOMPARE(QDir(dir.path()).entryList({"*.damaged-*"}, QDir::Files), QStringList());
    QCOMPARE(fileNamesIn(path).size(), 6);
}

void TestHostileEnv::startUpReportsDamageOnce()
{
    QTemporaryDir home;
    // The player's folder under the data home is created by hand, so the damaged file is already
    // there when the player starts.
    const QString folder = home.filePath("data/KelmoraPlayer");
    QVERIFY(QDir().mkpath(folder));
    // The SQLite header text followed by filler bytes.
    const QByteArray garbage = QByteArray("SQLite format 3") + QByteArray(4000, '\x5a');
    QVERIFY(writeAll(folder + "/KelmoraPlayerFile.db", garbage));

    // The working folder is the temporary home, so any relative path the player uses also lands
    // inside it.
    const StartResult first = startPlayer(home.filePath("data"), home.path(), {m_clip});
    QVERIFY(first.finished);
    QCOMPARE(first.exitCode, 0);
    // Exactly one start-up notice, and it names the kept ".damaged-" file.
    const QStringList notices = first.lines.filter(QRegularExpression("^notice: "));
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().contains("damaged") && notices.first().contains(".damaged-"),
             qPrintable(notices.first()));
    // The fresh library takes the import at once.
    QVERIFY2(first.lines.contains("import 1 notice: "), qPrintable(first.lines.join(" | ")));
    const QStringList moved = QDir(folder).entryList({"*.damaged-*"}, QDir::Files);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(readAll(folder + "/" + moved.first()), garbage);
    // log.txt in the same folder must record both the damage and the kept file's name.
    const QByteArray log = readAll(folder + "/log.txt");
    QVERIFY(log.contains("library database damaged:"));
    QVERIFY(log.contains(moved.first().toUtf8()));

    // A second start with no files: no notice, the same damaged copy, and a library holding only
    // the clip imported by the first start.
    const StartResult second = startPlayer(home.filePath("data"), home.path());
    QVERIFY(second.finished);
    QCOMPARE(second.exitCode, 0);
    QCOMPARE(second.lines.filter(QRegularExpression("^notice: ")), QStringList());
    QCOMPARE(QDir(folder).entryList({"*.damaged-*"}, QDir::Files), moved);
    QCOMPARE(fileNamesIn(folder + "/KelmoraPlayerFile.db"), QStringList {"clip.mp4"});
}

void TestHostileEnv::unwritableAppData_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<QByteArray>("library"); // the file already in the folder, if any
    QTest::addColumn<int>("rows");
    // The data home sits below a regular file, so no folder can be created under it at all.
    QTest::newRow("data folder under a regular file") << false << QByteArray() << 0;
    QTest::newRow("read-only data folder") << true << QByteArray() << 0;
    // What is there stays readable and untouched, damaged or not.
    QTest::newRow("read-only folder with a library") << true << soundLibrary(3) << 3;
    QTest::newRow("read-only folder with a damaged library")
        << true << QByteArray("SQLite format 3") + QByteArray(5000, 'z') << 0;
}

void TestHostileEnv::unwritableAppData()
{
    QFETCH(bool, readOnlyFolder);
    QFETCH(QByteArray, library);
    QFETCH(int, rows);
    QTemporaryDir home;
    QString dataHome;
    const QString folder = home.filePath("data/KelmoraPlayer");
    if (readOnlyFolder) {
        // Root ignores the permission bits, so the folder would not really be read-only.
        if (geteuid() == 0)
            QSKIP("running as root: folder permissions are not enforced");
        dataHome = home.filePath("data");
        QVERIFY(QDir().mkpath(folder));
        if (!library.isEmpty())
            QVERIFY(writeAll(folder + "/KelmoraPlayerFile.db", library));
        // Read and execute bits only: files inside can be read, but nothing can be created,
        // renamed or deleted there.
        QVERIFY(QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    } else {
        QVERIFY(writeAll(home.filePath("plainfile"), "x"));
        dataHome = home.filePath("plainfile/data");
    }
    QVERIFY(QDir().mkpath(home.filePath("work")));

    const StartResult run = startPlayer(dataHome, home.filePath("work"), {m_clip});
    // The folder is listed before its permissions are restored. The restore comes before any
    // check, so a failing check cannot leave a folder that QTemporaryDir is unable to delete.
    const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    if (readOnlyFolder)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    // The "rows: N" line reports how many rows the player could read from what was already there.
    QVERIFY2(run.lines.contains(QString("rows: %1").arg(rows)), qPrintable(run.lines.join(" | ")));
    const QStringList notices = run.lines.filter(QRegularExpression("^notice: "));
    // Exactly two notices: the start-up "cannot be saved" notice, then the import's notice.
    QVERIFY2(notices.size() == 2, qPrintable(run.lines.join(" | ")));
    QVERIFY2(notices.at(0).contains("cannot be saved"), qPrintable(notices.at(0)));
    // The import says it failed, with the same words on screen.
    const QString import = run.lines.filter(QRegularExpression("^import ")).value(0);
    QVERIFY2(import.startsWith("import 0 notice: The library cannot be saved"), qPrintable(import));
    // section("notice: ", 1) returns everything after the first separator, so the second notice
    // must match the import line's text exactly.
    QCOMPARE(notices.at(1), "notice: " + import.section("notice: ", 1));
    // Nothing was written anywhere: not beside the program, not in the folder.
    QCOMPARE(QDir(home.filePath("work")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    if (readOnlyFolder) {
        QCOMPARE(left, library.isEmpty() ? QStringList() : QStringList {"KelmoraPlayerFile.db"});
        if (!library.isEmpty())
            QCOMPARE(readAll(folder + "/KelmoraPlayerFile.db"), library);
    }
}

void TestHostileEnv::noticesInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("setting"); // "damaged", "unwritable" or "no ffmpeg"
    QTest::addColumn<QString>("notice"); // at start-up; %1 the kept file's name
    QTest::addColumn<QString>("importNotice");
    // UTF-8 locales, so the translated notices reach stdout intact.
    const QString zh = "zh_CN.UTF-8";
    QTest::newRow("Chinese, damaged library")
        << zh << "damaged" << QString::fromUtf8("视频库已损坏。原文件已保留为 %1，并已新建视频库。")
        << QString();
    QTest::newRow("Chinese, unwritable data folder")
        << zh << "unwritable" << QString::fromUtf8("无法保存视频库：应用数据文件夹无法写入。")
        << QString::fromUtf8("无法保存视频库：1 个文件中有 1 个未能添加。");
    // Thumbnails are made in the player itself: a missing ffmpeg says nothing.
    QTest::newRow("Chinese, no ffmpeg") << zh << "no ffmpeg" << QString() << QString();
    QTest::newRow("German, damaged library")
        << "de_DE.UTF-8"
        << "damaged"
        << QString::fromUtf8("Die Videobibliothek war beschädigt. Sie wurde als %1 aufbewahrt, "
                             "und eine neue Bibliothek wurde angelegt.")
        << QString();
    // No catalogue: English, and the kept file's name still in ASCII digits.
    QTest::newRow("Arabic, damaged library")
        << "ar_EG.UTF-8"
        << "damaged"
        << "The video library was damaged. It was kept as %1 and a new library was started."
        << QString();
}

// The start picks its catalogue from the locale; the notices come out of it
// with their numbers and names filled in.
void TestHostileEnv::noticesInTheUsersLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, setting);
    QFETCH(QString, notice);
    QFETCH(QString, importNotice);
    QTemporaryDir home;
    QTemporaryDir noPrograms;
    QString dataHome = home.filePath("data");
    const QString folder = home.filePath("data/KelmoraPlayer");
    QProcessEnvironment extra;
    extra.insert("LC_ALL", locale);
    extra.insert("LANG", locale);
    // "damaged" writes 3000 filler bytes as the library, "unwritable" puts the data home below a
    // regular file, and any other setting sets PATH to an empty folder.
    if (setting == "damaged") {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeAll(folder + "/KelmoraPlayerFile.db", QByteArray(3000, '\x5a')));
    } else if (setting == "unwritable") {
        QVERIFY(writeAll(home.filePath("plainfile"), "x"));
        dataHome = home.filePath("plainfile/data");
    } else {
        extra.insert("PATH", noPrograms.path());
    }
    QVERIFY(QDir().mkpath(home.filePath("work")));

    const StartResult run = startPlayer(dataHome, home.filePath("work"), {m_clip}, extra);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    // Only the damaged rows carry %1. The kept file's actual name is found and then filled in with
    // arg.
    if (notice.contains("%1")) {
        const QStringList moved = QDir(folder).entryList({"*.damaged-*"}, QDir::Files);
        QCOMPARE(moved.size(), 1);
        QVERIFY2(QRegularExpression("^KelmoraPlayerFile\\.db\\.damaged-[0-9]{14}$")
                     .match(moved.first())
                     .hasMatch(),
                 qPrintable(moved.first()));
        notice = notice.arg(moved.first());
    }
    QStringList expected;
    if (!notice.isEmpty())
        expected << "notice: " + notice;
    if (!importNotice.isEmpty())
        expected << "notice: " + importNotice;
    // Order matters: the start-up notice, then the import notice. Empty strings add nothing, so
    // "no ffmpeg" expects no notice lines at all.
    QCOMPARE(run.lines.filter(QRegularExpression("^notice: ")), expected);
    const QString import = run.lines.filter(QRegularExpression("^import ")).value(0);
    // For "import 1 notice: ", section(" notice: ", 1) gives an empty string, which matches an
    // empty importNotice.
    QCOMPARE(import.section(" notice: ", 1), importNotice);
}

void TestHostileEnv::noDataFolderWritesNothingInTheWorkingFolder()
{
    // What main() does before the window exists, with no app-data folder to
    // be had: the fallback paths are relative and must not be created.
    QTemporaryDir home;
    QVERIFY(writeAll(home.filePath("plainfile"), "x"));
    QVERIFY(QDir().mkpath(home.filePath("work")));
    // XDG_DATA_HOME and the current folder are process-wide. Both are restored before the checks,
    // so a failure does not carry over into later cases.
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    const QString savedDir = QDir::currentPath();
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("plainfile/data")));
    QVERIFY(QDir::setCurrent(home.filePath("work")));

    // The crash folder sits below a regular file; install is expected to return an empty path.
    const QString crashes = CrashHandler::install(home.filePath("plainfile/crashes"));
    const QString thumbnails = thumbnailPath();
    DbManager::OpenState state;
    {
        // With no app-data folder, appDataPath gives a relative path. Opening the store there must
        // report CannotSave and create nothing in the working folder.
        DbManager store(QDir(appDataPath()).filePath("KelmoraPlayerFile.db"), "hostile-nofolder");
        state = store.openState();
    }
    QDir::setCurrent(savedDir);
    qputenv("XDG_DATA_HOME", savedData);

    QCOMPARE(crashes, QString());
    QVERIFY(QDir::isRelativePath(thumbnails));
    QCOMPARE(state, DbManager::OpenState::CannotSave);
    QCOMPARE(QDir(home.filePath("work")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void TestHostileEnv::missingFfmpegStillMakesThumbnails()
{
    // Uses the process-wide store. Clearing LoadFiles makes the later row count cover only this
    // import.
    DbManager::instance()->deleteAllData(DbTableKind::LoadFiles);
    const QString empty = m_dir.filePath("empty.mp4");
    // A zero-byte .mp4 that the import is expected to reject.
    QVERIFY(writeAll(empty, QByteArray()));
    QTemporaryDir noPrograms;
    g_log.clear();
    {
        // PATH holds only an empty folder while the import runs. The block ends, restoring the
        // guard's PATH, before the stored rows are read.
        PathGuard path(QFile::encodeName(noPrograms.path()));
        RecordStore store;
        ImportJob import(&store);
        ImportPresenter presenter(&import, nullptr);
        QSignalSpy finished(&import, &ImportJob::finished);
        import.importPaths({m_clip, empty}, false);
        QVERIFY(finished.wait(30000));
        QCOMPARE(import.lastReport().storedCount, 1);
        QCOMPARE(import.lastReport().notice, QString());
        // No widget named importNotice may appear, because the import reports no notice.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != "importNotice");
    }
    // No attempt to launch ffmpeg may be logged during the import.
    QCOMPARE(logCount("ffmpeg could not be started"), 0);
    QList<DbModel> stored;
    DbManager::instance()->selectDbModels(DbTableKind::LoadFiles, 0, {}, {},
                                          [&](QList<DbModel *> models, bool) {
                                              for (const DbModel *model : models)
                                                  stored << *model;
                                          });
    QCOMPARE(stored.size(), 1); // the empty file is no recording
    QCOMPARE(stored.first().path, m_clip);
    const QString picture = stored.first().thumbnailFile();
    // The stored thumbnail must exist and be 58 by 58 pixels, even though ffmpeg could not be
    // found.
    QCOMPARE(QImage(picture).size(), QSize(58, 58));

    // A row whose picture went missing shows the stand-in, not an empty square.
    QVERIFY(QFile::remove(picture));
    // With the picture deleted, the delegate must return the same 58 by 58 image that
    // missingThumbnail gives.
    const QImage shown = LibraryRowDelegate::thumbnail(picture).toImage();
    QCOMPARE(shown.size(), QSize(58, 58));
    QCOMPARE(shown, LibraryRowDelegate::missingThumbnail().toImage());
    // The centre pixel (29, 29) must differ from the corner pixel (2, 2).
    QVERIFY(shown.pixelColor(29, 29) != shown.pixelColor(2, 2)); // the play mark is drawn
}

void TestHostileEnv::failedCutAndStillSayWhy_data()
{
    QTest::addColumn<bool>("ffmpegOnPath");
    QTest::addColumn<QString>("cutPrompt"); // as the English catalogue words it
    QTest::newRow("ffmpeg missing from PATH")
        << false << "ffmpeg was not found: install ffmpeg and try again.";
    // ffmpeg runs and fails on a damaged source: the prompt stays the plain one.
    QTest::newRow("ffmpeg fails") << true << "Edit failed";
}

void TestHostileEnv::failedCutAndStillSayWhy()
{
    QFETCH(bool, ffmpegOnPath);
    QFETCH(QString, cutPrompt);
    // Loaded from the built-in resources so the expected prompts match the English wording.
    QTranslator english; // removed again when it goes out of scope
    QVERIFY(english.load(":/Resources/PlayTool/KelmoraPlay_English.qm"));
    QVERIFY(QCoreApplication::installTranslator(&english));
    QTemporaryDir saveDir;
    // Cut output is directed into saveDir, which must still be empty at the end.
    settingsValue(QLatin1String(SettingsKeys::SaveFilePath), saveDir.path(), true);
    QString source = m_clip;
    if (ffmpegOnPath) {
        // With ffmpeg on PATH, the source is 4096 filler bytes, so ffmpeg starts but fails.
        source = m_dir.filePath("damaged.mp4");
        QVERIFY(writeAll(source, QByteArray(4096, '\x5a')));
    }
    QTemporaryDir noPrograms;
    // The guard keeps either the inherited PATH or an empty folder for the rest of this case.
    PathGuard path(ffmpegOnPath ? qgetenv("PATH") : QFile::encodeName(noPrograms.path()));

    // Still: the queue reports failure, and whether ffmpeg ever ran.
    JobQueue queue;
    auto *still = new CmdModel(CmdModel::Still);
    still->inputPath = source;
    still->capturePosition = "1";
    QSignalSpy captured(&queue, &JobQueue::jobFinished);
    queue.enqueue(still);
    QVERIFY(captured.wait(30000));
    // The second argument of jobFinished is the Result. Failed means ffmpeg ran; ProgramNotStarted
    // means it could not be launched.
    QCOMPARE(captured.first().at(1).value<JobQueue::Result>(),
             ffmpegOnPath ? JobQueue::Result::Failed : JobQueue::Result::ProgramNotStarted);

    // Cut: the dialog ends with a failure prompt that gives the cause.
    VideoMessage record = cutRecordFor(source, 3, m_clip);
    QWidget owner;
    owner.resize(800, 600);
    // The owner is shown because the failure prompt is searched for among its children.
    owner.show();
    VideoEdit edit(&record, &queue, &owner, &owner);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QSignalSpy cutting(&edit, &VideoEdit::isCuting);
    edit.findChild<QPushButton *>("sureButton")->click();
    // isCuting must be emitted twice within 30 s before the prompt is read.
    QTRY_COMPARE_WITH_TIMEOUT(cutting.count(), 2, 30000);
    auto *prompt = owner.findChild<QWidget *>("orbHudView");
    QVERIFY(prompt);
    // The HUD text must match the expected prompt for this row exactly.
    QCOMPARE(hudText(prompt), cutPrompt);
    // A failed cut must leave no output file.
    QCOMPARE(QDir(saveDir.path()).entryList(QDir::Files), QStringList());
}

void TestHostileEnv::offlineProbeBacksOffWithoutSpinning()
{
    quint16 port = 0;
    {
        // The server closes when the block ends, so connecting to the port it used is expected to
        // be refused.
        QTcpServer probe; // learn a free port, then leave it closed
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    g_log.clear();
    int calls = 0;
    NetworkListener listener;
    // Counts every report, whatever the reported state.
    listener.setCallback([&calls](bool) { ++calls; });
    listener.setUrl(QUrl(QString("http://127.0.0.1:%1/").arg(port)));
    const double cpuBefore = processCpuSeconds();
    listener.sendRequest();
    QTest::qWait(6500); // attempts at about 0, 1, 3 s; the next waits until 7 s
    const double cpu = processCpuSeconds() - cpuBefore;
    // Each refused probe logs one "Network error:" line.
    const int attempts = logCount("Network error:");
    qInfo() << "offline for 6.5 s:" << attempts << "refused probes," << cpu
            << "s of processor time";
    QCOMPARE(calls, attempts); // each refused probe reports offline once
    // A range of 2 to 4 attempts in 6.5 s allows for timer jitter around the back-off steps.
    QVERIFY2(attempts >= 2 && attempts <= 4, qPrintable(QString::number(attempts)));
    // Less than 1 s of processor time over 6.5 s shows the waits between probes are not busy
    // loops.
    QVERIFY2(cpu < 1.0, qPrintable(QString("%1 s of processor time while offline").arg(cpu)));
}

KELMORA_TEST_MAIN(QApplication, TestHostileEnv)
#include "tst_hostileenv.moc"
