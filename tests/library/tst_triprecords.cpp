// A playing trip's records, read on a worker from a real library file: in
// the trip's order, a file without a cached record as its path alone, only the
// latest trip answered, and nothing written where there is no library.
#include "library/DbManager.h"
#include "library/RecordStore.h"
#include "library/TripRecordLoader.h"
#include "library/VideoMessage.h"
#include "tests/support/TestHome.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Builds a cached record with one valid GPS sample per second, keyed "0", "1", and so on. Latitude
// steps 0.0002 per second, so 3 seconds gives 22.500000, 22.500200 and 22.500400. duration holds
// the seconds as text.
VideoMessage recordOf(const QString &path, int seconds)
{
    VideoMessage record;
    record.path = path;
    record.fileName = QFileInfo(path).fileName();
    record.duration = QString::number(seconds);
    for (int i = 0; i < seconds; ++i) {
        GpsItem item;
        item.status = true;
        item.latitude = QString::number(22.5 + i * 0.0002, 'f', 6);
        item.longitude = QStringLiteral("114.07");
        item.speed = QStringLiteral("40");
        record.gpsItems.insert(QString::number(i), item);
    }
    return record;
}

// Reduces records to their paths so their order can be compared with the trip as a single list.
QStringList pathsOf(const QVector<VideoMessage> &records)
{
    QStringList paths;
    for (const VideoMessage &record : records)
        paths << record.path;
    return paths;
}
} // namespace

class TestTripRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void recordsComeInTheTripsOrder();
    void onlyTheLatestTripIsAnswered();
    void noLibraryFileGivesPathsAlone();
};

// The store is emptied first so records left by another run cannot answer for b. Then only a (3 s)
// and c (5 s) are saved, which leaves b uncached.
void TestTripRecords::initTestCase()
{
    RecordStore store;
    QVERIFY(store.removeAll());
    for (const auto &leg :
         {qMakePair(QString("/cam/a.MOV"), 3), qMakePair(QString("/cam/c.MOV"), 5)}) {
        VideoMessage record = recordOf(leg.first, leg.second);
        QVERIFY(store.saveRecord(record));
    }
}

void TestTripRecords::recordsComeInTheTripsOrder()
{
    TripRecordLoader loader(DbManager::instance()->databasePath());
    QSignalSpy loaded(&loader, &TripRecordLoader::loaded);
    // The trip order c, b, a differs from both the saving order and name order, so matching paths
    // show the loader keeps the trip's order.
    const QStringList trip = {"/cam/c.MOV", "/cam/b.MOV", "/cam/a.MOV"};
    loader.load(trip);
    QVERIFY(loaded.wait(10000));
    // The first argument of loaded echoes the requested trip; the second carries the records as
    // QVector<VideoMessage>.
    QCOMPARE(loaded.first().at(0).toStringList(), trip);
    const auto records = loaded.first().at(1).value<QVector<VideoMessage>>();
    QCOMPARE(pathsOf(records), trip);
    // c was saved with 5 seconds of samples. a, third in the trip, was saved with 3 and duration
    // "3".
    QCOMPARE(records[0].trackSeconds().size(), 5);
    // Never cached: only its path, no samples.
    QCOMPARE(records[1].trackSeconds().size(), 0);
    QCOMPARE(records[1].duration, QString());
    QCOMPARE(records[2].trackSeconds().size(), 3);
    QCOMPARE(records[2].duration, QString("3"));
    QVERIFY(!loader.isLoading());
}

void TestTripRecords::onlyTheLatestTripIsAnswered()
{
    TripRecordLoader loader(DbManager::instance()->databasePath());
    QSignalSpy loaded(&loader, &TripRecordLoader::loaded);
    // The first trip's answer, whenever its worker ends, comes after the
    // second was asked for: it is stale.
    loader.load({"/cam/a.MOV"});
    loader.load({"/cam/c.MOV", "/cam/a.MOV"});
    // Waits until neither worker is still running, then lets queued signals arrive, so a late
    // answer for the first trip would be counted.
    QTRY_VERIFY_WITH_TIMEOUT(!loader.isLoading(), 10000);
    QCoreApplication::processEvents();
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first().at(0).toStringList(), QStringList({"/cam/c.MOV", "/cam/a.MOV"}));
}

void TestTripRecords::noLibraryFileGivesPathsAlone()
{
    // The temporary folder is empty, so the library file path names nothing that exists.
    QTemporaryDir folder;
    const QString missing = folder.filePath("KelmoraPlayerFile.db");
    TripRecordLoader loader(missing);
    QSignalSpy loaded(&loader, &TripRecordLoader::loaded);
    loader.load({"/cam/a.MOV"});
    QVERIFY(loaded.wait(10000));
    const auto records = loaded.first().at(1).value<QVector<VideoMessage>>();
    QCOMPARE(pathsOf(records), QStringList({"/cam/a.MOV"}));
    QVERIFY(records[0].gpsItems.isEmpty());
    // Reading must not create the library file.
    QVERIFY(!QFileInfo::exists(missing));
}

KELMORA_TEST_MAIN(QCoreApplication, TestTripRecords)
#include "tst_triprecords.moc"
