// The import without a screen: ImportJob over a real SQLite library and real
// recordings, and the in-process thumbnails it makes.
#include "tests/fixtures/RecordingFactory.h"
#include "tests/support/TestHome.h"

#include "app/Helpers.h"
#include "library/CmdModel.h"
#include "library/DbManager.h"
#include "library/DbModel.h"
#include "library/ImportJob.h"
#include "library/RecordStore.h"
#include "library/ThumbnailMaker.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// Lets ThumbnailResult be a QTest data column in damagedFiles_data and travel in a QVariant.
Q_DECLARE_METATYPE(ThumbnailResult)

// Named in failure messages.
char *toString(ThumbnailResult result)
{
    static const char *const names[]
        = {"Made", "Reused", "Unreadable", "NotRecording", "NoPicture", "Interrupted"};
    return qstrdup(names[int(result)]);
}

namespace {

// Runs ffmpeg found on the PATH, making one second of a 160x120 test pattern at 10 frames a
// second, overwriting any file there; true only if it ends within 60 seconds with exit code 0.
bool makeClip(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10",
                  "-t", "1", "-pix_fmt", "yuv420p", path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

// Makes sure the LoadFiles table exists before the query, so an empty library gives an empty list;
// paths come back ordered by path, which is why expected lists are sorted before comparing.
QStringList storedPaths()
{
    DbManager::instance()->helper().createTable(DbManager::tableDefinition(DbTableKind::LoadFiles));
    QSqlQuery query(QStringLiteral("SELECT path, time, jsonMessage FROM LoadFiles ORDER BY path"));
    QStringList paths;
    while (query.next())
        paths << query.value(0).toString();
    return paths;
}

QStringList pathsOf(const QList<DbModel> &rows)
{
    QStringList paths;
    for (const DbModel &row : rows)
        paths << row.path;
    return paths;
}

QStringList sorted(QStringList paths)
{
    paths.sort();
    return paths;
}

// Unlike the folder import's helper, this one makes no parent folders: the folder must already
// exist.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Names under folder, each a hard link to source (thumbnails go by path, so
// each is decoded); in the order the import's search finds them.
QStringList linkCopies(const QString &source, const QString &folder, const QStringList &names)
{
    QDir().mkpath(folder);
    QStringList files;
    for (const QString &name : names) {
        const QString file = QDir(folder).filePath(name);
        if (::link(QFile::encodeName(source).constData(), QFile::encodeName(file).constData()) != 0
            && !QFile::copy(source, file))
            return {};
        files << file;
    }
    return sorted(files);
}

// E.g. ("clip", 3) gives clip_000.mp4, clip_001.mp4 and clip_002.mp4; the three-digit padding
// keeps string order equal to number order up to 999.
QStringList numberedNames(const QString &prefix, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("%1_%2.mp4").arg(prefix).arg(i, 3, 10, QLatin1Char('0'));
    return names;
}

// What a job announced, in the order it came.
class ImportWatch : public QObject
{
public:
    explicit ImportWatch(ImportJob *job)
    {
        connect(job, &ImportJob::importStarted, this, [this](int total) {
            started << total;
            events << QStringLiteral("started %1").arg(total);
        });
        connect(job, &ImportJob::progress, this, [this](int done, int total) {
            progress << done;
            totals << total;
        });
        connect(job, &ImportJob::batchStored, this, [this](const QList<DbModel> &rows) {
            batches << rows;
            // Counting the table's rows at the moment of the signal is what shows a batch is
            // stored before it is announced.
            storedWhenAnnounced << storedPaths().size();
        });
        connect(job, &ImportJob::finished, this, [this](const ImportReport &report) {
            reports << report;
            events << QStringLiteral("finished %1").arg(report.storedCount);
        });
    }
    // Runs the event loop until enough reports have come or the timeout, two minutes by default,
    // passes.
    bool waitForReports(int count, int timeoutMs = 120000)
    {
        return QTest::qWaitFor([&] { return reports.size() >= count; }, timeoutMs);
    }
    QList<int> started;
    QList<int> progress;
    QList<int> totals;
    QList<QList<DbModel>> batches;
    QList<int> storedWhenAnnounced; // rows in the library as each batch was announced
    QList<ImportReport> reports;
    QStringList events;
};

using Problems = QList<QPair<QString, QString>>;

} // namespace

// init empties the table before each test function and data row, but thumbnails stay between
// tests, so each test names its files apart to avoid reusing a picture made by another.
class TestImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void batchesAreStoredAndAnnouncedOneByOne();
    void existingThumbnailIsReused();
    void cancel_data();
    void cancel();
    void damagedFileIsReportedAndTheRestImported_data();
    void damagedFileIsReportedAndTheRestImported();
    void knownFilesAreSkipped();
    void newPathsDropListedFiles_data();
    void newPathsDropListedFiles();
    void secondRequestWaitsItsTurn();
    void batchKeepsInputOrderAndSaysWhy_data();
    void batchKeepsInputOrderAndSaysWhy();
    void crashMidBatchStoresNoneOfIt();
    void pictureMatchesFfmpeg_data();
    void pictureMatchesFfmpeg();
    void damagedFiles_data();
    void damagedFiles();
    void cancelStopsTheDecode();
    void turnedRecordingsAreUpright_data();
    void turnedRecordingsAreUpright();
    void threeDFlag_data();
    void threeDFlag();

private:
    // A 1-second H.264 clip made once and copied under the given name.
    QString copyOfClip(const QString &name);
    // A 1-second 640x360 recording made once, that takes a moment to decode.
    QString largerClip();

    QTemporaryDir m_dir;
    QString m_clip;
    QString m_largerClip;
    std::unique_ptr<RecordStore> m_store;
};

// The source clip is made at most once; if ffmpeg fails the empty result is returned and the next
// call tries again. QFile::copy refuses an existing target, so each name can be asked for only
// once per run.
QString TestImport::copyOfClip(const QString &name)
{
    if (m_clip.isEmpty()) {
        const QString clip = m_dir.filePath(QStringLiteral("source_clip.mp4"));
        if (!makeClip(clip))
            return QString();
        m_clip = clip;
    }
    const QString path = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    return QFile::copy(m_clip, path) ? path : QString();
}

// Made on the first call that succeeds; an empty string means the factory failed, and the next
// call tries again.
QString TestImport::largerClip()
{
    if (m_largerClip.isEmpty()) {
        RecordingFactory factory(m_dir.path());
        factory.setVideo(640, 360);
        if (factory.makePlain(QStringLiteral("larger_src.mp4"), 1, false))
            m_largerClip = factory.path(QStringLiteral("larger_src.mp4"));
    }
    return m_largerClip;
}

void TestImport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // One store for every test; each job below is made on it and lives only as long as its test.
    m_store = std::make_unique<RecordStore>();
}

void TestImport::init()
{
    // Every test starts with an empty LoadFiles table.
    DbManager::instance()->helper().createTable(DbManager::tableDefinition(DbTableKind::LoadFiles));
    DbManager::instance()->deleteAllData(DbTableKind::LoadFiles);
}

// 301 files: a batch of 300 stored and announced before the next one, then
// the last file; odd names as cameras and users give them.
void TestImport::batchesAreStoredAndAnnouncedOneByOne()
{
    const QString source = copyOfClip(QStringLiteral("batch_source.mp4"));
    QVERIFY(!source.isEmpty());
    const QString folder = m_dir.filePath(QStringLiteral("batches"));
    // 299 numbered names plus two odd ones make 301; sorted, "a b 'q'.mp4" comes first because 'a'
    // sorts before 'b' and 'c', then b_日本.mp4, then the clip_ files.
    const QStringList files = linkCopies(source, folder,
                                         numberedNames("clip", 299)
                                             << "a b 'q'.mp4" << QString::fromUtf8("b_日本.mp4"));
    QCOMPARE(files.size(), 301);

    ImportJob job(m_store.get());
    ImportWatch watch(&job);
    // The second argument is the play request; false here, so only new files are to play.
    job.importPaths({folder}, false);
    // importPaths returns before the work ends; the job is busy until its report comes.
    QVERIFY(job.isBusy());
    QVERIFY(watch.waitForReports(1));
    QVERIFY(!job.isBusy());

    QCOMPARE(watch.started, QList<int> {301});
    QCOMPARE(watch.batches.size(), 2);
    QCOMPARE(watch.batches[0].size(), ImportJob::BatchSize);
    QCOMPARE(watch.batches[1].size(), 1);
    // Each batch is in the library when it is announced, the next one not yet.
    QCOMPARE(watch.storedWhenAnnounced, (QList<int> {300, 301}));
    QCOMPARE(pathsOf(watch.batches[0] + watch.batches[1]), files);
    QCOMPARE(storedPaths(), files);

    // The rows announced are the rows stored, column for column, with one
    // import stamp in ASCII digits.
    QList<DbModel> stored = m_store->rows();
    // Sorted by path to line up with the announced rows, which are in the order the files were
    // found.
    std::sort(stored.begin(), stored.end(),
              [](const DbModel &a, const DbModel &b) { return a.path < b.path; });
    const QList<DbModel> announced = watch.batches[0] + watch.batches[1];
    for (int i = 0; i < announced.size(); ++i)
        QCOMPARE(announced[i].toDbMap(), stored[i].toDbMap());
    const QString stamp = announced.first().time;
    // Seventeen ASCII digits, the same shape as the stamp given to rowFor in threeDFlag, and one
    // stamp for every row of the import.
    QVERIFY2(QRegularExpression("^[0-9]{17}$").match(stamp).hasMatch(), qPrintable(stamp));
    for (const DbModel &row : announced)
        QCOMPARE(row.time, stamp);

    QList<int> counted;
    for (int i = 1; i <= 301; ++i)
        counted << i;
    // One progress signal per file, counting up from 1, and every one gives the same total.
    QCOMPARE(watch.progress, counted);
    QCOMPARE(QSet<int>(watch.totals.begin(), watch.totals.end()), QSet<int> {301});

    const ImportReport report = watch.reports.first();
    QCOMPARE(report.newCount, 301);
    QCOMPARE(report.storedCount, 301);
    QVERIFY(report.problems.isEmpty());
    QVERIFY(report.notice.isEmpty());
    QVERIFY(!report.nothingNew && !report.cancelled);
    // Without play, the new files by name: the first of them plays.
    QCOMPARE(report.toPlay.value(0), folder + "/a b 'q'.mp4");
    QCOMPARE(report.toPlay.size(), 301);
    QCOMPARE(job.lastReport().storedCount, 301);
    for (const DbModel &row : {announced.first(), announced.last()})
        QCOMPARE(QImage(row.thumbnailFile()).size(), QSize(58, 58));
}

void TestImport::existingThumbnailIsReused()
{
    // Not a video at all: only an existing thumbnail can make it pass.
    const QString file = m_dir.filePath(QStringLiteral("reuse.mp4"));
    QVERIFY(writeFile(file, "not a video"));
    ImportJob job(m_store.get());
    ImportWatch watch(&job);
    job.importPaths({file}, false);
    QVERIFY(watch.waitForReports(1));
    QCOMPARE(watch.reports[0].problems, (Problems {{file, "not a recording"}}));
    QVERIFY(storedPaths().isEmpty());
    QVERIFY(!QFile::exists(QDir(thumbnailPath()).filePath(CmdModel::thumbnailName(file))));

    const QString source = copyOfClip(QStringLiteral("reuse_src.mp4"));
    QCOMPARE(ThumbnailMaker::make(source), ThumbnailResult::Made);
    // A real picture is copied to the name the thumbnail of the junk file would have, so the
    // second import finds a picture and needs no decode.
    QVERIFY(QFile::copy(QDir(thumbnailPath()).filePath(CmdModel::thumbnailName(source)),
                        QDir(thumbnailPath()).filePath(CmdModel::thumbnailName(file))));
    job.importPaths({file}, false);
    QVERIFY(watch.waitForReports(2));
    QVERIFY(watch.reports[1].problems.isEmpty());
    // The refused first import still counted its one file as done.
    QCOMPARE(watch.progress, (QList<int> {1, 1})); // each import's one file
    QCOMPARE(storedPaths(), QStringList {file});
}

void TestImport::cancel_data()
{
    QTest::addColumn<QString>("when");
    // rows of the batches stored before the cancel.
    QTest::addColumn<int>("kept"); // rows of the batches stored before the cancel
    QTest::newRow("while searching") << "search" << 0;
    QTest::newRow("in the first batch") << "first batch" << 0;
    QTest::newRow("in the second batch") << "second batch" << ImportJob::BatchSize;
}

// A cancel abandons the files under way at once, keeps every row stored
// before it, stores the files whose pictures were finished by then, and
// nothing after it.
void TestImport::cancel()
{
    QFETCH(QString, when);
    QFETCH(int, kept);
    const QString source = largerClip();
    QVERIFY(!source.isEmpty());
    // Each data row has its own folder and file names, so no picture left by another row can be
    // reused.
    const QString prefix = "cancel_" + QString(when).replace(' ', '_');
    const QString folder = m_dir.filePath(prefix);
    const QStringList files = linkCopies(source, folder, numberedNames(prefix, 320));
    QCOMPARE(files.size(), 320);

    ImportJob job(m_store.get());
    ImportWatch watch(&job);
    QElapsedTimer sinceCancel;
    int progressAtCancel = -1;
    // Runs once: it records how many progress signals came before the cancel and starts the clock
    // that measures how long the job takes to end after it.
    const auto cancelNow = [&] {
        if (progressAtCancel >= 0)
            return;
        progressAtCancel = watch.progress.size();
        sinceCancel.start();
        job.cancel();
    };
    // Cancels at the first progress of the import, or for the second batch at the first progress
    // after a batch was announced.
    connect(&job, &ImportJob::progress, this, [&] {
        if (when == "first batch" || (when == "second batch" && !watch.batches.isEmpty()))
            cancelNow();
    });
    job.importPaths({folder}, false);
    // Called as soon as importPaths returns, before the event loop runs, so the search has not yet
    // ended.
    if (when == "search")
        cancelNow();
    QVERIFY(watch.waitForReports(1, 240000));
    const qint64 cancelMs = sinceCancel.elapsed();
    qInfo() << "import ended" << cancelMs << "ms after the cancel";
    // The job must finish within a second of the cancel, so decodes in flight are dropped rather
    // than waited for.
    QVERIFY2(cancelMs < 1000, qPrintable(QString::number(cancelMs)));

    const ImportReport report = watch.reports.first();
    QVERIFY(report.cancelled);
    QVERIFY(report.problems.isEmpty());
    const QStringList stored = storedPaths();
    QCOMPARE(stored.size(), report.storedCount);
    // The whole of every batch stored before the cancel comes first in path order.
    QCOMPARE(stored.mid(0, kept), files.mid(0, kept));
    // The files finished in the cancelled batch come with it, counted as the
    // user saw them; a search stores nothing.
    QVERIFY(report.storedCount >= kept + (when == "search" ? 0 : 1));
    if (when == "search")
        QCOMPARE(report.storedCount, 0);
    // E.g. a cancel in the second batch with 305 rows stored gives 300 / 300 = 1 full batch plus 1
    // for the cancelled batch's finished files, 2 announcements.
    const int batches = kept / ImportJob::BatchSize + (report.storedCount > kept ? 1 : 0);
    QCOMPARE(watch.batches.size(), batches);
    // importStarted comes only after the search, so a cancel during the search means no start at
    // all.
    QCOMPARE(watch.started.isEmpty(), when == "search");
    // No progress signal arrives after the cancel.
    QCOMPARE(watch.progress.size(), progressAtCancel);

    // Nothing comes later: no row, no announcement, and no picture is left
    // half-written by the decodes that were dropped.
    QTest::qWait(300);
    QCOMPARE(storedPaths(), stored);
    QCOMPARE(watch.batches.size(), batches);
    QCOMPARE(watch.reports.size(), 1);
    int pictures = 0;
    for (const QString &file : files) {
        const QString picture = QDir(thumbnailPath()).filePath(CmdModel::thumbnailName(file));
        if (QFile::exists(picture)) {
            ++pictures;
            QCOMPARE(QImage(picture).size(), QSize(58, 58));
        }
    }
    // Fewer pictures than files proves the cancel came before the import could finish.
    QVERIFY2(pictures < files.size(), "the import ended before the cancel");
    // Every picture made belongs to a stored row: nothing finished is lost.
    QCOMPARE(pictures, report.storedCount);
    const QStringList left
        = QDir(thumbnailPath()).entryList({prefix + "_*"}, QDir::Files | QDir::Hidden);
    QCOMPARE(left.size(), pictures);
}

void TestImport::damagedFileIsReportedAndTheRestImported_data()
{
    // The missing row writes no file at all; photo.jpg holds text and is refused by its name.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("truncated") << "truncated.mp4"
                               << "not a recording";
    QTest::newRow("not a video") << "text.mp4"
                                 << "not a recording";
    QTest::newRow("zero bytes") << "empty.mp4"
                                << "unreadable";
    QTest::newRow("missing") << "missing.mp4"
                             << "unreadable";
    QTest::newRow("not a recording by its name") << "photo.jpg"
                                                 << "not a recording";
}

void TestImport::damagedFileIsReportedAndTheRestImported()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QString tag = QString(QTest::currentDataTag()).replace(' ', '_');
    const QString before = copyOfClip("damaged/" + tag + "_before.mp4");
    const QString after = copyOfClip("damaged/" + tag + "_after.mp4");
    QVERIFY(!before.isEmpty() && !after.isEmpty());
    // The damaged file sits between the two good ones, so the job must go on past it.
    const QString damaged = m_dir.filePath("damaged/" + tag + "_" + name);
    QFile whole(before);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    if (name == "truncated.mp4") // as a power cut leaves it: no index yet
        QVERIFY(writeFile(damaged, bytes.left(bytes.size() / 2)));
    else if (name == "text.mp4" || name == "photo.jpg")
        QVERIFY(writeFile(damaged, "not a video\n"));
    else if (name == "empty.mp4")
        QVERIFY(writeFile(damaged, {}));

    ImportJob job(m_store.get());
    ImportWatch watch(&job);
    job.importPaths({before, damaged, after}, false);
    QVERIFY(watch.waitForReports(1));
    const ImportReport report = watch.reports.first();
    QCOMPARE(report.problems, (Problems {{damaged, reason}}));
    QCOMPARE(report.storedCount, 2);
    QVERIFY(report.notice.isEmpty());
    // Sorted by path, "_after" comes before "_before".
    QCOMPARE(storedPaths(), (QStringList {after, before}));
    // A refused file gets no picture.
    QVERIFY(!QFile::exists(QDir(thumbnailPath()).filePath(CmdModel::thumbnailName(damaged))));
}

void TestImport::knownFilesAreSkipped()
{
    const QString a = copyOfClip(QStringLiteral("known/a.mp4"));
    const QString b = copyOfClip(QStringLiteral("known/b.mp4"));
    const QString c = copyOfClip(QStringLiteral("known/c.mp4"));
    QVERIFY(!a.isEmpty() && !b.isEmpty() && !c.isEmpty());
    ImportJob job(m_store.get());
    ImportWatch watch(&job);
    job.importPaths({a, b}, false);
    QVERIFY(watch.waitForReports(1));
    QCOMPARE(storedPaths(), (QStringList {a, b}));

    // Only the new file is imported; the known ones are not reported either.
    job.importPaths({b, c, a}, false);
    QVERIFY(watch.waitForReports(2));
    QCOMPARE(watch.started, (QList<int> {2, 1}));
    QCOMPARE(pathsOf(watch.batches.last()), QStringList {c});
    QCOMPARE(watch.reports[1].newCount, 1);
    QCOMPARE(watch.reports[1].toPlay, QStringList {c});
    QVERIFY(watch.reports[1].problems.isEmpty());

    // Nothing new: said so, and nothing to play...
    job.importPaths({a}, false);
    QVERIFY(watch.waitForReports(3));
    QVERIFY(watch.reports[2].nothingNew);
    QVERIFY(watch.reports[2].toPlay.isEmpty());
    // ...unless asked to play: then the recordings found play.
    job.importPaths({m_dir.filePath("known")}, true);
    QVERIFY(watch.waitForReports(4));
    QVERIFY(!watch.reports[3].nothingNew);
    QCOMPARE(watch.reports[3].toPlay, (QStringList {a, b, c}));
    QCOMPARE(watch.started.size(), 2);
    QCOMPARE(watch.batches.size(), 2);
    QCOMPARE(storedPaths(), (QStringList {a, b, c}));
}

void TestImport::newPathsDropListedFiles_data()
{
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("remaining");
    // Matching is by exact path, letter case included, and the picked order is kept.
    QTest::newRow("all listed") << QStringList {"/m/a.mp4", "/m/b.mp4"}
                                << QStringList {"/m/a.mp4", "/m/b.mp4"} << QStringList {};
    QTest::newRow("letter case differs: not listed")
        << QStringList {"/m/A.mp4"} << QStringList {"/m/a.mp4"} << QStringList {"/m/A.mp4"};
    QTest::newRow("order kept") << QStringList {"/m/c.mp4", "/m/a.mp4", "/m/b.mp4"}
                                << QStringList {"/m/a.mp4"} << QStringList {"/m/c.mp4", "/m/b.mp4"};
}

void TestImport::newPathsDropListedFiles()
{
    QFETCH(QStringList, picked);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, remaining);
    QList<DbModel> models;
    // Only the path of each row is set; newPaths needs nothing else here.
    for (const QString &path : listed) {
        models.append(DbModel());
        models.last().path = path;
    }
    QCOMPARE(ImportJob::newPaths(picked, models), remaining);
}

// A request made while another runs waits for it to end, and then finds
// the files the first one stored already in the library.
void TestImport::secondRequestWaitsItsTurn()
{
    const QString source = copyOfClip(QStringLiteral("turns_source.mp4"));
    QVERIFY(!source.isEmpty());
    const QString first = m_dir.filePath(QStringLiteral("turns/first"));
    const QString second = m_dir.filePath(QStringLiteral("turns/second"));
    const QStringList firstFiles = linkCopies(source, first, numberedNames("first", 40));
    const QStringList secondFiles = linkCopies(source, second, numberedNames("second", 5));
    ImportJob job(m_store.get());
    ImportWatch watch(&job);
    job.importPaths({first}, false);
    // Asked while the first is still busy: it waits, and by the time it runs the 40 first files
    // are stored, so its total is the 5 new ones.
    job.importPaths({second, first}, false);
    QVERIFY(watch.waitForReports(2));
    QCOMPARE(watch.events, (QStringList {"started 40", "finished 40", "started 5", "finished 5"}));
    QCOMPARE(pathsOf(watch.batches[0]), firstFiles);
    QCOMPARE(pathsOf(watch.batches[1]), secondFiles);
    // The table's path order puts every turns/first file before every turns/second file.
    QCOMPARE(storedPaths(), firstFiles + secondFiles);
    QVERIFY(!job.isBusy());
}

void TestImport::batchKeepsInputOrderAndSaysWhy_data()
{
    QTest::addColumn<int>("workers");
    QTest::newRow("one worker") << 1;
    QTest::newRow("three workers") << 3;
}

void TestImport::batchKeepsInputOrderAndSaysWhy()
{
    QFETCH(int, workers);
    const QString tag = QString::number(workers);
    QStringList good;
    for (int i = 0; i < 8; ++i) {
        // i = 0 gives _9 and i = 7 gives _2, so the input order is the reverse of name order and
        // the batch below proves rows follow the input, not the names.
        good << copyOfClip(QStringLiteral("order%1_%2.mp4").arg(tag).arg(9 - i));
        QVERIFY(!good.last().isEmpty());
    }
    const QString junk = m_dir.filePath("order" + tag + "_junk.mp4");
    QVERIFY(writeFile(junk, QByteArray(8192, 'j')));
    const QString empty = m_dir.filePath("order" + tag + "_empty.mp4");
    QVERIFY(writeFile(empty, {}));
    const QString missing = m_dir.filePath("order" + tag + "_missing.mp4");
    QStringList files;
    // Eleven inputs: three good, junk, two good, empty, missing, three good.
    files << good.mid(0, 3) << junk << good.mid(3, 2) << empty << missing << good.mid(5);

    ImportJob job(m_store.get());
    // Set before the import; with three workers the decodes can finish out of order.
    job.setWorkerCount(workers);
    QCOMPARE(job.workerCount(), workers);
    ImportWatch watch(&job);
    job.importPaths(files, false);
    QVERIFY(watch.waitForReports(1));

    // Rows in the order given, whichever worker finished first; the search's
    // refusals first, then the failed thumbnails in import order.
    QCOMPARE(watch.batches.size(), 1);
    QCOMPARE(pathsOf(watch.batches.first()), good);
    // The missing file is refused by the search, so it comes first; junk and empty are refused by
    // their decodes, in input order.
    const Problems problems {
        {missing, "unreadable"}, {junk, "not a recording"}, {empty, "unreadable"}};
    QCOMPARE(watch.reports.first().problems, problems);
    QList<int> counted;
    // Ten of eleven files are counted, since the missing one never reaches a worker.
    for (int i = 1; i <= files.size() - 1; ++i) // the missing file never reaches a worker
        counted << i;
    QCOMPARE(watch.progress, counted);
    for (const QString &file : qAsConst(good))
        QVERIFY(QFile::exists(QDir(thumbnailPath()).filePath(CmdModel::thumbnailName(file))));
}

void TestImport::crashMidBatchStoresNoneOfIt()
{
    QStringList files;
    for (const char *name : {"crash_1.mp4", "crash_2.mp4", "crash_3.mp4"}) {
        files << m_dir.filePath(name);
        QVERIFY(makeClip(files.last()));
    }
    QProcess importer;
    // The helper is given this process's environment, since the checks below read the library it
    // wrote.
    importer.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    // The helper in the test binary's folder imports these three files and must end by crashing.
    importer.start(QCoreApplication::applicationDirPath() + "/tst_import_crasher", files);
    QVERIFY(importer.waitForFinished(120000));
    QCOMPARE(importer.exitStatus(), QProcess::CrashExit);

    // The database must still pass SQLite's own integrity check after the crash.
    QSqlQuery check(QStringLiteral("PRAGMA integrity_check"));
    QVERIFY(check.next());
    QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    // No row survives, so the rows of the batch were written together or not at all.
    QVERIFY(storedPaths().isEmpty()); // two rows were written, none survive

    // The thumbnails made before the crash are reused by the next import.
    ImportJob job(m_store.get());
    ImportWatch watch(&job);
    // A normal import afterwards stores all three files.
    job.importPaths(files, false);
    QVERIFY(watch.waitForReports(1));
    QCOMPARE(storedPaths(), files);
}

void TestImport::pictureMatchesFfmpeg_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<QSize>("size");
    QTest::newRow("H.264 mp4 1080p") << "same_264.mp4"
                                     << "libx264" << QSize(1920, 1080);
    // An odd size, whose width and height do not divide evenly by the scaling.
    QTest::newRow("H.264 mov odd size") << "same_264.mov"
                                        << "libx264" << QSize(350, 202);
    QTest::newRow("H.264 MPEG-TS") << "same_264.ts"
                                   << "libx264" << QSize(640, 360);
    QTest::newRow("HEVC mp4") << "same_265.mp4"
                              << "libx265" << QSize(320, 240);
    QTest::newRow("MPEG-4 part 2 mov") << "same_mp4v.mov"
                                       << "mpeg4" << QSize(176, 144);
}

// Our picture against the one the ffmpeg command makes from the same file.
void TestImport::pictureMatchesFfmpeg()
{
    QFETCH(QString, name);
    QFETCH(QString, encoder);
    QFETCH(QSize, size);
    RecordingFactory factory(m_dir.path());
    factory.setEncoder(encoder);
    factory.setVideo(size.width(), size.height());
    QVERIFY2(factory.makePlain(name, 1, false), qPrintable(factory.error()));
    const QString file = factory.path(name);
    const QString ours = m_dir.filePath(name + ".ours.png");
    const QString theirs = m_dir.filePath(name + ".ffmpeg.png");
    QCOMPARE(ThumbnailMaker::makeAt(file, ours), ThumbnailResult::Made);
    QProcess ffmpeg;
    // ffmpeg's own first frame scaled to 58x58, as the reference picture.
    ffmpeg.start(RecordingFactory::ffmpegProgram(),
                 {"-v", "error", "-i", file, "-vframes", "1", "-s", "58*58", "-y", theirs});
    QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);

    // RGB888 gives three bytes per pixel in R, G, B order, so x % 3 below picks the channel.
    const QImage a = QImage(ours).convertToFormat(QImage::Format_RGB888);
    const QImage b = QImage(theirs).convertToFormat(QImage::Format_RGB888);
    QCOMPARE(a.size(), QSize(58, 58));
    QCOMPARE(b.size(), QSize(58, 58));
    double sum[3] = {0, 0, 0};
    int largest = 0;
    for (int y = 0; y < 58; ++y) {
        const uchar *p = a.constScanLine(y);
        const uchar *q = b.constScanLine(y);
        for (int x = 0; x < 58 * 3; ++x) {
            const int d = qAbs(int(p[x]) - int(q[x]));
            sum[x % 3] += d;
            largest = qMax(largest, d);
        }
    }
    // The worst channel's total divided by 58 * 58 = 3364 pixels; e.g. a total of 3364 in that
    // channel gives a mean of 1.0, the most allowed.
    const double mean = qMax(sum[0], qMax(sum[1], sum[2])) / (58 * 58);
    qInfo("%s: mean difference %.3f (worst channel), largest %d", qPrintable(name), mean, largest);
    QVERIFY2(mean <= 1.0, qPrintable(QString::number(mean)));
    QVERIFY2(largest <= 16, qPrintable(QString::number(largest)));
}

void TestImport::damagedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<ThumbnailResult>("expected");
    QTest::newRow("missing") << "missing" << ThumbnailResult::Unreadable;
    QTest::newRow("zero bytes") << "empty" << ThumbnailResult::Unreadable;
    QTest::newRow("folder named x.mp4") << "folder" << ThumbnailResult::Unreadable;
    QTest::newRow("pipe") << "pipe" << ThumbnailResult::Unreadable;
    QTest::newRow("random bytes") << "random" << ThumbnailResult::NotRecording;
    QTest::newRow("audio only") << "audio" << ThumbnailResult::NotRecording;
    QTest::newRow("cut before its index") << "cut early" << ThumbnailResult::NotRecording;
    QTest::newRow("cut after its index") << "cut after index" << ThumbnailResult::NoPicture;
    QTest::newRow("picture data scrambled") << "scrambled" << ThumbnailResult::NoPicture;
    // 4 transport packets of 188 bytes, 752 bytes in all.
    QTest::newRow("MPEG-TS cut after its tables") << "ts cut 4" << ThumbnailResult::NoPicture;
    // The first picture half there: ffmpeg shows what decodes of it, and so do we.
    QTest::newRow("MPEG-TS cut in its first picture") << "ts cut 8" << ThumbnailResult::Made;
}

// Each damage gives its own result, no picture and no left-over file.
void TestImport::damagedFiles()
{
    QFETCH(QString, kind);
    QFETCH(ThumbnailResult, expected);
    QTemporaryDir dir;
    const QString file = dir.filePath("x.mp4");
    // The picture is made inside its own folder so that anything left behind can be listed
    // afterwards.
    const QString target = dir.filePath("thumbnail/x.png");
    QVERIFY(QDir().mkpath(dir.filePath("thumbnail")));
    RecordingFactory factory(dir.path());
    // With +faststart ffmpeg puts the index before the media data; on any failure the result is
    // empty and the position checks below fail.
    const auto makeFastStart = [&]() -> QByteArray {
        // Index first, as cameras that record for streaming write it.
        QProcess ffmpeg;
        ffmpeg.start(RecordingFactory::ffmpegProgram(),
                     {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=30:duration=1",
                      "-c:v", "libx264", "-pix_fmt", "yuv420p", "-movflags", "+faststart", "-y",
                      dir.filePath("fast.mp4")});
        if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
            return {};
        QFile made(dir.filePath("fast.mp4"));
        return made.open(QIODevice::ReadOnly) ? made.readAll() : QByteArray();
    };
    const auto write = [&](const QByteArray &bytes) {
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    };
    // The missing case makes no file at all.
    if (kind == "empty") {
        QVERIFY(write({}));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(file));
    } else if (kind == "pipe") {
        // A FIFO named x.mp4; opening one to read waits for a writer that never comes, which the
        // five-second limit below would catch.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind == "random") {
        QByteArray bytes(256 * 1024, Qt::Uninitialized);
        // A fixed seed gives the same 256 KiB every run; fillRange takes a count of 32-bit words,
        // 65536 here.
        QRandomGenerator generator(7);
        generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        QVERIFY(write(bytes));
    } else if (kind == "audio") {
        QProcess ffmpeg;
        ffmpeg.start(RecordingFactory::ffmpegProgram(),
                     {"-v", "error", "-f", "lavfi", "-i", "sine=duration=1", "-y", file});
        QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
    } else if (kind == "cut early") {
        // ffmpeg writes the index last: a recording cut short by a power loss.
        QVERIFY(makeClip(dir.filePath("whole.mp4")));
        QFile whole(dir.filePath("whole.mp4"));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        // Half of a file whose index ffmpeg wrote last, so the index is lost.
        QVERIFY(write(whole.readAll().left(int(whole.size() / 2))));
    } else if (kind == "cut after index" || kind == "scrambled") {
        QByteArray bytes = makeFastStart();
        // The index of the box type "mdat"; the index box "moov" must come before it, as faststart
        // puts it.
        const int data = bytes.indexOf("mdat");
        QVERIFY(data > 0 && bytes.indexOf("moov") < data);
        if (kind == "cut after index") {
            // Keeps the index, the box type and 8 bytes of media data after it, since the payload
            // starts 4 bytes after the type.
            bytes.truncate(data + 12);
        } else {
            QRandomGenerator generator(11);
            // Every byte of media data after the box type is overwritten with seeded random bytes
            // while the index stays whole.
            for (int i = data + 4; i < bytes.size(); ++i)
                bytes[i] = char(generator.bounded(256));
        }
        QVERIFY(write(bytes));
    } else if (kind.startsWith("ts cut")) {
        factory.setVideo(640, 360);
        QVERIFY(factory.makeTransportStream("whole.ts", 1));
        QFile whole(factory.path("whole.ts"));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        // section(' ', 2) of "ts cut 4" is "4", so 188 * 4 bytes are kept.
        QVERIFY(write(whole.read(188 * kind.section(' ', 2).toInt())));
    }

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(ThumbnailMaker::makeAt(file, target), expected);
    // Every damage must be decided within five seconds.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    const QStringList left
        = QDir(dir.filePath("thumbnail")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // A made picture is the only file in the folder; any other result leaves the folder empty and
    // has a reason text.
    if (expected == ThumbnailResult::Made) {
        QCOMPARE(left, QStringList {"x.png"});
        QCOMPARE(QImage(target).size(), QSize(58, 58));
    } else {
        QCOMPARE(left, QStringList());
        QVERIFY(!ThumbnailMaker::reasonText(expected).isEmpty());
    }
}

void TestImport::cancelStopsTheDecode()
{
    const QString file = copyOfClip(QStringLiteral("cancelled.mp4"));
    QVERIFY(!file.isEmpty());
    const QString target = m_dir.filePath(QStringLiteral("cancelled.png"));
    int calls = 0;
    // ++calls then ! gives false on every call, so this run is never cancelled and only counts how
    // often the maker checks for a cancel.
    QCOMPARE(ThumbnailMaker::makeAt(file, m_dir.filePath("counted.png"), [&] { return !++calls; }),
             ThumbnailResult::Made);
    // Cancelled inside the open, the reads, and right before the picture is written.
    for (int allowed : {0, 1, calls / 2, calls - 1}) {
        int asked = 0;
        const ThumbnailResult result
            = ThumbnailMaker::makeAt(file, target, [&] { return ++asked > allowed; });
        QCOMPARE(result, ThumbnailResult::Interrupted);
        // The counting run wrote counted.png, so target only exists if a cancelled run left it.
        QVERIFY(!QFile::exists(target));
    }
    QCOMPARE(ThumbnailMaker::makeAt(file, target, [] { return false; }), ThumbnailResult::Made);
    // The picture from the line above is there, so no decode is needed.
    QCOMPARE(ThumbnailMaker::makeAt(file, target), ThumbnailResult::Reused);
}

void TestImport::turnedRecordingsAreUpright_data()
{
    // How the recording is turned: a display matrix (a, b, c, d of its first
    // two rows, 16.16) written into its track header, or a "rotate" tag.
    QTest::addColumn<QList<int>>("matrix");
    QTest::addColumn<QString>("tag");
    // Colours of the thumbnail's quarters, top left, top right, bottom left,
    // bottom right, of a picture stored red-green over blue-white.
    QTest::addColumn<QString>("quarters");
    // 1.0 in 16.16 fixed point, 65536.
    const int one = 1 << 16;
    QTest::newRow("not turned") << QList<int> {one, 0, 0, one} << QString() << "RGBW";
    QTest::newRow("matrix: quarter turn clockwise")
        << QList<int> {0, one, -one, 0} << QString() << "BRWG";
    QTest::newRow("matrix: half turn") << QList<int> {-one, 0, 0, -one} << QString() << "WBGR";
    QTest::newRow("matrix: quarter turn anticlockwise")
        << QList<int> {0, -one, one, 0} << QString() << "GWRB";
    QTest::newRow("matrix: mirrored") << QList<int> {-one, 0, 0, one} << QString() << "GRWB";
    QTest::newRow("matrix: mirrored and turned")
        << QList<int> {0, one, one, 0} << QString() << "RBGW";
    // 80 degrees clockwise: the nearest quarter turn.
    QTest::newRow("matrix: 80 degrees")
        << QList<int> {11380, 64540, -64540, 11380} << QString() << "BRWG";
    // A matrix of zeros turns nothing.
    QTest::newRow("matrix: all zero") << QList<int> {0, 0, 0, 0} << QString() << "RGBW";
    QTest::newRow("tag: 90") << QList<int>() << "90"
                             << "BRWG";
    QTest::newRow("tag: -90") << QList<int>() << "-90"
                              << "GWRB";
    // A tag that is not a number is ignored.
    QTest::newRow("tag: not a number") << QList<int>() << "sideways"
                                       << "RGBW";
}

// A recording whose camera lay on its side gets the thumbnail the player
// shows: the picture turned as its track says.
void TestImport::turnedRecordingsAreUpright()
{
    QFETCH(QList<int>, matrix);
    QFETCH(QString, tag);
    QFETCH(QString, quarters);
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.mp4");
    const auto run = [](const QStringList &arguments) {
        QProcess ffmpeg;
        ffmpeg.start(RecordingFactory::ffmpegProgram(),
                     QStringList {"-v", "error", "-y"} + arguments);
        return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
    };
    // A 128x72 picture of four 64x36 blocks: red top left, lime top right, blue bottom left, white
    // bottom right.
    QVERIFY(run({"-f", "lavfi", "-i",
                 "color=red:s=64x36[a];color=lime:s=64x36[b];color=blue:s=64x36[c];"
                 "color=white:s=64x36[d];[a][b][c][d]xstack=inputs=4:layout=0_0|w0_0|0_h0|w0_h0",
                 "-t", "1", "-pix_fmt", "yuv420p", "-c:v", "libx264", plain}));
    QString file = plain;
    if (!tag.isEmpty()) {
        // Matroska keeps any tag as written, with no display matrix beside it.
        const QString metadata = dir.filePath("tag.txt");
        QFile text(metadata);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(";FFMETADATA1\n[STREAM]\nrotate=" + tag.toUtf8() + "\n");
        text.close();
        // Remuxed without re-encoding, with the rotate tag on the video stream from the metadata
        // file.
        file = dir.filePath("tagged.mkv");
        QVERIFY(run({"-i", plain, "-f", "ffmetadata", "-i", metadata, "-map", "0",
                     "-map_metadata:s:v:0", "1:s:0", "-c", "copy", file}));
    } else if (!matrix.isEmpty()) {
        QFile mp4(plain);
        QVERIFY(mp4.open(QIODevice::ReadWrite));
        const QByteArray bytes = mp4.readAll();
        // Index of the box type; the version byte follows it.
        const int box = bytes.indexOf("tkhd");
        QVERIFY(box > 0 && bytes.at(box + 4) == 0); // version 0
        // After the version, three times, the track, a reserved word, the
        // duration, 8 reserved bytes, layer, group, volume and 2 reserved.
        QDataStream out(&mp4);
        // 4 bytes of version and flags, five 4-byte words, 8 reserved bytes, 4 for layer and group
        // and 4 for volume and reserved make 40, where the matrix starts.
        mp4.seek(box + 4 + 40);
        // QDataStream writes big-endian by default, as MP4 stores numbers; the zero fills the
        // matrix's third entry, between b and c.
        out << qint32(matrix[0]) << qint32(matrix[1]) << qint32(0) << qint32(matrix[2])
            << qint32(matrix[3]);
        QVERIFY(mp4.flush());
    }

    const QString target = dir.filePath("thumbnail.png");
    QCOMPARE(ThumbnailMaker::makeAt(file, target), ThumbnailResult::Made);
    const QImage picture(target);
    QCOMPARE(picture.size(), QSize(58, 58));
    // Picks the closest of the four colours by squared RGB distance; Qt::green is pure green, the
    // same as ffmpeg's lime, and the start value exceeds the largest distance so some colour
    // always wins.
    const auto nearest = [](QColor c) {
        const QList<QPair<char, QColor>> colours {
            {'R', Qt::red}, {'G', Qt::green}, {'B', Qt::blue}, {'W', Qt::white}};
        char best = '?';
        int bestDistance = 3 * 255 * 255 + 1;
        for (const auto &[name, colour] : colours) {
            const int dr = c.red() - colour.red(), dg = c.green() - colour.green(),
                      db = c.blue() - colour.blue();
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = name;
            }
        }
        return best;
    };
    QString seen;
    // The centres of the four 29x29 quarters of the 58x58 thumbnail.
    for (const QPoint &point : {QPoint(14, 14), QPoint(43, 14), QPoint(14, 43), QPoint(43, 43)})
        seen += QLatin1Char(nearest(picture.pixelColor(point)));
    QCOMPARE(seen, quarters);
}

void TestImport::threeDFlag_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("is3D");
    // A front camera's "F" says nothing: the telemetry decides on first play.
    QTest::newRow("front") << "20240101_120000_F.MP4" << false;
    QTest::newRow("rear") << "20240101_120000_R.MP4" << false;
    QTest::newRow("lower f") << "20240101_120000_f.mp4" << false;
    // None of these names may make a row 3D.
    QTest::newRow("numbered") << "FILE0001.MP4" << false;
}

void TestImport::threeDFlag()
{
    QFETCH(QString, name);
    QFETCH(bool, is3D);
    DbModel model;
    // rowFor builds the row for a path and an import stamp; its jsonMessage column is parsed back
    // into a model to read the 3D flag.
    model.fromJsonMessage(ImportJob::rowFor(m_dir.filePath(name), "20240101120000000")
                              .toDbMap()
                              .value(QStringLiteral("jsonMessage")));
    QCOMPARE(model.is3DVideo, is3D);
}

KELMORA_TEST_MAIN(QCoreApplication, TestImport)
#include "tst_import.moc"
