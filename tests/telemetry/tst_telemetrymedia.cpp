// GPSTool and kelmora-telemetry on real generated recordings: every reader
// path, damaged and hostile files, and a cross-check with exiftool.
#include "library/DbModel.h"
#include "telemetry/GPSTool.h"
#include "tests/fixtures/FixtureTracks.h"
#include "tests/fixtures/Mp4Box.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Fills only path and fileName; every other field keeps its default. exporterJson adds size and
// is3DVideo itself when it must rebuild the exporter's exact record.
DbModel modelFor(const QString &path)
{
    DbModel model;
    model.path = path;
    model.fileName = QFileInfo(path).fileName();
    return model;
}

// Each call uses a fresh GPSTool, so no state carries over between files. Several tests drop the
// result and only need the full parse to return without crashing or hanging.
VideoMessage parsed(const QString &path)
{
    GPSTool tool;
    tool.parse(modelFor(path));
    return tool.record;
}

// The samples of a record as one comparable text.
QString samplesText(const VideoMessage &record)
{
    // GPS lines come first, then G-sensor lines, each in the containers' own iteration order. A
    // sample that moves between seconds or between kinds therefore changes the text. Status and
    // angle are left out, so comparisons through this text ignore them.
    QStringList lines;
    for (auto it = record.gpsItems.cbegin(); it != record.gpsItems.cend(); ++it)
        lines << it.key() + " " + it->latitude + " " + it->longitude + " " + it->speed;
    for (auto it = record.gsensorItems.cbegin(); it != record.gsensorItems.cend(); ++it)
        lines << it.key() + " g " + it->join(' ');
    return lines.join('\n');
}

// The box reader itself, whatever libavformat's probe makes of a damaged file.
VideoMessage readBoxesOf(const QString &file, bool blockTrack)
{
    // Calls one box reader directly on a fresh tool and skips the full parse, so tests see exactly
    // what that reader extracts. Callers choose readBlockTrack by a ".MOV" suffix on the fixture
    // name and readGpsBox otherwise.
    GPSTool tool;
    if (blockTrack)
        tool.readBlockTrack(file);
    else
        tool.readGpsBox(file);
    return tool.record;
}

using Mutation = std::function<void(QByteArray &)>;
} // namespace
// Lets Mutation be a QtTest data column (addColumn and QFETCH). The macro has to sit outside the
// anonymous namespace, which is why the namespace is closed and then reopened around it.
Q_DECLARE_METATYPE(Mutation)
namespace {

// Expected positions (from the camera's ddmm.mmmm values, single precision)
// and speeds of the stored seconds 0, 1, 4 and 5 of the standard drive;
// second 2 is an invalid fix and second 3 jumps a degree away.
const QStringList nmeaPositions = {"22.535389 114.076126", "22.536665 114.076660",
                                   "22.539169 114.079170", "22.539999 114.079994"};
// Expected for the binary stream. It stores the same drive in another form, so these positions
// differ from nmeaPositions in the last digits, e.g. 114.076134 against 114.076126.
const QStringList dmsPositions = {"22.535389 114.076134", "22.536667 114.076668",
                                  "22.539167 114.079170", "22.540001 114.080002"};

// initTestCase writes the block-track clips under these names. The names carry the camera clock's
// start times 13:00:00, 13:01:00 and 13:12:00, and _F or _R separates front from rear, as
// exporterTrips expects.
const char *const clockFront1 = "2023_0501_130000_F.MOV";
const char *const clockFront2 = "2023_0501_130100_F.MOV";
const char *const clockFront3 = "2023_0501_131200_F.MOV";
const char *const clockRear = "2023_0501_130000_R.MOV";
// A plain two-second recording made in initTestCase with no fixes. exporterTimes expects it to add
// no GeoJSON feature.
const char *const noFixes = "nofixes.mp4";

// Standard output of kelmora-telemetry with args; fails the test on a
// non-zero exit.
QByteArray telemetryOutput(const QStringList &args)
{
    // qFail only records the failure and does not leave the calling test. Whatever the program
    // printed is still returned, and the caller's next checks run on it.
    QProcess process;
    process.start(KELMORA_TELEMETRY_PROGRAM, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        QTest::qFail(qPrintable("kelmora-telemetry " + args.join(' ')
                                + " failed: " + process.readAllStandardError()),
                     __FILE__, __LINE__);
    return process.readAllStandardOutput();
}

// "HH:mm:ss" on the recording day as UTC text.
QString utcOn(int second)
{
    // Adds twelve hours to the given second because the payloads say 12:00 while the names say
    // 13:00. For example, utcOn(3) gives 12:00:03 and utcOn(720) gives 12:12:00 on the recording
    // day.
    return QTime(0, 0).addSecs(12 * 3600 + second).toString("'2023-05-01T'HH:mm:ss'Z'");
}

// One GPX track as parsed by gpxTracks: its name and, per segment, the time text of each point.
struct GpxTrack
{
    QString name;
    QVector<QStringList> segments; // per point: its <time>, empty when it has none
};

// Walks start elements in document order. A trk opens a track, a trkseg adds a segment to the
// newest track, and a trkpt adds an empty time to the newest segment. A following time element
// overwrites that entry, so points without a time stay "". A name is taken only once a track
// exists.
QVector<GpxTrack> gpxTracks(const QByteArray &text)
{
    QVector<GpxTrack> tracks;
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("trk"))
            tracks.append(GpxTrack());
        else if (xml.name() == QLatin1String("name") && !tracks.isEmpty())
            tracks.last().name = xml.readElementText();
        else if (xml.name() == QLatin1String("trkseg"))
            tracks.last().segments.append(QStringList());
        else if (xml.name() == QLatin1String("trkpt"))
            tracks.last().segments.last().append(QString());
        else if (xml.name() == QLatin1String("time"))
            tracks.last().segments.last().last() = xml.readElementText();
    }
    // Reports the XML error but still returns the tracks read before it.
    if (xml.hasError())
        QTest::qFail(qPrintable(xml.errorString()), __FILE__, __LINE__);
    return tracks;
}

// Times the generated clips' points must carry: none for the first three,
// none stored for second 10 (invalid fix).
QStringList expectedTimes(int startSecond, int seconds)
{
    // expectedTimes(0, 60) yields 59 entries: three empty ones for the year-2000 fixes, then
    // utcOn(3) to utcOn(9) and utcOn(11) to utcOn(59). The index i counts from the clip's start,
    // so expectedTimes(60, 60) also leaves out its own clip-relative second 10, which is
    // utcOn(70).
    QStringList times;
    for (int i = 0; i < seconds; ++i) {
        if (i != 10)
            times << (i < 3 ? QString() : utcOn(startSecond + i));
    }
    return times;
}

// The points gpsbabel reads from a GPX file's tracks, each as its "date time"
// (empty without a time); a single "refused" when gpsbabel rejects the file.
QStringList gpsbabelPoints(const QString &gpx)
{
    // Asks gpsbabel for track points (-t) from GPX, written as unicsv to standard output. A failed
    // run or a non-zero exit collapses to the single marker "refused".
    QProcess process;
    process.start("gpsbabel", {"-t", "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {"refused"};
    // The first line is the unicsv header. The Date and Time columns are looked up in it by name,
    // not by position.
    QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
    const QList<QByteArray> header = lines.takeFirst().trimmed().split(',');
    const int date = header.indexOf("Date"), time = header.indexOf("Time");
    QStringList points;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        // Without a Date column every point reads "". A point with empty date and time fields
        // joins to " ", which trims to "", so points without a time count as empty strings.
        points << (date < 0 ? QString()
                            : QString(fields.value(date) + " " + fields.value(time)).trimmed());
    }
    return points;
}

} // namespace

// QtTest runs these private slots in declaration order after initTestCase. The definitions below
// follow a different order. All tests read the recordings that initTestCase writes into m_tmp.
class TelemetryMediaTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordings_data();
    void recordings();
    void hevcProbe();
    void severalRecordsASecondKeepTheLast();
    void oddNames_data();
    void oddNames();
    void unreadableFiles_data();
    void unreadableFiles();
    void transportStreamIsNotOpened_data();
    void transportStreamIsNotOpened();
    void hostileFiles_data();
    void hostileFiles();
    void recordPastTheEnd_data();
    void recordPastTheEnd();
    void truncatedAndFlippedFiles();
    void exiftoolAgrees_data();
    void exiftoolAgrees();
    void exporterJson();
    void exporterGpxAndCsv();
    void exporterErrors();
    void exporterBatch_data();
    void exporterBatch();
    void exporterTimes();
    void namesAndTimesWhateverTheLocale_data();
    void namesAndTimesWhateverTheLocale();
    void exporterTrips();

private:
    // Resolves a fixture name inside the temporary folder. It relies on m_dir, which initTestCase
    // sets.
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Writes a damaged copy of a fixture and returns its path.
    QString mutated(const char *name, const Mutation &mutation);

    // The XXXXXX part is replaced with a unique suffix. QTemporaryDir removes the folder with its
    // recordings when the test object is destroyed.
    QTemporaryDir m_tmp {QDir::tempPath() + "/kelmora-telemetry-XXXXXX"};
    QDir m_dir;
};

void TelemetryMediaTest::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    // The block-track layout is recognised by the underscores of the whole path.
    QVERIFY2(!m_tmp.path().contains('_'), qPrintable(m_tmp.path()));
    // From here on path() and m_dir.filePath() resolve into the temporary folder.
    m_dir.setPath(m_tmp.path());
    // Writes every FixtureNames recording. It returns an error text, which is empty on success.
    const QString error = makeAllRecordings(m_tmp.path());
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Drives on a camera clock an hour ahead of UTC: the payload (layout-A
    // blocks, no day) says 12:00, the name 13:00. The first three fixes carry a receiver's year
    // 2000, second 10 is an invalid fix (G-sensor only). Two one-minute clips run on without a
    // break; the third starts ten minutes after; the rear camera records twenty seconds of the
    // first.
    RecordingFactory factory(m_tmp.path());
    // Keeps the tail of one long drive from startSecond onward, so drive(60, 60) continues exactly
    // where drive(0, 60) stops. Minute and second come from the absolute second: t = 75 gives
    // minute 1, second 15. The year-2000 fixes and the 'V' status use the clip-relative index i,
    // so every clip gets its own.
    const auto drive = [](int startSecond, int seconds) {
        QVector<FixtureSample> samples = longDrive(startSecond + seconds).mid(startSecond);
        for (int i = 0; i < samples.size(); ++i) {
            const int t = startSecond + i;
            samples[i].minute = t / 60;
            samples[i].second = t % 60;
            if (i < 3)
                samples[i].year = 2000;
            if (i == 10)
                samples[i].status = 'V';
        }
        return samples;
    };
    // The rear clip holds the same first twenty seconds as the first front clip.
    const QPair<const char *, QVector<FixtureSample>> clips[] = {{clockFront1, drive(0, 60)},
                                                                 {clockFront2, drive(60, 60)},
                                                                 {clockFront3, drive(720, 20)},
                                                                 {clockRear, drive(0, 20)}};
    // Every clock clip is written as a block track in sample-size mode. Their names keep the
    // underscores of the block-track layout.
    for (const auto &clip : clips)
        QVERIFY2(factory.makeBlockTrack(clip.first, clip.second,
                                        RecordingFactory::BlockMode::SampleSize),
                 qPrintable(factory.error()));
    QVERIFY2(factory.makePlain(noFixes, 2, false), qPrintable(factory.error()));
}

void TelemetryMediaTest::recordings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("positions");
    QTest::addColumn<QStringList>("speeds");
    QTest::addColumn<QStringList>("gsensor0");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("maxSpeed");
    QTest::addColumn<QString>("average"); // of the three counted speeds, fractions kept
    QTest::addColumn<int>("filesType");
    QTest::addColumn<bool>("high");
    QTest::addColumn<bool>("audio");

    // Speeds at the stored seconds 0, 1, 4 and 5. The zero at second 4 is not counted, so the
    // average is (35.2 + 36.4 + 38.9) / 3 = 36.833. For the binary stream it is (35.097 + 36.177 +
    // 38.877) / 3 = 36.717.
    const QStringList a = {"35.200", "36.400", "0", "38.900"};
    // G-sensor axes of second 0. The box layouts give six-digit values, while the two streams give
    // the rounded gMilli values.
    const QStringList gA = {"0.117188", "-0.0585938", "0.976563"};
    const QStringList gMilli = {"0.12", "-0.06", "1"};
    // stored is 4 for the four kept fixes of each layout. Only the binary stream, at ten records a
    // second, stores 40. The filesType, profile and audio columns differ per fixture, as listed.
    QTest::newRow("gps box, layout A, 264")
        << FixtureNames::gpsBoxA264 << nmeaPositions << a << gA << 4 << "38.900"
        << "36.833" << 3 << false << false;
    QTest::newRow("gps box, layout A")
        << FixtureNames::gpsBoxA << nmeaPositions << a << gA << 4 << "38.900"
        << "36.833" << 5 << true << true;
    QTest::newRow("gps box, layout B") << FixtureNames::gpsBoxB << nmeaPositions << a
                                       << QStringList({"0.46875", "0", "3.90625"}) << 4 << "38.900"
                                       << "36.833" << 0 << true << true;
    QTest::newRow("block track, sample sizes")
        << FixtureNames::blockSampleSize << nmeaPositions << a << gA << 4 << "38.900"
        << "36.833" << 0 << true << false;
    QTest::newRow("block track, chunk offsets")
        << FixtureNames::blockChunkOffset << nmeaPositions << a << gA << 4 << "38.900"
        << "36.833" << 0 << true << false;
    QTest::newRow("text stream") << FixtureNames::textStream << nmeaPositions
                                 << QStringList({"35.2", "36.4", "0", "38.9"}) << gMilli << 4
                                 << "38.900"
                                 << "36.833" << 0 << true << true;
    QTest::newRow("binary stream, 10 a second")
        << FixtureNames::binaryStream << dmsPositions
        << QStringList({"35.097", "36.177", "0", "38.877"}) << gMilli << 40 << "38.877"
        << "36.717" << 0 << true << true;
}

void TelemetryMediaTest::severalRecordsASecondKeepTheLast()
{
    // 25 records over 3 seconds (9 a second): each second keeps the axes of
    // its last record, the one cut short by the end of the stream included.
    QVector<FixtureSample> records(25, standardDrive().first());
    for (int i = 0; i < records.size(); ++i)
        records[i].acc[0] = 100 * i;
    RecordingFactory factory(m_tmp.path());
    QVERIFY2(factory.makeBinaryStream("ninepersecond.mp4", records, 10),
             qPrintable(factory.error()));
    // At nine records a second, the last records are 8, 17 and 24. Record 24 closes the third,
    // shortened second.
    const VideoMessage r = parsed(m_dir.filePath("ninepersecond.mp4"));
    QCOMPARE(r.gsensorItems.keys(), QStringList({"0", "1", "2"}));
    // The expected value mirrors a float division by 1000 printed to six significant digits.
    // Record 17 gives 1700 / 1000, printed as "1.7".
    for (const auto &[second, last] : {std::pair<const char *, int> {"0", 8}, {"1", 17}, {"2", 24}})
        QCOMPARE(r.gsensorItems.value(second).value(0),
                 QString::number(double(float(100 * last) / 1000.0f), 'g', 6));
}

void TelemetryMediaTest::recordings()
{
    QFETCH(QString, name);
    QFETCH(QStringList, positions);
    QFETCH(QStringList, speeds);
    QFETCH(QStringList, gsensor0);
    QFETCH(int, stored);
    QFETCH(QString, maxSpeed);
    QFETCH(QString, average);
    QFETCH(int, filesType);
    QFETCH(bool, high);
    QFETCH(bool, audio);

    // Every fixture is a six-second, 30 fps, 160x90 H.264 clip, so these probe fields are the same
    // in every row.
    const VideoMessage r = parsed(m_dir.filePath(name));
    QCOMPARE(r.duration, QString("6"));
    QCOMPARE(r.durationM, qint64(6000));
    QCOMPARE(r.videoFrameRate, QString("30"));
    QCOMPARE(r.width + "x" + r.height, QString("160x90"));
    QCOMPARE(r.videoAspect, QString("16:9"));
    QCOMPARE(r.resolution, QString("160*90"));
    QCOMPARE(r.videoCodec, QString("H264"));
    QCOMPARE(r.hwdec, QString("NO"));
    QCOMPARE(r.pixelFormat, QString("nv12"));
    QCOMPARE(r.demuxer, QString("lavf"));
    // format is the complete suffix and name the base name: "a.b.mp4" would give "b.mp4" and "a".
    QCOMPARE(r.format, QFileInfo(name).completeSuffix());
    QCOMPARE(r.name, QFileInfo(name).baseName());
    QVERIFY(r.videoBitRate.toLongLong() > 0);
    QCOMPARE(r.audioBitRate.isEmpty(), !audio);
    QCOMPARE(r.isProfileHigh, high);

    // Second 2 (invalid fix) and second 3 (the one-degree jump) are not stored. The loop below
    // pairs the i-th key with the i-th expected row, so it also depends on this key order.
    QCOMPARE(r.gpsItems.keys(), QStringList({"0", "1", "4", "5"}));
    const QStringList keys = r.gpsItems.keys();
    for (int i = 0; i < keys.size(); ++i) {
        const GpsItem &item = r.gpsItems[keys[i]];
        QCOMPARE(item.latitude + " " + item.longitude, positions[i]);
        QCOMPARE(item.speed, speeds[i]);
        QVERIFY(item.status);
    }
    QCOMPARE(r.gpsItems["0"].angle, 270.0f);
    QCOMPARE(r.gpsItems["5"].angle, 275.0f);
    // The G-sensor is kept for all six seconds, including the two without a stored fix.
    QCOMPARE(r.gsensorItems.size(), 6);
    QCOMPARE(r.gsensorItems["0"], gsensor0);
    QCOMPARE(r.aevSpeed, average);
    // The test expects distance to carry the same text as aevSpeed.
    QCOMPARE(r.distance, r.aevSpeed);
    QCOMPARE(r.maxSpeed, maxSpeed);
    // Three speeds are counted because the zero speed of second 4 is left out of the average.
    QCOMPARE(r.totalSpeedNum, 3);
    QCOMPARE(r.gpsTotailNum, stored);
    QVERIFY(r.isChina);
    QCOMPARE(r.filesType, filesType);
}

void TelemetryMediaTest::hevcProbe()
{
    RecordingFactory factory(m_tmp.path());
    // Switches the factory to HEVC at 320x240. This row expects "Yes" for hwdec, where the H.264
    // rows expect "NO".
    factory.setEncoder("libx265");
    factory.setVideo(320, 240);
    QVERIFY2(factory.makePlain("hevc.mp4", 2, false), qPrintable(factory.error()));
    const VideoMessage r = parsed(factory.path("hevc.mp4"));
    QCOMPARE(r.videoCodec, QString("HEVC(H265)"));
    QCOMPARE(r.hwdec, QString("Yes"));
    // 320x240 reduces by 80 to 4:3.
    QCOMPARE(r.videoAspect, QString("4:3"));
    QCOMPARE(r.resolution, QString("320*240"));
    QVERIFY(!r.isProfileHigh); // Main profile
    QVERIFY(r.audioBitRate.isEmpty());
    QVERIFY(r.gpsItems.isEmpty());
}

void TelemetryMediaTest::oddNames_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    // The names mix spaces, both kinds of quote, a shell-like $(x) and CJK text, to check that
    // neither the parser nor the program mangles a path.
    QTest::newRow("spaces, quotes, CJK")
        << FixtureNames::textStream << "行车 记录 \"it's\" $(x).mp4";
    // The block-layout copy keeps its underscores, since the block-track layout is recognised by
    // them.
    QTest::newRow("block layout, CJK")
        << FixtureNames::blockChunkOffset << "2023_0501_120000_后.MOV";
    QTest::newRow("gps box, CJK") << FixtureNames::gpsBoxB << "路线 B.mp4";
}

void TelemetryMediaTest::oddNames()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    const QString target = m_dir.filePath(name);
    // QFile::copy fails when the target exists, so a copy left by an earlier run is removed first.
    QFile::remove(target);
    QVERIFY(QFile::copy(m_dir.filePath(source), target));
    const VideoMessage original = parsed(m_dir.filePath(source));
    const VideoMessage copy = parsed(target);
    QCOMPARE(copy.name, QFileInfo(name).baseName());
    QCOMPARE(copy.duration, QString("6"));
    // The copy must give exactly the samples of its source. Only the base name may differ.
    QCOMPARE(samplesText(copy), samplesText(original));

    QProcess process;
    // The command-line program must also open the odd path and print the first latitude in its
    // CSV.
    process.start(KELMORA_TELEMETRY_PROGRAM, {"--format", "csv", target});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(QString::fromUtf8(process.readAllStandardOutput()).contains("22.535389"));
}

void TelemetryMediaTest::unreadableFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("firstLine");
    // Only the transport stream has no first debug line to expect. Every row still expects the
    // line naming the file that FFmpeg could not open.
    QTest::newRow("transport stream") << path(FixtureNames::transportStream) << QString();
    QTest::newRow("not a recording") << path(FixtureNames::garbage) << "无法打开视频文件";
    QTest::newRow("missing") << m_dir.filePath("missing.mp4") << "无法打开视频文件";
    QTest::newRow("folder") << m_dir.path() << "无法打开视频文件";
}

void TelemetryMediaTest::unreadableFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, firstLine);
    // QtTest fails the test if an ignored message is never emitted, so each listed line must
    // appear during the parse.
    if (!firstLine.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(firstLine));
    QTest::ignoreMessage(QtDebugMsg, qPrintable("FFMpeg没有打开文件: " + file));
    const VideoMessage r = parsed(file);
    QCOMPARE(r.path, file);
    // Even when nothing could be opened, width reads "0" and aevSpeed "0" rather than empty.
    QVERIFY(r.duration.isEmpty() && r.width == "0" && r.demuxer.isEmpty());
    QCOMPARE(r.aevSpeed, QString("0"));
    QVERIFY(r.gpsItems.isEmpty() && r.gsensorItems.isEmpty());
}

void TelemetryMediaTest::transportStreamIsNotOpened_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("probed");
    QTest::newRow("lower-case suffix") << "clip.ts" << false;
    QTest::newRow("upper-case suffix") << "clip.TS" << false;
    // The same bytes under another name are read: the empty fields of the
    // rows above come from the name, not from a file libavformat refuses.
    QTest::newRow("same stream named .mp4") << "clip-ts.mp4" << true;
}

void TelemetryMediaTest::transportStreamIsNotOpened()
{
    QFETCH(QString, name);
    QFETCH(bool, probed);
    const QString file = m_dir.filePath(name);
    // Copies the transport-stream fixture under the row's name, unless that name already is the
    // fixture itself.
    if (name != FixtureNames::transportStream) {
        QFile::remove(file);
        QVERIFY(QFile::copy(path(FixtureNames::transportStream), file));
    }
    if (!probed)
        QTest::ignoreMessage(QtDebugMsg, qPrintable("FFMpeg没有打开文件: " + file));
    const VideoMessage r = parsed(file);
    // Only the copy named .mp4 is probed. It reads as a two-second 160x90 clip.
    QCOMPARE(r.duration, probed ? QString("2") : QString());
    QCOMPARE(r.resolution, probed ? QString("160*90") : QString());
    QCOMPARE(r.demuxer, probed ? QString("lavf") : QString());
    QVERIFY(r.gpsItems.isEmpty() && r.gsensorItems.isEmpty());
}

QString TelemetryMediaTest::mutated(const char *name, const Mutation &mutation)
{
    // readAll and writeAll work on whole files, so each mutation sees and rewrites every byte.
    QByteArray bytes = readAll(path(name));
    mutation(bytes);
    // Every call for one fixture overwrites the same "mutant-" file. Underscores become hyphens,
    // so the mutant's path carries none.
    const QString target
        = m_dir.filePath(QString("mutant-%1").arg(QString::fromLatin1(name).replace('_', '-')));
    // Only records the failure; the path is returned anyway.
    if (!writeAll(target, bytes))
        QTest::qFail(qPrintable("cannot write " + target), __FILE__, __LINE__);
    return target;
}

void TelemetryMediaTest::hostileFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Mutation>("mutation");
    // When sameSamples is true, the box reader must give exactly the pristine samples. Otherwise
    // it must only return, and keep no position outside the known track.
    QTest::addColumn<bool>("sameSamples"); // else: only no crash, hang or runaway memory

    // The last "gps " tag minus 4 is where the box starts, since its 32-bit size comes before its
    // type. table does the same for any tag.
    const auto gpsBox = [](QByteArray &b) { return b.lastIndexOf("gps ") - 4; };
    const auto moov = [](QByteArray &b) { return topLevelBox(b, "moov"); };
    const auto table = [](QByteArray &b, const char *type) { return b.lastIndexOf(type) - 4; };

    // The 32-bit word 12 bytes into the gps box, named as its count in this row, is set to 2^31.
    QTest::newRow("gps count 2^31")
        << FixtureNames::gpsBoxA264
        << Mutation([=](QByteArray &b) { setBe32(&b, gpsBox(b) + 12, 0x80000000u); }) << true;
    // moov claims 0xFFFFFFFF bytes, far beyond the file, and the samples must still match.
    QTest::newRow("moov size 4 GB")
        << FixtureNames::gpsBoxB
        << Mutation([=](QByteArray &b) { setBe32(&b, moov(b), 0xFFFFFFFFu); }) << true;
    // In the ISO base media format a box size of 0 means the box runs to the end of the file.
    QTest::newRow("moov size 0 (to the end)")
        << FixtureNames::gpsBoxA << Mutation([=](QByteArray &b) { setBe32(&b, moov(b), 0); })
        << true;
    QTest::newRow("moov size 1, huge 64-bit size")
        << FixtureNames::gpsBoxA << Mutation([=](QByteArray &b) {
               // A size of 1 means a 64-bit size follows the type. Here those eight bytes are the
               // first child's size and type, which read as a huge number.
               setBe32(&b, moov(b), 1); // the 64-bit size overlays the first child's header
           })
        << false;
    // A size of 3 is smaller than the eight-byte box header itself.
    QTest::newRow("top-level size 3")
        << FixtureNames::gpsBoxA
        << Mutation([=](QByteArray &b) { setBe32(&b, topLevelBox(b, "mdat"), 3); }) << false;
    QTest::newRow("gps entries beyond the file and backwards")
        << FixtureNames::gpsBoxA << Mutation([=](QByteArray &b) {
               // Entries are eight bytes apart from offset 16. The first word of entry 2 points
               // almost 4 GiB away, and that of entry 3 points to offset 0.
               setBe32(&b, gpsBox(b) + 16 + 8 * 2, 0xFFFFFFF0u);
               setBe32(&b, gpsBox(b) + 16 + 8 * 3, 0);
           })
        << false;
    QTest::newRow("gps box size beyond moov")
        << FixtureNames::gpsBoxB
        << Mutation([=](QByteArray &b) { setBe32(&b, gpsBox(b), 0x7FFFFFF0u); }) << true;
    // In stsz, the sample count sits 16 bytes in, after size, type, version with flags, and the
    // common sample size.
    QTest::newRow("stsz count beyond the box")
        << FixtureNames::blockSampleSize
        << Mutation([=](QByteArray &b) { setBe32(&b, table(b, "stsz") + 16, 0x7FFFFFFFu); })
        << false;
    // In stco, the entry count sits 12 bytes in, and the 32-bit chunk offsets follow from byte 16.
    QTest::newRow("stco count beyond the box")
        << FixtureNames::blockChunkOffset
        << Mutation([=](QByteArray &b) { setBe32(&b, table(b, "stco") + 12, 0xFFFFFFFFu); })
        << true;
    // Six distinct offsets just below 4 GiB: 0xFFFF0000, 0xFFFEFFFF, and so on.
    QTest::newRow("chunk offsets beyond the file")
        << FixtureNames::blockChunkOffset << Mutation([=](QByteArray &b) {
               const int stco = table(b, "stco");
               for (int i = 0; i < 6; ++i)
                   setBe32(&b, stco + 16 + 4 * i, 0xFFFF0000u - quint32(i));
           })
        << false;
    // In a version-0 mdhd, the duration lies 16 bytes into the payload, after version with flags,
    // the two times and the timescale.
    QTest::newRow("mdhd duration 0")
        << FixtureNames::blockSampleSize
        << Mutation([=](QByteArray &b) { setBe32(&b, table(b, "mdhd") + 8 + 16, 0); }) << false;
}

void TelemetryMediaTest::hostileFiles()
{
    QFETCH(QString, name);
    QFETCH(Mutation, mutation);
    QFETCH(bool, sameSamples);
    // The same suffix rule as readBoxesOf: ".MOV" fixtures go through readBlockTrack.
    const auto readDirectly
        = [&name](const QString &file) { return readBoxesOf(file, name.endsWith(".MOV")); };
    const QString damagedFile = mutated(qPrintable(name), mutation);
    // A full parse of the damaged file, whose result is dropped. Only its return is tested here.
    parsed(damagedFile);
    const VideoMessage pristine = readDirectly(m_dir.filePath(name));
    const VideoMessage damaged = readDirectly(damagedFile);
    // The pristine read must find fixes; otherwise an empty damaged result would pass unnoticed.
    QVERIFY(!pristine.gpsItems.isEmpty());
    if (sameSamples) {
        QCOMPARE(samplesText(damaged), samplesText(pristine));
    } else {
        // Each damaged position must be one of the known track's positions. Missing ones are
        // allowed.
        for (auto it = damaged.gpsItems.cbegin(); it != damaged.gpsItems.cend(); ++it)
            QVERIFY(nmeaPositions.contains(it->latitude + " " + it->longitude));
    }
}

void TelemetryMediaTest::recordPastTheEnd_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Mutation>("mutation");
    // Each moves the record of second 1 past the end of the file.
    const quint32 pastTheEnd = 0xFFFF0000u;
    const auto table = [](QByteArray &b, const char *type) { return b.lastIndexOf(type) - 4; };
    // Entry 1 of the gps box is the record of second 1.
    QTest::newRow("gps box entry")
        << FixtureNames::gpsBoxA264
        << Mutation([=](QByteArray &b) { setBe32(&b, table(b, "gps ") + 16 + 8 * 1, pastTheEnd); });
    // Or to the very end: only the record's first bytes are in the file, or
    // not even the whole marker before it.
    for (const int back : {20, 14, 12}) {
        QTest::newRow(qPrintable(QString("gps box entry %1 bytes before the end").arg(back)))
            << FixtureNames::gpsBoxA264 << Mutation([=](QByteArray &b) {
                   setBe32(&b, table(b, "gps ") + 16 + 8 * 1, quint32(b.size() - back));
               });
    }
    QTest::newRow("block track, chunk offset")
        << FixtureNames::blockChunkOffset
        << Mutation([=](QByteArray &b) { setBe32(&b, table(b, "stco") + 16 + 4 * 1, pastTheEnd); });
    // At 30 frames a second, frames 30 to 59 hold second 1, so entry 59 is that second's last
    // frame.
    QTest::newRow("block track, last frame of the second")
        << FixtureNames::blockSampleSize << Mutation([=](QByteArray &b) {
               setBe32(&b, table(b, "stco") + 16 + 4 * (30 * 2 - 1), pastTheEnd);
           });
}

void TelemetryMediaTest::recordPastTheEnd()
{
    QFETCH(QString, name);
    QFETCH(Mutation, mutation);
    const bool blockTrack = name.endsWith(".MOV");
    // The box reader runs directly, so the probe's view of the damaged file cannot interfere.
    const VideoMessage damaged = readBoxesOf(mutated(qPrintable(name), mutation), blockTrack);
    // That second reads as zeros; every later sample stays on its own second.
    VideoMessage expected = readBoxesOf(m_dir.filePath(name), blockTrack);
    // The pristine read must have held second 1. That second's fix is then dropped and its axes
    // set to zeros, giving the expected damaged result.
    QVERIFY(expected.gpsItems.remove("1") == 1);
    expected.gsensorItems["1"] = QStringList({"0", "0", "0"});
    // Apart from that second, every sample must stay on its own second.
    QCOMPARE(samplesText(damaged), samplesText(expected));
}

void TelemetryMediaTest::truncatedAndFlippedFiles()
{
    // Whatever is cut or flipped, parsing ends; samples stored before stay.
    const char *names[]
        = {FixtureNames::gpsBoxA264,       FixtureNames::gpsBoxB,    FixtureNames::blockSampleSize,
           FixtureNames::blockChunkOffset, FixtureNames::textStream, FixtureNames::binaryStream};
    // A fixed seed makes every flipped byte repeat from run to run. The one generator continues
    // across all six files.
    QRandomGenerator random(20230501);
    for (const char *name : names) {
        const QByteArray pristine = readAll(path(name));
        const int moov = topLevelBox(pristine, "moov");
        // The random flips land only from moov to the end of the file, so moov must exist and lie
        // past the start.
        QVERIFY(moov > 0);
        // Four cuts: a third of the file, just past moov's header, halfway through moov and what
        // follows, and the last nine bytes gone.
        for (int cut : {pristine.size() / 3, moov + 8, moov + (pristine.size() - moov) / 2,
                        pristine.size() - 9})
            parsed(mutated(name, [cut](QByteArray &b) { b.truncate(cut); }));
        // Twenty-five rounds of eight random bytes each. Every round starts again from the
        // pristine bytes, since mutated rereads the fixture.
        for (int round = 0; round < 25; ++round) {
            parsed(mutated(name, [&](QByteArray &b) {
                for (int i = 0; i < 8; ++i)
                    b[moov + random.bounded(b.size() - moov)] = char(random.bounded(256));
            }));
        }
    }
}

void TelemetryMediaTest::exiftoolAgrees_data()
{
    QTest::addColumn<QString>("name");
    // The layouts exiftool decodes; it knows neither data-stream format.
    QTest::newRow("gps box, layout A, 264") << FixtureNames::gpsBoxA264;
    QTest::newRow("gps box, layout A") << FixtureNames::gpsBoxA;
    QTest::newRow("gps box, layout B") << FixtureNames::gpsBoxB;
    QTest::newRow("block track, sample sizes") << FixtureNames::blockSampleSize;
    QTest::newRow("block track, chunk offsets") << FixtureNames::blockChunkOffset;
}

void TelemetryMediaTest::exiftoolAgrees()
{
    QFETCH(QString, name);
    const QString exiftool = QStandardPaths::findExecutable("exiftool");
    if (exiftool.isEmpty())
        QSKIP("exiftool is not installed");
    QProcess process;
    // -ee reads embedded data, -n keeps plain numbers, and -p prints latitude and longitude on one
    // line per fix. Lines that do not split into exactly two fields are skipped.
    process.start(exiftool,
                  {"-ee", "-n", "-p", "$GPSLatitude $GPSLongitude", m_dir.filePath(name)});
    QVERIFY(process.waitForFinished(60000));
    QList<QPair<double, double>> theirs;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 2)
            theirs.append({parts[0].toDouble(), parts[1].toDouble()});
    }
    // exiftool lists every "A" fix; ours additionally drops the jump.
    QCOMPARE(theirs.size(), 5);
    const VideoMessage ours = parsed(m_dir.filePath(name));
    // Matches our fixes in order as a subsequence of exiftool's, within 1e-5 degrees. Fixes
    // exiftool lists and we do not, like the jump, are stepped over.
    int next = 0;
    for (const GpsItem &item : ours.gpsItems) {
        const double lat = item.latitude.toDouble();
        const double lon = item.longitude.toDouble();
        while (next < theirs.size()
               && (qAbs(theirs[next].first - lat) > 1e-5 || qAbs(theirs[next].second - lon) > 1e-5))
            ++next;
        QVERIFY2(next < theirs.size(),
                 qPrintable(item.latitude + " " + item.longitude + " not in exiftool's track"));
        ++next;
    }
    // Ours must hold exactly four fixes, so matching a subsequence cannot hide extra ones.
    QCOMPARE(ours.gpsItems.size(), 4);
}

void TelemetryMediaTest::exporterJson()
{
    const QStringList files = {path(FixtureNames::gpsBoxA264), path(FixtureNames::blockSampleSize),
                               path(FixtureNames::textStream), path(FixtureNames::binaryStream),
                               path(FixtureNames::gpsBoxB),    path(FixtureNames::blockChunkOffset),
                               path(FixtureNames::gpsBoxA)};
    for (const QString &file : files) {
        QProcess process;
        process.start(KELMORA_TELEMETRY_PROGRAM, {"--format", "json", file});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        // A successful export must print nothing to standard error.
        QVERIFY(process.readAllStandardError().isEmpty());
        // Exactly the text the player caches: the record of the same parse.
        GPSTool tool;
        DbModel model = modelFor(file);
        // Size in MiB with one decimal: 3,250,000 bytes is 3.099… MiB and reads "3.1". is3DVideo
        // is set when the file name contains 'F'.
        model.size = QString::number(QFileInfo(file).size() / 1048576.0, 'f', 1);
        model.is3DVideo = model.fileName.contains('F');
        tool.parse(model);
        tool.record.size = model.size;
        const QByteArray out = process.readAllStandardOutput();
        QJsonObject printed = QJsonDocument::fromJson(out).object();
        const bool binary = file.endsWith("binarystream.mp4");
        // The binary stream stores 40 records and averages 36.717; every other fixture stores 4
        // and averages 36.833.
        QCOMPARE(printed.value("gpsTotailNum").toInt(), binary ? 40 : 4);
        QCOMPARE(printed.value("aevSpeed").toString(), QString(binary ? "36.717" : "36.833"));
        QCOMPARE(printed.value("gpsItems").toObject().keys(), QStringList({"0", "1", "4", "5"}));
        // The printed size replaces the rebuilt one, so the byte-for-byte comparison below does
        // not hinge on the size field.
        tool.record.size = printed.value("size").toString();
        QCOMPARE(QString::fromUtf8(out), tool.record.toJson());
    }

    QProcess several;
    // With several files and no format, the output is a JSON array in argument order. The second
    // entry is the binary stream, whose top speed is 38.877.
    several.start(KELMORA_TELEMETRY_PROGRAM, {files[0], files[3]});
    QVERIFY(several.waitForFinished(60000));
    QCOMPARE(several.exitCode(), 0);
    const QJsonArray array = QJsonDocument::fromJson(several.readAllStandardOutput()).array();
    QCOMPARE(array.size(), 2);
    QCOMPARE(array[1].toObject().value("path").toString(), files[3]);
    QCOMPARE(array[1].toObject().value("maxSpeed").toString(), QString("38.877"));
}

void TelemetryMediaTest::exporterGpxAndCsv()
{
    QProcess gpx;
    gpx.start(KELMORA_TELEMETRY_PROGRAM,
              {"--format", "gpx", path(FixtureNames::gpsBoxB), path(FixtureNames::textStream)});
    QVERIFY(gpx.waitForFinished(60000));
    QCOMPARE(gpx.exitCode(), 0);
    QXmlStreamReader xml(gpx.readAllStandardOutput());
    int segments = 0;
    QStringList points;
    QStringList speeds;
    QString version;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("gpx")) {
            version = xml.attributes().value("version").toString();
            QCOMPARE(xml.namespaceUri().toString(), QString("http://www.topografix.com/GPX/1/1"));
        } else if (xml.name() == QLatin1String("trkseg")) {
            ++segments;
        } else if (xml.name() == QLatin1String("trkpt")) {
            points << xml.attributes().value("lat").toString() + " "
                    + xml.attributes().value("lon").toString();
        } else if (xml.name() == QLatin1String("speed")) {
            speeds << xml.readElementText();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(version, QString("1.1"));
    // Two files give two segments, each holding the four stored points in order.
    QCOMPARE(segments, 2);
    QCOMPARE(points, nmeaPositions + nmeaPositions);
    // Converted at 1852 m per 3600 s: 35.2 × 0.51444 = 18.108 m/s.
    QCOMPARE(speeds.first(), QString("18.108")); // 35.2 knots in m/s

    QProcess csv;
    csv.start(KELMORA_TELEMETRY_PROGRAM, {"--format", "csv", path(FixtureNames::binaryStream)});
    QVERIFY(csv.waitForFinished(60000));
    const QStringList lines
        = QString::fromUtf8(csv.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // A header plus one row for each of the six seconds.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], QString("second,status,latitude,longitude,speed,heading,x,y,z,file,utc"));
    // The binary stream's name has no clock, so the utc field of this row is empty.
    QCOMPARE(lines[1],
             "0,true,22.535389,114.076134,35.097,270,0.12,-0.06,1,"
                 + path(FixtureNames::binaryStream) + ",");
    // Second 2 is an invalid fix: it has no position, speed or heading, but it keeps its axes.
    QVERIFY(lines[3].startsWith("2,false,,,,,0.98,-0.49,1,"));
}

void TelemetryMediaTest::exporterErrors()
{
    QProcess process;
    process.start(
        KELMORA_TELEMETRY_PROGRAM,
        {"--format", "csv", m_dir.filePath("missing.mp4"), path(FixtureNames::textStream)});
    QVERIFY(process.waitForFinished(60000));
    // One unreadable file makes the exit status 1 and gives one line on standard error naming it.
    // The other file is still exported: a header and six rows.
    QCOMPARE(process.exitCode(), 1);
    const QByteArray err = process.readAllStandardError();
    QCOMPARE(err.count('\n'), 1);
    QVERIFY(err.contains("missing.mp4"));
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).count('\n'),
             7); // the other file still printed

    QProcess folder;
    folder.start(KELMORA_TELEMETRY_PROGRAM, {m_dir.path()});
    QVERIFY(folder.waitForFinished(60000));
    // A folder fails with status 1 and prints nothing.
    QCOMPARE(folder.exitCode(), 1);
    QVERIFY(folder.readAllStandardOutput().isEmpty());

    // Without read permission (not testable as root, who reads anyway).
    const QString locked = m_dir.filePath("locked.mp4");
    QFile::remove(locked);
    QVERIFY(QFile::copy(path(FixtureNames::textStream), locked));
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    QFile probe(locked);
    // The program runs only if this process really cannot open the file. A process that can read
    // anyway skips the check.
    if (!probe.open(QIODevice::ReadOnly)) {
        QProcess denied;
        denied.start(KELMORA_TELEMETRY_PROGRAM, {locked});
        QVERIFY(denied.waitForFinished(60000));
        QCOMPARE(denied.exitCode(), 1);
        QCOMPARE(denied.readAllStandardError().count('\n'), 1);
    }

    QProcess help;
    help.start(KELMORA_TELEMETRY_PROGRAM, {"--help"});
    QVERIFY(help.waitForFinished(60000));
    QCOMPARE(help.exitCode(), 0);
    const QByteArray text = help.readAllStandardOutput();
    QVERIFY(text.contains("--format") && text.contains("gpx") && text.contains("csv"));

    // Usage errors, and output that cannot be written, are never a success.
    const struct
    {
        QStringList arguments;
        QString output;
        int status;
    } failures[] = {
        {{"--format", "kml", path(FixtureNames::textStream)}, QString(), 2},
        {{"--bogus", path(FixtureNames::textStream)}, QString(), 2},
        {{"--format"}, QString(), 2},
        {{path(FixtureNames::textStream)}, "/dev/full", 1},
    };
    for (const auto &failure : failures) {
        QProcess process;
        // Only the /dev/full case redirects standard output.
        if (!failure.output.isEmpty())
            process.setStandardOutputFile(failure.output);
        process.start(KELMORA_TELEMETRY_PROGRAM, failure.arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), failure.status);
        // Every failure must print exactly one line to standard error.
        QCOMPARE(process.readAllStandardError().count('\n'), 1);
    }
}

void TelemetryMediaTest::exporterBatch_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("json") << "json";
    QTest::newRow("csv") << "csv";
}

void TelemetryMediaTest::exporterBatch()
{
    // Many files are parsed on several threads at once: the output must keep
    // the order given and equal the files printed one at a time, a damaged
    // file and the same file twice included.
    QFETCH(QString, format);
    QStringList files;
    // The damaged garbage file sits among the recordings. Since telemetryOutput fails on a
    // non-zero exit, it has to export with status 0, both alone and in the batch.
    for (const char *name :
         {FixtureNames::binaryStream, FixtureNames::garbage, FixtureNames::gpsBoxA,
          FixtureNames::blockSampleSize, FixtureNames::textStream, FixtureNames::gpsBoxB,
          FixtureNames::blockChunkOffset, FixtureNames::gpsBoxA264})
        files << path(name);
    // Every file appears twice, making sixteen arguments in all.
    files += files;

    QJsonArray oneByOne;
    QByteArray csv;
    for (const QString &file : files) {
        const QByteArray out = telemetryOutput({"--format", format, file});
        if (format == "json") {
            oneByOne.append(QJsonDocument::fromJson(out).object());
        } else {
            // One header, then the rows of each file.
            const int header = out.indexOf('\n') + 1;
            // Keeps the first run's header and only the rows of each later run.
            csv += csv.isEmpty() ? out : out.mid(header);
        }
    }
    const QByteArray batch = telemetryOutput(QStringList({"--format", format}) + files);
    if (format == "json") {
        const QJsonArray printed = QJsonDocument::fromJson(batch).array();
        QCOMPARE(printed.size(), files.size());
        for (int i = 0; i < files.size(); ++i)
            QCOMPARE(printed[i].toObject(), oneByOne[i].toObject());
    } else {
        QCOMPARE(QString::fromUtf8(batch), QString::fromUtf8(csv));
    }
}

void TelemetryMediaTest::exporterTimes()
{
    const QString file = path(clockFront1);
    const VideoMessage record = parsed(file);
    // The payload's 12:00 against the name's 13:00 is expected to come out as clockOffset 60.
    QVERIFY(record.clockOffsetKnown);
    QCOMPARE(record.clockOffset, 60);

    const QVector<GpxTrack> gpx = gpxTracks(telemetryOutput({"--format", "gpx", file}));
    QCOMPARE(gpx.size(), 1);
    // One track with one segment, timed like expectedTimes(0, 60).
    QCOMPARE(gpx[0].segments, QVector<QStringList>({expectedTimes(0, 60)}));

    const QStringList csv = QString::fromUtf8(telemetryOutput({"--format", "csv", file}))
                                .split('\n', Qt::SkipEmptyParts);
    // A header and sixty rows. Second 10 has a row even though it has no point.
    QCOMPARE(csv.size(), 61);
    QVERIFY(csv[0].endsWith(",z,file,utc"));
    // A stored fix with an impossible date keeps an empty time, never the
    // camera's guess; a G-sensor-only second takes the corrected camera time.
    QCOMPARE(csv[1].section(',', -2), file + ",");
    QCOMPARE(csv[4].section(',', -2), file + "," + utcOn(3));
    // Row 11 is second 10: status false, with the corrected camera time.
    QCOMPARE(csv[11].section(',', 0, 1), QString("10,false"));
    QCOMPARE(csv[11].section(',', -1), utcOn(10));
    QCOMPARE(csv[60].section(',', -1), utcOn(59));

    // The recording without fixes is passed as well, and it must add no feature.
    const QByteArray geoText = telemetryOutput({"--format", "geojson", file, path(noFixes)});
    QJsonParseError error;
    const QJsonObject geo = QJsonDocument::fromJson(geoText, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(geo.value("type").toString(), QString("FeatureCollection"));
    const QJsonArray features = geo.value("features").toArray();
    QCOMPARE(features.size(), 1); // the recording without fixes has none
    const QJsonObject feature = features[0].toObject();
    const QJsonObject geometry = feature.value("geometry").toObject();
    QCOMPARE(geometry.value("type").toString(), QString("LineString"));
    const QJsonArray coordinates = geometry.value("coordinates").toArray();
    // Sixty seconds minus the invalid second 10 gives 59 coordinates.
    QCOMPARE(coordinates.size(), 59);
    const QStringList first = csv[1].split(',');
    // GeoJSON puts longitude first, while CSV lists latitude in field 2 and longitude in field 3.
    QCOMPARE(coordinates[0].toArray()[0].toDouble(), first[3].toDouble()); // longitude first
    QCOMPARE(coordinates[0].toArray()[1].toDouble(), first[2].toDouble());
    const QJsonObject properties = feature.value("properties").toObject();
    QStringList coordTimes;
    for (const QJsonValue &time : properties.value("coordTimes").toArray()) {
        // A null time turns into "" through toString, which matches the empty entries of
        // expectedTimes.
        QVERIFY(time.isString() || time.isNull());
        coordTimes << time.toString();
    }
    QCOMPARE(coordTimes, expectedTimes(0, 60));
    QCOMPARE(properties.value("file").toString(), QString(clockFront1));
    QCOMPARE(properties.value("start").toString(), utcOn(0));
    // end is utcOn(60), one second after the last stored second 59.
    QCOMPARE(properties.value("end").toString(), utcOn(60));
    QVERIFY(properties.value("metres").toDouble() > 1000);
}

void TelemetryMediaTest::namesAndTimesWhateverTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");
    // Qt 5 formats dates with the digits of the user's locale; times that
    // are stored and exported must keep ASCII digits. A UTF-8 locale that is
    // not installed still decodes file names as UTF-8.
    QTest::newRow("C.utf8") << "C.utf8"
                            << "路线 2023_0501_120000_F.MOV";
    QTest::newRow("Arabic-Indic digits") << "ar_EG.UTF-8"
                                         << "路线 2023_0501_120000_F.MOV";
    QTest::newRow("Persian digits") << "fa_IR.UTF-8"
                                    << "路线 2023_0501_120000_F.MOV";
    QTest::newRow("UTF-8 locale not installed") << "xx_YY.UTF-8"
                                                << "路线 2023_0501_120000_F.MOV";
    QTest::newRow("no character set") << "C"
                                      << "route 2023_0501_120000_F.MOV";
}

void TelemetryMediaTest::namesAndTimesWhateverTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, name);
    const QString target = m_dir.filePath(name);
    QFile::remove(target);
    QVERIFY(QFile::copy(path(clockFront1), target));
    // Removes LC_CTYPE, LANG and LANGUAGE and sets LC_ALL, which overrides the other locale
    // variables. A failed run returns "failed: " with its error text, so it cannot equal the
    // reference and shows why.
    const auto output = [&target](const QString &localeName, const QStringList &args) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *variable : {"LC_CTYPE", "LANG", "LANGUAGE"})
            environment.remove(variable);
        environment.insert("LC_ALL", localeName);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(KELMORA_TELEMETRY_PROGRAM, args + QStringList {target});
        process.waitForFinished(60000);
        return process.exitCode() == 0 ? process.readAllStandardOutput()
                                       : "failed: " + process.readAllStandardError();
    };
    // Runs CSV and then the default JSON. Under C.UTF-8 the output must contain utcOn(3) in ASCII
    // digits, and under the row's locale the bytes must be identical.
    for (const QStringList &args : {QStringList {"--format", "csv"}, QStringList {}}) {
        const QByteArray reference = output("C.UTF-8", args);
        QVERIFY(reference.contains(utcOn(3).toUtf8()));
        QCOMPARE(output(locale, args), reference);
    }
    const QJsonObject record = QJsonDocument::fromJson(output(locale, {})).object();
    // The copy's name says 12:00:00, and startTime is expected without a zone suffix.
    QCOMPARE(record.value("startTime").toString(), QString("2023-05-01T12:00:00"));
}

void TelemetryMediaTest::exporterTrips()
{
    const QString front1 = path(clockFront1), front2 = path(clockFront2),
                  front3 = path(clockFront3), rear = path(clockRear);
    // Out of order, with the rear camera's copy of the first minute: the
    // trips and their playing order come from the clock, not the arguments.
    const QStringList files = {front3, rear, front2, front1};

    const QJsonArray trips
        = QJsonDocument::fromJson(telemetryOutput(QStringList {"--trip"} + files)).array();
    // The two back-to-back minutes form one trip; the clip ten minutes later forms the second.
    QCOMPARE(trips.size(), 2);
    const QJsonObject drive = trips[0].toObject();
    QCOMPARE(drive.value("start").toString(), utcOn(0));
    QCOMPARE(drive.value("end").toString(), utcOn(120));
    QCOMPARE(drive.value("durationSeconds").toInt(), 120);
    QCOMPARE(drive.value("lead").toVariant().toStringList(), QStringList({front1, front2}));
    // lead holds only front clips. files adds the rear clip in clock order, between the two front
    // minutes.
    QCOMPARE(drive.value("files").toVariant().toStringList(), QStringList({front1, rear, front2}));
    QVERIFY(drive.value("maxKnots").toDouble() >= 39.5);
    QVERIFY(drive.value("metres").toDouble() > 2000);
    QCOMPARE(trips[1].toObject().value("start").toString(), utcOn(720));
    QCOMPARE(trips[1].toObject().value("lead").toVariant().toStringList(), QStringList({front3}));

    const QByteArray gpxText = telemetryOutput(QStringList {"--trip", "--format", "gpx"} + files);
    const QVector<GpxTrack> gpx = gpxTracks(gpxText);
    QCOMPARE(gpx.size(), 2);
    QCOMPARE(gpx[0].name, utcOn(0));
    // The first trip has one segment per clip, each with its own three untimed points and its
    // missing second 10.
    QCOMPARE(gpx[0].segments, QVector<QStringList>({expectedTimes(0, 60), expectedTimes(60, 60)}));
    QCOMPARE(gpx[1].name, utcOn(720));
    QCOMPARE(gpx[1].segments, QVector<QStringList>({expectedTimes(720, 20)}));
    // QSKIP ends the test here, so the checks below run only where gpsbabel is found.
    if (QStandardPaths::findExecutable("gpsbabel").isEmpty())
        QSKIP("gpsbabel is not installed");
    const QString saved = m_dir.filePath("trips.gpx");
    QVERIFY(writeAll(saved, gpxText));
    const QStringList read = gpsbabelPoints(saved);
    // Each clip loses its second 10: 59 + 59 + 19 points.
    QCOMPARE(read.size(), 59 + 59 + 19);
    // Three untimed points per clip.
    QCOMPARE(read.count(QString()), 3 + 3 + 3);
    // The fourth point is second 3 of the first clip, 12:00:03 on the recording day.
    QCOMPARE(read[3], QString("2023/05/01 12:00:03"));

    const QStringList csv
        = QString::fromUtf8(telemetryOutput(QStringList {"--trip", "--format", "csv"} + files))
              .split('\n', Qt::SkipEmptyParts);
    QVERIFY(csv[0].endsWith(",file,utc,trip"));
    // A header plus every second of the three front clips. The rear clip adds no rows.
    QCOMPARE(csv.size(), 1 + 60 + 60 + 20);
    // The last three fields are file, utc and trip. Second 0 of the first clip has no time.
    QCOMPARE(csv[1].section(',', -3), front1 + ",,1");
    // Row 120 is second 119, the last of the second clip, still in trip 1.
    QCOMPARE(csv[120].section(',', -3), front2 + "," + utcOn(119) + ",1");
    // Row 121 starts the later clip, in trip 2, on an untimed fix.
    QCOMPARE(csv[121].section(',', -3), front3 + ",,2");
    QVERIFY(!QString(csv.join('\n')).contains(rear));

    const QJsonArray features
        = QJsonDocument::fromJson(
              telemetryOutput(QStringList {"--trip", "--format", "geojson"} + files))
              .object()
              .value("features")
              .toArray();
    QCOMPARE(features.size(), 2);
    const QJsonObject first = features[0].toObject();
    // The first trip joins both minutes: 59 + 59 = 118 coordinates and as many times.
    QCOMPARE(first.value("geometry").toObject().value("coordinates").toArray().size(), 118);
    QCOMPARE(first.value("properties").toObject().value("start").toString(), utcOn(0));
    QCOMPARE(first.value("properties").toObject().value("coordTimes").toArray().size(), 118);
}

KELMORA_TEST_MAIN(QCoreApplication, TelemetryMediaTest)
#include "tst_telemetrymedia.moc"
