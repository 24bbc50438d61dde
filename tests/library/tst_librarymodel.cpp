// The library as a model and what plays from it, on a real library file and
// without a screen: loading and sorting, the channels of one moment, next and
// previous, deleting and emptying, trips and their figures, and how changes
// reach the views (rows inserted and removed, never a reset where order allows).
// Every model is watched by QAbstractItemModelTester.
#include "app/AppManager.h"
#include "app/Helpers.h"
#include "library/CmdModel.h"
#include "library/DbManager.h"
#include "library/DbModel.h"
#include "library/LibraryModel.h"
#include "library/PlayQueue.h"
#include "library/RecordStore.h"
#include "library/ThumbnailMaker.h"
#include "library/VideoMessage.h"
#include "tests/fixtures/RecordingFactory.h"
#include "tests/support/LibraryRows.h"
#include "tests/support/TestHome.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {
const QString ImportTime = QStringLiteral("20240101120000000");

QStringList namesOf(const QList<DbModel> &group)
{
    QStringList names;
    for (const DbModel &model : group)
        names << model.fileName;
    return names;
}

// What a view of the model shows: the recordings' names, each trip's in
// brackets, row by row as the model's own rows and parents give them.
QString shown(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        if (!index.data(LibraryModel::IsTripRole).toBool()) {
            rows << index.data().toString();
            continue;
        }
        QStringList clips;
        for (int clip = 0; clip < model.rowCount(index); ++clip)
            clips << model.index(clip, 0, index).data().toString();
        rows << "[" + clips.join(' ') + "]";
    }
    return rows.join(' ');
}

QStringList namesInOrder(const LibraryModel &model)
{
    QStringList names;
    for (const DbModel *entry : model.entriesInOrder())
        names << entry->fileName;
    return names;
}

// One reading a second at a steady speed, starting at the given latitude.
QVector<FixtureSample> steadyDrive(double knots, double latNmea)
{
    QVector<FixtureSample> samples;
    for (int i = 0; i < 4; ++i) {
        FixtureSample s;
        s.second = i;
        s.latNmea = latNmea + 0.01 * i;
        s.speedKnots = knots;
        samples << s;
    }
    return samples;
}

// Everything the play queue tells the player and the list.
struct QueueLog
{
    QList<QList<DbModel>> groups;
    QList<QPair<QString, bool>> current;
    QList<TripPlay> trips;
    int nothing = 0;

    explicit QueueLog(PlayQueue *queue)
    {
        QObject::connect(queue, &PlayQueue::groupChosen,
                         [this](const QList<DbModel> &group) { groups << group; });
        QObject::connect(
            queue, &PlayQueue::currentChanged,
            [this](const QString &path, bool select) { current << qMakePair(path, select); });
        QObject::connect(queue, &PlayQueue::tripPlaying,
                         [this](const TripPlay &play) { trips << play; });
        QObject::connect(queue, &PlayQueue::nothingToPlay, [this] { ++nothing; });
    }
    QStringList lastGroup() const
    {
        return groups.isEmpty() ? QStringList() : namesOf(groups.last());
    }
    QString lastPlayed() const { return lastGroup().value(0); }
};

// The changes a model announced.
struct ChangeLog
{
    QSignalSpy resets;
    QSignalSpy inserts;
    QSignalSpy removals;
    QSignalSpy moves;
    explicit ChangeLog(QAbstractItemModel *model)
        : resets(model, &QAbstractItemModel::modelReset)
        , inserts(model, &QAbstractItemModel::rowsInserted)
        , removals(model, &QAbstractItemModel::rowsRemoved)
        , moves(model, &QAbstractItemModel::rowsMoved)
    {
    }
};
} // namespace

class TestLibraryModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loadsSortedAndResorts();
    void rowsSortByWhenRecorded_data();
    void rowsSortByWhenRecorded();
    void chosenRowPlaysWithItsChannels();
    void playModeChangeRebuildsTheGroup();
    void navigationWrapsAround();
    void deletingKeepsWhatPlaysInStep_data();
    void deletingKeepsWhatPlaysInStep();
    void emptyingLeavesNothing();
    void sameNameInThreeFoldersKeepsEachItsOwn();
    void viewChoiceIsRemembered();
    void eventCountOnlyWhereKnown();
    void tripsGroupWithFiguresInTheSpeedUnit();
    void playingATripGoesFileByFile();
    void tripsStayRightThroughDeleteAndAdd();
    void batchesAreInsertedNotReset_data();
    void batchesAreInsertedNotReset();
    void factsRegroupTheirTrip_data();
    void factsRegroupTheirTrip();

private:
    QString touch(const QString &name);
    DbModel entry(const QString &name, const QString &time = ImportTime);
    void store(const DbModel &row);
    // A one-minute recording starting `minute` minutes after 2023-05-01 12:00
    // UTC on the front or rear channel, with the facts the player stores once
    // it read the file.
    DbModel clip(int minute, char channel);
    // A trip of five minutes on two channels, then a single front recording
    // after a ten-minute gap.
    void storeTwoTrips();
    LibraryModel *makeModel(bool tripView = false);

    QTemporaryDir m_media;
    std::unique_ptr<RecordStore> m_store;
    std::vector<std::unique_ptr<LibraryModel>> m_models;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

void TestLibraryModel::initTestCase()
{
    QVERIFY(m_media.isValid());
    AppManager::instance();
}

void TestLibraryModel::init()
{
    m_store = std::make_unique<RecordStore>();
    QVERIFY(m_store->removeAll());
    AppManager::instance()->setPlayModelType(PlayMode::ThreeChannels);
    AppManager::instance()->setSpeedUnitType(SpeedUnit::KilometresPerHour);
}

void TestLibraryModel::cleanup()
{
    m_testers.clear();
    m_models.clear();
    m_store.reset();
}

QString TestLibraryModel::touch(const QString &name)
{
    return touchFile(m_media.path(), name);
}

DbModel TestLibraryModel::entry(const QString &name, const QString &time)
{
    return libraryRow(m_media.path(), name, time);
}

void TestLibraryModel::store(const DbModel &row)
{
    QVERIFY(m_store->addRow(row));
}

DbModel TestLibraryModel::clip(int minute, char channel)
{
    return clipRow(m_media.path(), minute, channel, ImportTime);
}

void TestLibraryModel::storeTwoTrips()
{
    for (int minute = 0; minute < 5; ++minute) {
        store(clip(minute, 'F'));
        store(clip(minute, 'R'));
    }
    store(clip(15, 'F'));
}

LibraryModel *TestLibraryModel::makeModel(bool tripView)
{
    m_models.push_back(std::make_unique<LibraryModel>(m_store.get()));
    LibraryModel *model = m_models.back().get();
    m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
        model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    model->setTripView(tripView);
    model->reload();
    return model;
}

void TestLibraryModel::loadsSortedAndResorts()
{
    store(entry("b_later.mp4", "20240102120000000"));
    store(entry("z_first.mp4", "20240101120000000"));
    store(entry("a_first.mp4", "20240101120000000"));
    LibraryModel *model = makeModel();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(shown(*model), QString("a_first.mp4 z_first.mp4 b_later.mp4"));
    // Files without a read clock show their files' times, marked.
    QCOMPARE(model->index(0, 0).data(LibraryModel::TimeTextRole).toString(),
             QString("2024-01-01 12:00:00 (file time)"));
    QCOMPARE(model->index(0, 0).data(LibraryModel::SizeTextRole).toString(), QString("1.0MB"));

    // Descending: newest first, names still ascending.
    model->setDescending(true);
    QCOMPARE(shown(*model), QString("b_later.mp4 a_first.mp4 z_first.mp4"));
    QCOMPARE(namesInOrder(*model), QStringList({"b_later.mp4", "a_first.mp4", "z_first.mp4"}));
    QCOMPARE(model->indexOf(model->entry(model->index(1, 0))->path).row(), 1);
    model->setDescending(false);
    QCOMPARE(shown(*model), QString("a_first.mp4 z_first.mp4 b_later.mp4"));
}

void TestLibraryModel::rowsSortByWhenRecorded_data()
{
    QTest::addColumn<bool>("tripView");
    QTest::newRow("flat") << false;
    QTest::newRow("trips") << true;
}

void TestLibraryModel::rowsSortByWhenRecorded()
{
    QFETCH(bool, tripView);
    const auto local
        = [](const QDateTime &utc) { return utc.toLocalTime().toString("yyyy-MM-dd HH:mm:ss"); };
    const QDateTime noon(QDate(2023, 5, 1), QTime(12, 0), Qt::UTC);
    // Imported in the opposite order to their recording: the later drive
    // first, then a file never read (its file from 12:30), then the earlier
    // drive; last a row whose file is gone.
    const DbModel later = clipRow(m_media.path(), 60, 'F', "20240101120000000");
    const DbModel unread = entry("unread.mp4", "20240102120000000");
    QFile file(unread.path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(noon.addSecs(30 * 60), QFileDevice::FileModificationTime));
    file.close();
    const DbModel earlier = clipRow(m_media.path(), 0, 'F', "20240103120000000");
    DbModel gone = entry("gone.mp4", "20220101120000000");
    QVERIFY(QFile::remove(gone.path));
    for (const DbModel &row : {later, unread, earlier, gone})
        store(row);
    LibraryModel *model = makeModel(tripView);
    const QStringList ascending = {"gone.mp4", earlier.fileName, "unread.mp4", later.fileName};
    QCOMPARE(namesInOrder(*model), ascending);
    const QHash<QString, QString> times = {
        {earlier.fileName, local(noon)},
        {later.fileName, local(noon.addSecs(3600))},
        {"unread.mp4", local(noon.addSecs(1800)) + " (file time)"},
        {"gone.mp4", "2022-01-01 12:00:00 (import time)"},
    };
    for (const QString &name : ascending) {
        const QModelIndex index = model->indexOf(QDir(m_media.path()).filePath(name));
        QCOMPARE(index.data(LibraryModel::TimeTextRole).toString(), times.value(name));
    }
    model->setDescending(true);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(namesInOrder(*model), descending);

    // Its clock, read later, moves the unread file past the later drive,
    // row by row; the order is the one a fresh load gives.
    model->setDescending(false);
    ChangeLog changes(model);
    const DbModel read = clipRow(m_media.path(), 90, 'F', unread.time);
    model->setFacts(unread.path, read.clip, -1);
    QCOMPARE(namesInOrder(*model),
             QStringList({"gone.mp4", earlier.fileName, later.fileName, "unread.mp4"}));
    QCOMPARE(model->indexOf(unread.path).data(LibraryModel::TimeTextRole).toString(),
             local(noon.addSecs(90 * 60)));
    QCOMPARE(changes.resets.size(), 0);
    QCOMPARE(changes.moves.size(), 1);
}

void TestLibraryModel::chosenRowPlaysWithItsChannels()
{
    store(entry("20240101_120000_0001_F.MP4"));
    store(entry("20240101_120000_0001_R.MP4"));
    store(entry("20240101_120000_0001_I.MP4"));
    store(entry("20240101_130000_0002_F.MP4"));
    LibraryModel *model = makeModel();
    PlayQueue queue(model);
    QueueLog log(&queue);
    QSignalSpy busy(&queue, &PlayQueue::busyChanged);
    const QString rear = QDir(m_media.path()).filePath("20240101_120000_0001_R.MP4");

    queue.playEntry(rear);
    QCOMPARE(log.groups.size(), 1);
    QCOMPARE(log.lastGroup(),
             QStringList({"20240101_120000_0001_R.MP4", "20240101_120000_0001_F.MP4",
                          "20240101_120000_0001_I.MP4"}));
    QCOMPARE(log.current.last(), qMakePair(rear, true));
    QCOMPARE(queue.currentPath(), rear);
    QCOMPARE(queue.group().size(), 3);
    // Busy until the player reports back.
    QVERIFY(queue.isBusy());
    QCOMPARE(busy.size(), 1);
    queue.setBusy(false);

    AppManager::instance()->setPlayModelType(PlayMode::OneChannel);
    queue.playEntry(rear);
    QCOMPARE(log.lastGroup(), QStringList({"20240101_120000_0001_R.MP4"}));

    // A row whose file is gone plays nothing, but is still the chosen one.
    QVERIFY(QFile::remove(rear));
    queue.setBusy(false);
    queue.playEntry(rear);
    QCOMPARE(log.groups.size(), 3);
    QVERIFY(log.groups.last().isEmpty());
    // A path the library does not hold is no choice at all.
    queue.playEntry(QDir(m_media.path()).filePath("unknown.mp4"));
    QCOMPARE(log.groups.size(), 3);
}

void TestLibraryModel::playModeChangeRebuildsTheGroup()
{
    store(entry("20240101_120000_0001_F.MP4"));
    store(entry("20240101_120000_0001_R.MP4"));
    AppManager::instance()->setPlayModelType(PlayMode::OneChannel);
    LibraryModel *model = makeModel();
    PlayQueue queue(model);
    QueueLog log(&queue);
    // Nothing chosen yet: nothing announced.
    queue.playModeChanged(choiceNumber(PlayMode::TwoChannels));
    QCOMPARE(log.groups.size(), 0);
    queue.playEntry(model->entry(model->index(0, 0))->path);
    QCOMPARE(log.lastGroup(), QStringList({"20240101_120000_0001_F.MP4"}));
    queue.playModeChanged(choiceNumber(PlayMode::TwoChannels));
    QCOMPARE(log.lastGroup(),
             QStringList({"20240101_120000_0001_F.MP4", "20240101_120000_0001_R.MP4"}));
}

void TestLibraryModel::navigationWrapsAround()
{
    for (int i = 0; i < 3; ++i)
        store(entry(QString("clip_%1.mp4").arg(i), QString("2024010112000000%1").arg(i)));
    AppManager::instance()->setPlayModelType(PlayMode::OneChannel);
    LibraryModel *model = makeModel();
    PlayQueue queue(model);
    QueueLog log(&queue);
    const QString first = model->entry(model->index(0, 0))->path;
    const QString last = model->entry(model->index(2, 0))->path;
    QCOMPARE(model->entryAfter(last, 1), first);
    QCOMPARE(model->entryAfter(first, -1), last);
    QCOMPARE(model->entryAfter(first, 4), model->entry(model->index(1, 0))->path);

    queue.playNextOf(last);
    QCOMPARE(log.lastPlayed(), QString("clip_0.mp4"));
    // While the player opens a group, steps are dropped.
    queue.playNextOf(first);
    QCOMPARE(log.groups.size(), 1);
    queue.setBusy(false);
    queue.playPreviousOf(first);
    QCOMPARE(log.lastPlayed(), QString("clip_2.mp4"));
    QCOMPARE(log.current.last(), qMakePair(last, true));
    // The same group again, without choosing its row in the list.
    queue.setBusy(false);
    queue.playSameAs(first);
    QCOMPARE(log.lastPlayed(), QString("clip_0.mp4"));
    QCOMPARE(log.current.last(), qMakePair(first, false));
    // Another letter case of the playing file is still the listed one.
    queue.setBusy(false);
    queue.playNextOf(first.toUpper().replace(m_media.path().toUpper(), m_media.path()));
    QCOMPARE(log.lastPlayed(), QString("clip_1.mp4"));
    // The playing file is gone from the library: nothing is left to play.
    queue.setBusy(false);
    QCOMPARE(log.nothing, 0);
    queue.playNextOf(QDir(m_media.path()).filePath("gone.mp4"));
    QCOMPARE(log.nothing, 1);
}

void TestLibraryModel::deletingKeepsWhatPlaysInStep_data()
{
    QTest::addColumn<QString>("chosen"); // empty: nothing chosen
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("playsNext"); // empty: no group chosen again
    QTest::addColumn<QStringList>("groupNext");
    const QString f = "20240101_120000_0001_F.MP4", r = "20240101_120000_0001_R.MP4",
                  later = "20240101_130000_0002_F.MP4";
    QTest::newRow("the playing row: the next one plays") << f << f << r << QStringList({r});
    QTest::newRow("a group member: the group plays without it") << f << r << f << QStringList({f});
    QTest::newRow("another row: what plays goes on") << f << later << QString() << QStringList();
    QTest::newRow("nothing chosen") << QString() << f << QString() << QStringList();
}

void TestLibraryModel::deletingKeepsWhatPlaysInStep()
{
    QFETCH(QString, chosen);
    QFETCH(QString, deleted);
    QFETCH(QString, playsNext);
    QFETCH(QStringList, groupNext);
    // Two channels of one moment, then another moment: rows F, R, later.
    for (const char *name :
         {"20240101_120000_0001_F.MP4", "20240101_120000_0001_R.MP4", "20240101_130000_0002_F.MP4"})
        store(entry(name));
    AppManager::instance()->setPlayModelType(PlayMode::TwoChannels);
    LibraryModel *model = makeModel();
    PlayQueue queue(model);
    const QString dir = m_media.path() + "/";
    if (!chosen.isEmpty())
        queue.playEntry(dir + chosen);
    queue.setBusy(false);
    QueueLog log(&queue);
    ChangeLog changes(model);

    queue.removeEntry(dir + deleted);
    QCOMPARE(model->entryCount(), 2);
    QVERIFY(!model->entry(dir + deleted));
    QVERIFY(!storedPaths("LoadFiles").contains(dir + deleted));
    QCOMPARE(storedPaths("LoadFiles").size(), 2);
    QCOMPARE(changes.removals.size(), 1);
    QCOMPARE(changes.resets.size(), 0);
    QCOMPARE(log.nothing, 0);
    if (playsNext.isEmpty()) {
        QCOMPARE(log.groups.size(), 0);
        QCOMPARE(queue.currentPath(), chosen.isEmpty() ? QString() : dir + chosen);
        return;
    }
    QCOMPARE(log.groups.size(), 1);
    QCOMPARE(log.lastGroup(), groupNext);
    QCOMPARE(queue.currentPath(), dir + playsNext);
    QCOMPARE(namesOf(queue.group()), groupNext);
    // The list shows the next row chosen when the chosen one went.
    if (chosen == deleted)
        QCOMPARE(log.current.first(), qMakePair(dir + playsNext, true));
}

void TestLibraryModel::emptyingLeavesNothing()
{
    for (int i = 0; i < 4; ++i)
        store(entry(QString("clip_%1.mp4").arg(i)));
    VideoMessage record;
    record.fileName = "clip_0.mp4";
    record.path = QDir(m_media.path()).filePath(record.fileName);
    QVERIFY(m_store->saveRecord(record));
    LibraryModel *model = makeModel();
    PlayQueue queue(model);
    queue.playEntry(record.path);
    queue.setBusy(false);
    QueueLog log(&queue);

    queue.removeAll();
    QCOMPARE(log.nothing, 1);
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->entryCount(), 0);
    QVERIFY(queue.group().isEmpty());
    QVERIFY(queue.currentPath().isEmpty());
    QCOMPARE(storedPaths("LoadFiles"), QStringList());
    QCOMPARE(storedPaths("VideoMessage"), QStringList());

    // Deleting the only row while it plays empties the library the same way.
    store(entry("only.mp4"));
    model->reload();
    queue.playEntry(QDir(m_media.path()).filePath("only.mp4"));
    queue.setBusy(false);
    queue.removeEntry(QDir(m_media.path()).filePath("only.mp4"));
    QCOMPARE(log.nothing, 2);
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(queue.currentPath().isEmpty());
    QCOMPARE(storedPaths("LoadFiles"), QStringList());
}

void TestLibraryModel::sameNameInThreeFoldersKeepsEachItsOwn()
{
    // A camera restarts its numbering after each format: three FILE0001.MP4,
    // each with its own drive and picture size. The first was added by an
    // earlier version (name-keyed thumbnail and cached record).
    QStringList paths;
    const QSize sizes[] = {{160, 90}, {96, 160}, {128, 128}};
    const double knots[] = {20, 40, 60};
    for (int i = 0; i < 3; ++i) {
        const QString folder = QDir(m_media.path()).filePath(QString("card%1").arg(i + 1));
        QVERIFY(QDir().mkpath(folder));
        RecordingFactory factory(folder);
        factory.setPreset("ultrafast");
        factory.setVideo(sizes[i].width(), sizes[i].height());
        QVERIFY2(factory.makeTextStream("FILE0001.MP4", steadyDrive(knots[i], 2232.1 + i)),
                 qPrintable(factory.error()));
        paths << factory.path("FILE0001.MP4");
    }
    DbModel earlier;
    earlier.path = paths[0];
    earlier.fileName = "FILE0001.MP4";
    earlier.time = "20230101120000000";
    earlier.size = "0.1";
    earlier.is3DVideo = true; // what earlier versions stored for an "F" in the name
    store(earlier);
    QImage legacy(58, 58, QImage::Format_RGB32);
    legacy.fill(Qt::red);
    QVERIFY(legacy.save(thumbnailPath() + "/FILE0001_.png"));
    // As the render view of earlier versions cached it, after its first play.
    VideoMessage cached = m_store->find(earlier);
    QVERIFY(m_store->saveRecord(cached));

    LibraryModel *model = makeModel();
    // The other two arrive as an import stores them: thumbnail, row, batch.
    QList<DbModel> batch;
    for (int i : {1, 2}) {
        QCOMPARE(ThumbnailMaker::make(paths[i]), ThumbnailResult::Made);
        DbModel row;
        row.path = paths[i];
        row.fileName = "FILE0001.MP4";
        row.time = ImportTime;
        row.size = "0.1";
        row.thumbnail = CmdModel::thumbnailName(paths[i]);
        batch << row;
    }
    QCOMPARE(m_store->addRows(batch), 2);
    model->addRows(batch);
    QCOMPARE(model->rowCount(), 3);

    // Each row names its own picture: the old row its old one.
    QImage own[3];
    for (int i = 0; i < 3; ++i) {
        own[i] = QImage(model->indexOf(paths[i]).data(LibraryModel::ThumbnailRole).toString())
                     .convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!own[i].isNull(), qPrintable(paths[i]));
    }
    QCOMPARE(own[0], legacy);
    QVERIFY(own[1] != own[2] && own[1] != legacy);

    // Each has its own telemetry, first parsed then from the cache, as the
    // player looks it up and stores it.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 3; ++i) {
            VideoMessage record = m_store->find(*model->entry(paths[i]));
            QVERIFY2(qAbs(record.maxSpeed.toDouble() - knots[i]) < 0.01,
                     qPrintable(QString("%1: %2 knots").arg(paths[i], record.maxSpeed)));
            QCOMPARE(record.path, paths[i]);
            // The old row's record is read, not parsed.
            QCOMPARE(record.isSave, i == 0 || pass == 1);
            if (!record.isSave)
                QVERIFY(m_store->saveRecord(record));
        }
    }

    // The chosen row stays chosen through a re-sort in either direction.
    PlayQueue queue(model);
    queue.playEntry(paths[1]);
    queue.setBusy(false);
    QCOMPARE(queue.group().size(), 1); // the same name is no other channel
    // Undated, the three sort by their files' times: the second stays in the middle.
    model->setDescending(true);
    QCOMPARE(model->entry(model->index(1, 0))->path, paths[1]);
    model->setDescending(false);
    QCOMPARE(queue.currentPath(), paths[1]);
    QCOMPARE(model->entry(model->indexOf(paths[1]))->path, paths[1]);
    QCOMPARE(model->pathMatching(paths[2]), paths[2]);

    // Deleting one keeps the others' rows and records, the old row's too.
    queue.removeEntry(paths[1]);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(storedPaths("LoadFiles"), QStringList({paths[0], paths[2]}));
    QCOMPARE(storedPaths("VideoMessage"), QStringList({paths[0], paths[2]}));
    queue.removeEntry(paths[0]);
    QCOMPARE(storedPaths("LoadFiles"), QStringList({paths[2]}));
    QCOMPARE(storedPaths("VideoMessage"), QStringList({paths[2]}));
    QCOMPARE(QImage(model->index(0, 0).data(LibraryModel::ThumbnailRole).toString())
                 .convertToFormat(QImage::Format_RGB32),
             own[2]);
}

void TestLibraryModel::viewChoiceIsRemembered()
{
    // A front camera's row as earlier versions stored it ("F": is3DVideo
    // true), and a panoramic channel whose cached record is of the panoramic type.
    DbModel front = entry("20240101_120000_0001_F.MP4");
    front.is3DVideo = true;
    store(front);
    const DbModel panoramic = entry("20240101_120000_0001_A.MP4");
    store(panoramic);
    VideoMessage record;
    record.fileName = panoramic.fileName;
    record.path = panoramic.path;
    record.filesType = 3;
    QVERIFY(m_store->saveRecord(record));
    AppManager::instance()->setPlayModelType(PlayMode::OneChannel);
    LibraryModel *model = makeModel();
    QVERIFY(!model->showsPanorama(*model->entry(front.path)));
    QVERIFY(model->showsPanorama(*model->entry(panoramic.path)));

    PlayQueue queue(model);
    QueueLog log(&queue);
    queue.setPanorama(front.path, true); // not playing: nothing opens again
    queue.setPanorama(panoramic.path, false);
    QCOMPARE(log.groups.size(), 0);
    QCOMPARE(model->entry(front.path)->viewChoice, DbModel::ViewChoice::Panorama);
    QVERIFY(model->showsPanorama(*model->entry(front.path)));
    QVERIFY(!model->showsPanorama(*model->entry(panoramic.path)));

    // Remembered by the library.
    LibraryModel *again = makeModel();
    QCOMPARE(again->entry(front.path)->viewChoice, DbModel::ViewChoice::Panorama);
    QCOMPARE(again->entry(panoramic.path)->viewChoice, DbModel::ViewChoice::Flat);
    QVERIFY(!again->showsPanorama(*again->entry(panoramic.path)));

    // Choosing for the playing recording opens it again, with the choice.
    queue.playEntry(front.path);
    queue.setBusy(false);
    queue.setPanorama(front.path, false);
    QCOMPARE(log.groups.size(), 2);
    QCOMPARE(log.groups.last().value(0).path, front.path);
    QCOMPARE(log.groups.last().value(0).viewChoice, DbModel::ViewChoice::Flat);
    QCOMPARE(log.current.last(), qMakePair(front.path, false));
}

void TestLibraryModel::eventCountOnlyWhereKnown()
{
    store(entry("a_with_events.mp4", "20240101120000000"));
    store(entry("b_cached.mp4", "20240101120000001"));
    store(entry("c_never_read.mp4", "20240101120000002"));
    const QString withEvents = QDir(m_media.path()).filePath("a_with_events.mp4");
    // Caching a record stores its count with the default limits; one without
    // samples has none.
    VideoMessage record;
    record.fileName = "b_cached.mp4";
    record.path = QDir(m_media.path()).filePath("b_cached.mp4");
    QList<int> counts;
    connect(
        m_store.get(), &RecordStore::factsStored, this,
        [&counts](const QString &, const ClipFacts &, int eventCount) { counts << eventCount; });
    QVERIFY(m_store->saveRecord(record));
    QCOMPARE(counts, QList<int>({0}));
    // As a record with three events leaves its row.
    QVERIFY(DbManager::instance()->mergeJsonMessage(DbTableKind::LoadFiles, "path", withEvents,
                                                    {{DbModel::EventCountKey, 3}}));

    LibraryModel *model = makeModel();
    const QList<int> expected = {3, 0, -1};
    for (int row = 0; row < 3; ++row)
        QCOMPARE(model->index(row, 0).data(LibraryModel::EventCountRole).toInt(), expected[row]);
    QCOMPARE(model->index(0, 0).data(LibraryModel::EventToolTipRole).toString(),
             QString("Driving events: 3"));
    // The count survives the row being written again (a view choice, say).
    model->setViewChoice(withEvents, true);
    QCOMPARE(makeModel()->index(0, 0).data(LibraryModel::EventCountRole).toInt(), 3);

    // A read record's facts reach the row: a count, or -1 to keep it.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    model->setFacts(QDir(m_media.path()).filePath("c_never_read.mp4"), ClipFacts(), 5);
    QCOMPARE(model->index(2, 0).data(LibraryModel::EventCountRole).toInt(), 5);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), model->index(2, 0));
    model->setFacts(withEvents, ClipFacts(), -1);
    QCOMPARE(model->index(0, 0).data(LibraryModel::EventCountRole).toInt(), 3);
}

void TestLibraryModel::tripsGroupWithFiguresInTheSpeedUnit()
{
    storeTwoTrips();
    LibraryModel *model = makeModel(true);
    QCOMPARE(model->tripCount(), 2);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->rowCount(model->tripIndex(0)), 10);
    QCOMPARE(model->rowCount(model->tripIndex(1)), 1);
    QCOMPARE(model->trip(0).clips.size(), 10);
    QCOMPARE(model->trip(0).leadClips.size(), 5);
    QCOMPARE(model->trip(1).clips.size(), 1);
    QVERIFY(model->tripIndex(0).data(LibraryModel::IsTripRole).toBool());
    QVERIFY(!model->entry(model->tripIndex(0)));
    QVERIFY(!(model->flags(model->tripIndex(0)) & Qt::ItemIsSelectable));
    QCOMPARE(model->tripIndex(1).data(LibraryModel::TripNumberRole).toInt(), 1);
    // Recordings in start order under their trip; the lead's in playing order.
    QStringList lead;
    for (int minute = 0; minute < 5; ++minute)
        lead << QDir(m_media.path())
                    .filePath(QString("2023_0501_12%1_F.MOV").arg(minute * 100, 4, 10, QChar('0')));
    QCOMPARE(model->tripLeadPaths(0), lead);
    QCOMPARE(model->tripOf(lead[3]), 0);
    QCOMPARE(model->indexOf(lead[1]).parent(), model->tripIndex(0));
    QCOMPARE(model->indexOf(lead[1]).row(), 2);
    QCOMPARE(model->indexOf(lead[1]).data(LibraryModel::TripNumberRole).toInt(), 0);
    QCOMPARE(namesInOrder(*model).value(1), QString("2023_0501_120000_R.MOV"));

    // Start and end in the computer's time, the figures of the lead channel.
    const QDateTime start = QDateTime(QDate(2023, 5, 1), QTime(12, 0), Qt::UTC).toLocalTime();
    const QModelIndex first = model->tripIndex(0);
    QCOMPARE(first.data(LibraryModel::TripTitleRole).toString(),
             start.toString("yyyy-MM-dd  HH:mm") + QChar(0x2013)
                 + start.addSecs(300).toString("HH:mm") + " local time");
    QCOMPARE(first.data().toString(), first.data(LibraryModel::TripTitleRole).toString());
    QCOMPARE(first.data(LibraryModel::TripFiguresRole).toString(),
             QString("5:00  \u00B7  5.0 km  \u00B7  Files: 10"));
    QCOMPARE(model->tripIndex(1).data(LibraryModel::TripFiguresRole).toString(),
             QString("1:00  \u00B7  1.0 km  \u00B7  Files: 1"));
    // Another unit: the views hear that the headers' texts changed.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    AppManager::instance()->setSpeedUnitType(SpeedUnit::MilesPerHour);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), model->tripIndex(0));
    QCOMPARE(changed.first().at(1).toModelIndex(), model->tripIndex(1));
    QCOMPARE(first.data(LibraryModel::TripFiguresRole).toString(),
             QString("5:00  \u00B7  3.1 mi  \u00B7  Files: 10"));

    // A recording without facts is a trip of its own, without a date.
    store(entry("no_facts.mp4"));
    model->reload();
    QCOMPARE(model->tripCount(), 3);
    QCOMPARE(model->tripIndex(2).data(LibraryModel::TripTitleRole).toString(),
             QString("Recording without a date"));
    QCOMPARE(model->tripIndex(2).data(LibraryModel::TripFiguresRole).toString(),
             QString("Files: 1"));
    QCOMPARE(namesOf(model->rowsWithoutClipFacts()), QStringList({"no_facts.mp4"}));

    // The flat list is as it always was.
    model->setTripView(false);
    QCOMPARE(model->tripCount(), 0);
    QCOMPARE(model->rowCount(), 12);
    QCOMPARE(model->tripOf(lead[3]), -1);
    QCOMPARE(model->index(0, 0).data().toString(), QString("2023_0501_120000_F.MOV"));
    QCOMPARE(model->index(10, 0).data().toString(), QString("2023_0501_121500_F.MOV"));
}

void TestLibraryModel::playingATripGoesFileByFile()
{
    storeTwoTrips();
    AppManager::instance()->setPlayModelType(PlayMode::TwoChannels);
    LibraryModel *model = makeModel(true);
    PlayQueue queue(model);
    QueueLog log(&queue);
    queue.playTrip(0);
    QCOMPARE(log.groups.size(), 1);
    QCOMPARE(log.lastGroup(), QStringList({"2023_0501_120000_F.MOV", "2023_0501_120000_R.MOV"}));
    QCOMPARE(log.current.last().first, model->tripLeadPaths(0).value(0));
    QCOMPARE(log.trips.size(), 1);
    const TripPlay play = log.trips.last();
    QCOMPARE(play.index, 0);
    QCOMPARE(play.leadPaths.size(), 5);
    QCOMPARE(play.clipCount(), 10);

    // Each end plays the trip's next front file with its rear one, not the
    // next row (the rear file of the same minute).
    for (int minute = 1; minute < 5; ++minute) {
        queue.setBusy(false);
        queue.playNextOf(play.leadPaths[minute - 1]);
        QCOMPARE(log.lastPlayed(),
                 QString("2023_0501_120%1_F.MOV").arg(minute * 100, 3, 10, QChar('0')));
        QCOMPARE(log.groups.last().size(), 2);
        QCOMPARE(log.trips.last().index, minute);
        QCOMPARE(queue.tripPlay().index, minute);
    }
    // Back one, then past the last file the next trip plays.
    queue.setBusy(false);
    queue.playPreviousOf(play.leadPaths[4]);
    QCOMPARE(log.lastPlayed(), QString("2023_0501_120300_F.MOV"));
    queue.setBusy(false);
    queue.playNextOf(play.leadPaths[3]);
    queue.setBusy(false);
    queue.playNextOf(play.leadPaths[4]);
    QCOMPARE(log.lastGroup(), QStringList({"2023_0501_121500_F.MOV"}));
    QCOMPARE(log.trips.last().leadPaths.size(), 1);
    // Before the first file of a trip, the trip before plays from its first file.
    queue.setBusy(false);
    queue.playPreviousOf(model->tripLeadPaths(1).value(0));
    QCOMPARE(log.lastPlayed(), QString("2023_0501_120000_F.MOV"));
    QCOMPARE(queue.tripPlay().key(), play.key());

    // A file chosen by hand plays alone and ends the trip.
    queue.setBusy(false);
    const QString rear = model->entry(model->index(1, 0, model->tripIndex(0)))->path;
    queue.playEntry(rear);
    QCOMPARE(log.lastPlayed(), QString("2023_0501_120000_R.MOV"));
    QVERIFY(!log.trips.last().isActive());
    QVERIFY(!queue.tripPlay().isActive());
    // Next from a trip's last row goes past the trip between them.
    queue.setBusy(false);
    queue.playNextOf(model->entry(model->index(9, 0, model->tripIndex(0)))->path);
    QCOMPARE(log.lastPlayed(), QString("2023_0501_121500_F.MOV"));
    QVERIFY(!queue.tripPlay().isActive());
}

void TestLibraryModel::tripsStayRightThroughDeleteAndAdd()
{
    storeTwoTrips();
    AppManager::instance()->setPlayModelType(PlayMode::TwoChannels);
    LibraryModel *model = makeModel(true);
    PlayQueue queue(model);
    QueueLog log(&queue);
    queue.playTrip(0);
    queue.setBusy(false);
    QCOMPARE(queue.tripPlay().index, 0);
    ChangeLog changes(model);

    // Deleting the playing front file goes on with the trip's next part,
    // not the next row (the rear file of the same minute).
    const QString next = model->tripLeadPaths(0).value(1);
    queue.removeEntry(model->tripLeadPaths(0).value(0));
    QCOMPARE(log.lastGroup(), QStringList({"2023_0501_120100_F.MOV", "2023_0501_120100_R.MOV"}));
    QCOMPARE(queue.currentPath(), next);
    QVERIFY(log.current.contains(qMakePair(next, true)));
    QVERIFY(queue.tripPlay().isActive());
    QCOMPARE(queue.tripPlay().index, 0);
    QCOMPARE(queue.tripPlay().leadPaths.value(0), next);
    QCOMPARE(log.trips.last().leadPaths.size(), 4);
    QCOMPARE(model->tripCount(), 2);
    QCOMPARE(model->trip(0).clips.size(), 9);
    QCOMPARE(model->rowCount(model->tripIndex(0)), 9);
    // The rear channel leads the listed trip now: it has more fixes.
    QCOMPARE(QFileInfo(model->tripLeadPaths(0).value(0)).fileName(),
             QString("2023_0501_120000_R.MOV"));
    QCOMPARE(model->tripLeadPaths(0).size(), 5);
    QCOMPARE(changes.resets.size(), 0);
    // Its last part deleted while it plays, the trip has nothing left to go
    // on with: the next row plays alone.
    // (A click on the route plays a part from a second: only the trip's own.)
    const QString last = queue.tripPlay().leadPaths.last();
    QSignalSpy starts(&queue, &PlayQueue::startChosen);
    queue.setBusy(false);
    queue.playTripPartAt(model->tripLeadPaths(0).value(0), 30);
    QCOMPARE(starts.size(), 0);
    queue.playTripPartAt(last, 30);
    queue.setBusy(false);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts.first(), QVariantList({last, 30}));
    QCOMPARE(queue.currentPath(), last);
    QCOMPARE(queue.tripPlay().index, 3);
    queue.removeEntry(last);
    queue.setBusy(false);
    QCOMPARE(log.lastPlayed(), QString("2023_0501_120400_R.MOV"));
    QVERIFY(!queue.tripPlay().isActive());

    // Deleting lead files of the playing trip: the trip goes on without them.
    queue.playTrip(0);
    queue.setBusy(false);
    QCOMPARE(log.lastPlayed(), QString("2023_0501_120000_R.MOV"));
    const QStringList lead = queue.tripPlay().leadPaths;
    queue.removeEntry(lead[2]);
    QCOMPARE(queue.tripPlay().leadPaths, QStringList({lead[0], lead[1], lead[3], lead[4]}));
    QCOMPARE(queue.tripPlay().index, 0);
    queue.playNextOf(lead[0]);
    queue.setBusy(false);
    queue.playNextOf(lead[1]);
    queue.setBusy(false);
    QCOMPARE(log.lastPlayed(), QString("2023_0501_120300_R.MOV"));
    QCOMPARE(queue.tripPlay().index, 2);
    queue.removeEntry(lead[0]); // before the playing one
    QCOMPARE(queue.tripPlay().index, 1);
    queue.playNextOf(lead[3]);
    queue.setBusy(false);
    QCOMPARE(log.lastPlayed(), QString("2023_0501_120400_R.MOV"));
    QCOMPARE(log.trips.last().index, 2);
    // Still one drive: the front channel bridges the rear one's gap.
    QCOMPARE(model->tripCount(), 2);
    QCOMPARE(model->rowCount(model->tripIndex(0)), 6);

    // A file added later (an import's batch) joins the last trip and plays.
    const DbModel added = clip(16, 'F');
    store(added);
    model->addRows({added});
    QCOMPARE(model->tripCount(), 2);
    QCOMPARE(model->trip(1).clips.size(), 2);
    QCOMPARE(model->tripOf(added.path), 1);
    queue.playFirstOf({added.path});
    QCOMPARE(log.groups.last().value(0).path, added.path);
    QCOMPARE(changes.resets.size(), 0);

    // Emptying leaves no trip behind.
    queue.removeAll();
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->tripCount(), 0);
    QVERIFY(!queue.tripPlay().isActive());
}

void TestLibraryModel::batchesAreInsertedNotReset_data()
{
    QTest::addColumn<bool>("tripView");
    QTest::addColumn<bool>("descending");
    QTest::newRow("flat, ascending") << false << false;
    QTest::newRow("flat, descending") << false << true;
    QTest::newRow("trips, ascending") << true << false;
    QTest::newRow("trips, descending") << true << true;
}

void TestLibraryModel::batchesAreInsertedNotReset()
{
    QFETCH(bool, tripView);
    QFETCH(bool, descending);
    // A drive with a gap (minutes 0-1 and 3-4), a recording never read, and
    // an earlier import.
    for (int minute : {0, 1, 3, 4}) {
        store(clip(minute, 'F'));
        store(clip(minute, 'R'));
    }
    store(entry("m_unread.mp4"));
    store(entry("old.mp4", "20231201120000000"));
    LibraryModel *model = makeModel(tripView);
    model->setDescending(descending);
    ChangeLog changes(model);

    // One import in three batches, rows of one batch time sorting between
    // those of another; then a later import.
    const QList<QList<DbModel>> batches = {
        {clip(2, 'R'), clip(2, 'F'), entry("c_unread.mp4")}, // fills the gap: one drive
        {clip(5, 'F'), clip(-1, 'R'), entry("z_unread.mp4")}, // extends it at both ends
        {clip(30, 'F'), clip(30, 'R'), entry("a_unread.mp4")}, // a new drive
        {entry("later.mp4", "20240301120000000")},
    };
    int rows = model->entryCount();
    for (const QList<DbModel> &batch : batches) {
        for (const DbModel &row : batch)
            store(row);
        const int insertsBefore = changes.inserts.size();
        model->addRows(batch);
        rows += batch.size();
        QCOMPARE(model->entryCount(), rows);
        QVERIFY(changes.inserts.size() > insertsBefore);
        // As the list would show them had it been loaded now.
        LibraryModel *fresh = makeModel(tripView);
        fresh->setDescending(descending);
        QCOMPARE(shown(*model), shown(*fresh));
        QCOMPARE(namesInOrder(*model), namesInOrder(*fresh));
    }
    QCOMPARE(changes.resets.size(), 0);
    if (!tripView)
        QCOMPARE(changes.removals.size(), 0);
    else
        QCOMPARE(model->tripCount(), 2 + 6); // two drives, six never read
}

void TestLibraryModel::factsRegroupTheirTrip_data()
{
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QVector<int>>("order"); // the rows' facts arrive in this order
    QTest::newRow("in list order") << false << QVector<int> {0, 1, 2, 3, 4, 5};
    QTest::newRow("in list order, descending") << true << QVector<int> {0, 1, 2, 3, 4, 5};
    // The last recording dated first moves ahead of the undated ones.
    QTest::newRow("out of order") << false << QVector<int> {5, 0, 3, 1, 2, 4};
    QTest::newRow("out of order, descending") << true << QVector<int> {5, 0, 3, 1, 2, 4};
}

void TestLibraryModel::factsRegroupTheirTrip()
{
    QFETCH(bool, descending);
    QFETCH(QVector<int>, order);
    // Rows as an earlier version stored them: no facts. Three minutes on two
    // channels, one drive once read.
    QList<DbModel> read;
    for (int minute = 0; minute < 3; ++minute) {
        for (char channel : {'F', 'R'}) {
            DbModel withFacts = clip(minute, channel);
            read << withFacts;
            withFacts.hasClip = false;
            withFacts.clip = ClipFacts();
            store(withFacts);
        }
    }
    LibraryModel *model = makeModel(true);
    model->setDescending(descending);
    QCOMPARE(model->tripCount(), 6);
    QCOMPARE(model->rowsWithoutClipFacts().size(), 6);
    ChangeLog changes(model);

    for (int n : order) {
        // As a read record leaves its facts in its row.
        QVERIFY(DbManager::instance()->mergeJsonMessage(
            DbTableKind::LoadFiles, "path", read[n].path,
            {{QLatin1String(ClipFacts::JsonKey), read[n].clip.toJson()}}));
        model->setFacts(read[n].path, read[n].clip, -1);
        LibraryModel *fresh = makeModel(true);
        fresh->setDescending(descending);
        QCOMPARE(shown(*model), shown(*fresh));
    }
    QCOMPARE(model->tripCount(), 1);
    QCOMPARE(model->rowCount(model->tripIndex(0)), 6);
    QVERIFY(model->rowsWithoutClipFacts().isEmpty());
    QVERIFY(changes.inserts.size() > 0);
    QCOMPARE(changes.resets.size(), 0);

    // In the flat view facts change a row's data, never the rows.
    model->setTripView(false);
    ChangeLog flat(model);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    model->setFacts(read[0].path, read[0].clip, 2);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(flat.resets.size() + flat.inserts.size() + flat.removals.size(), 0);
}

KELMORA_TEST_MAIN(QCoreApplication, TestLibraryModel)
#include "tst_librarymodel.moc"
