// The telemetry a cut carries, on a real generated drive: the overlay script,
// real ffmpeg cuts and stills with it, and the track written beside a cut.
#include "tests/fixtures/FixtureTracks.h"
#include "tests/support/RunJob.h"
#include "tests/support/TestHome.h"

#include "app/AppManager.h"
#include "app/Settings.h"
#include "edit/CutOverlay.h"
#include "edit/StillJob.h"
#include "library/CmdModel.h"
#include "library/DbModel.h"
#include "library/JobQueue.h"
#include "library/VideoMessage.h"
#include "telemetry/GPSTool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {

// The fixture video's frame size: assScript must report it as PlayResX and PlayResY, and every
// decoded frame and still is checked against it.
constexpr int Width = 640;
constexpr int Height = 360;
// One fix per second, so gpsItems must hold this many, and a range that starts here or later has
// no samples left to caption.
constexpr int DriveSeconds = 12;
// The camera's clock runs an hour ahead of the fixes' 12:00 UTC.
const char *const RecordingName = "20230501-130000.mp4";

// Runs ffprobe for streams and container as JSON. A timeout after 30 s or a non-zero exit gives an
// empty object, whose "streams" reads as an empty array, so the callers' stream counts fail.
QJsonObject probe(const QString &path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {"-v", "error", "-show_streams", "-show_format", "-of", "json", path});
    if (!ffprobe.waitForFinished(30000) || ffprobe.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

// One decoded frame, `at` seconds into a video.
QImage frameAt(const QString &video, double at, const QString &png)
{
    // -ss before -i seeks the input before decoding, and -y lets a later call overwrite the same
    // png. The frame comes back as RGB888 so meanDifference can step three bytes per pixel; a slow
    // or failed ffmpeg gives a null image.
    QProcess ffmpeg;
    ffmpeg.start(
        QStringLiteral("ffmpeg"),
        {"-v", "error", "-y", "-ss", QString::number(at), "-i", video, "-frames:v", "1", png});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return {};
    return QImage(png).convertToFormat(QImage::Format_RGB888);
}

// Mean absolute channel difference of two pictures inside rect.
double meanDifference(const QImage &a, const QImage &b, const QRect &rect)
{
    // Expects both images in RGB888 with rect inside both, since each row is entered at
    // rect.left() * 3 bytes. For a 40 x 40 tile whose every channel is 6 apart, sum is 6 * 4800
    // and the result is 6.
    qint64 sum = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const uchar *pa = a.constScanLine(y) + rect.left() * 3;
        const uchar *pb = b.constScanLine(y) + rect.left() * 3;
        for (int i = 0; i < rect.width() * 3; ++i)
            sum += qAbs(int(pa[i]) - int(pb[i]));
    }
    return double(sum) / (rect.width() * rect.height() * 3);
}

// Runs a copy of the job on a job queue, as the player does, and returns
// whether it succeeded; job's outputPath is then the file written.
bool run(CmdModel &job)
{
    // Any result other than Succeeded counts as false, a cancel included.
    return runJob(job) == JobQueue::Result::Succeeded;
}

QStringList dialogueLines(const QString &script)
{
    // Keeps only the event lines, so header and style lines drop out and the count equals the
    // number of seconds that got a caption.
    QStringList lines;
    for (const QString &line : script.split('\n'))
        if (line.startsWith("Dialogue:"))
            lines << line;
    return lines;
}

} // namespace

// QtTest runs the private slots in declaration order after initTestCase, which builds the one
// recording and record that every other test cuts or captions.
class TestCutOverlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scriptFollowsTheRecord_data();
    void scriptFollowsTheRecord();
    void assTextStaysLiteral();
    void overlayCutChangesOnlyItsCorner();
    void otherChoicesStay_data();
    void otherChoicesStay();
    void trackBesideTheCut();
    void oddFolders_data();
    void oddFolders();
    void stillFollowsTheOverlayChoice_data();
    void stillFollowsTheOverlayChoice();

private:
    // Holds the generated recording and every output file, for the whole run, since all tests
    // share the recording.
    QTemporaryDir m_dir;
    // Telemetry parsed from that recording: its path, height, clock offset and one gpsItem per
    // second.
    VideoMessage m_record;
};

void TestCutOverlay::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Generates a DriveSeconds-long recording with a Layout A GPS box from the longDrive fixture,
    // then GPSTool parses it into m_record.
    RecordingFactory factory(m_dir.path());
    factory.setVideo(Width, Height, "2000k");
    QVERIFY2(factory.makeGpsBox(RecordingName, longDrive(DriveSeconds),
                                RecordingFactory::GpsBoxForm::LayoutA, true),
             qPrintable(factory.error()));
    DbModel model;
    model.path = factory.path(RecordingName);
    model.fileName = RecordingName;
    GPSTool tool;
    tool.parse(model);
    m_record = tool.record;
    // The record must hold one fix per second and keep its height as text. A known clock offset is
    // what lets captions show camera time, 13:00, for fixes at 12:00 UTC.
    QCOMPARE(m_record.gpsItems.size(), DriveSeconds);
    QCOMPARE(m_record.height, QString::number(Height));
    QVERIFY(m_record.clockOffsetKnown);
}

void TestCutOverlay::scriptFollowsTheRecord_data()
{
    // unit and format are the numbers assScript takes: unit 0 gives km/h and 1 mph, format 1
    // decimal degrees and 0 degrees, minutes and seconds. speedFactor turns the fixture's knots
    // into the shown unit: one knot is 1.852 km/h or about 1.150779 mph.
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("speedSuffix");
    QTest::addColumn<double>("speedFactor");
    QTest::newRow("km/h, decimal") << 0 << 1 << " km/h" << 1.852;
    QTest::newRow("mph, degrees minutes seconds") << 1 << 0 << " mph" << 1.150779;
}

void TestCutOverlay::scriptFollowsTheRecord()
{
    QFETCH(int, unit);
    QFETCH(int, format);
    QFETCH(QString, speedSuffix);
    QFETCH(double, speedFactor);
    // Seconds 3 up to 9, end excluded, so six events are expected.
    const int start = 3;
    const int end = 9;
    const QString script = CutOverlay::assScript(m_record, start, end, unit, format);
    // PlayRes equal to the frame size lets the script place the caption in video pixels.
    QVERIFY(script.contains(QString("PlayResX: %1\nPlayResY: %2\n").arg(Width).arg(Height)));
    const QStringList lines = dialogueLines(script);
    QCOMPARE(lines.size(), end - start);
    for (int i = 0; i < lines.size(); ++i) {
        const int second = start + i;
        const FixtureSample s = longDrive(DriveSeconds).at(second);
        // Dialogue fields are Layer, Start, End, Style, Name, three margins, Effect and Text.
        // Start and End count from the cut's start, so event i runs from i to i + 1 s: for i = 0,
        // 0:00:00.00 to 0:00:01.00.
        const QStringList fields = lines[i].split(',');
        QCOMPARE(fields[1], QString("0:00:%1.00").arg(i, 2, 10, QChar('0')));
        QCOMPARE(fields[2], QString("0:00:%1.00").arg(i + 1, 2, 10, QChar('0')));
        // The text is everything after the ninth comma, so the comma inside the position survives.
        // \N is the ASS hard line break, splitting the text into speed, time and position.
        const QStringList text = lines[i].section(',', 9).split("\\N");
        QCOMPARE(text.size(), 3);
        // Speed is rounded to a whole number: 10 knots in km/h is 18.52, so qRound shows 19 km/h.
        QCOMPARE(text[0], QString::number(qRound(s.speedKnots * speedFactor)) + speedSuffix);
        // Time is the camera's local clock with its offset: the fix at 12:00:05 UTC shows as
        // 13:00:05 UTC+01:00.
        QCOMPARE(text[1],
                 QString("2023-05-01 13:00:%1 UTC+01:00").arg(s.second, 2, 10, QChar('0')));
        if (format == 1) {
            // Layout A stores the position as single-precision minutes.
            const QStringList position = text[2].split(", ");
            QCOMPARE(position.size(), 2);
            // Decimal degrees must lie within 5e-5 of the fixture's NMEA values. On failure the
            // message puts the caption beside both expected values to seven places.
            QVERIFY2(qAbs(position[0].toDouble() - nmeaDegrees(s.latNmea)) < 5e-5
                         && qAbs(position[1].toDouble() - nmeaDegrees(s.lonNmea)) < 5e-5,
                     qPrintable(text[2]
                                + QString(" %1 %2")
                                      .arg(nmeaDegrees(s.latNmea), 0, 'f', 7)
                                      .arg(nmeaDegrees(s.lonNmea), 0, 'f', 7)));
        } else {
            // In degrees, minutes and seconds only the leading degree parts of latitude and
            // longitude are checked.
            QVERIFY2(text[2].startsWith("22°") && text[2].contains(", 114°"), qPrintable(text[2]));
        }
    }
    // Seconds without a sample get no event; a range past the end gives none.
    QCOMPARE(
        dialogueLines(CutOverlay::assScript(m_record, DriveSeconds, DriveSeconds + 5, 0, 1)).size(),
        0);
}

void TestCutOverlay::assTextStaysLiteral()
{
    // An override block or a line break escape in a text must show as typed.
    QCOMPARE(CutOverlay::assText("a{\\b1}c"), QString("a\\{\\\u2060b1\\}c"));
    QCOMPARE(CutOverlay::assText("x\\Ny\nz"), QString("x\\\u2060Ny z"));
    // assTime takes hundredths of a second: 366100 is 3661 s, or 1 h 1 min 1 s.
    QCOMPARE(CutOverlay::assTime(366100), QString("1:01:01.00"));
}

void TestCutOverlay::overlayCutChangesOnlyItsCorner()
{
    // Cuts seconds 2 to 8 twice, without and with the caption, and compares the same frame of
    // both, so only the caption's corner may differ.
    const QString saveDir = m_dir.filePath("plain");
    QVERIFY(QDir().mkpath(saveDir));
    Settings::saveFolder().set(saveDir);
    const int start = 2;
    const int end = 8;
    // Returns a null pointer when attachScript refuses the script, which the QVERIFY on both jobs
    // then catches.
    const auto makeJob = [&](bool overlay, const QString &suffix) {
        auto job = std::make_unique<CmdModel>(CmdModel::Cut);
        job->inputPath = m_record.path;
        job->startSecond = start;
        job->endSecond = end;
        job->bitRate = "4000000";
        job->timeSuffix = suffix;
        if (overlay
            && !CutOverlay::attachScript(job.get(),
                                         CutOverlay::assScript(m_record, start, end, 0, 1)))
            return std::unique_ptr<CmdModel>();
        return job;
    };
    auto plain = makeJob(false, "plain");
    auto overlaid = makeJob(true, "overlay");
    QVERIFY(plain && overlaid);
    // The caption reaches ffmpeg as a subtitles video filter on the overlay job only.
    QVERIFY(overlaid->arguments().join(' ').contains("-vf subtitles=filename="));
    QVERIFY(run(*plain));
    QVERIFY(run(*overlaid));

    const QJsonObject info = probe(overlaid->outputPath);
    const QJsonArray streams = info.value("streams").toArray();
    QCOMPARE(streams.size(), 2); // the sound is copied as without the overlay
    const QJsonObject video = streams.at(0).toObject();
    QCOMPARE(video.value("codec_type").toString(), QString("video"));
    const double length = video.value("duration").toString().toDouble();
    // The 6 s cut may miss its length by at most one frame at 30 fps.
    QVERIFY2(qAbs(length - (end - start)) <= 1.0 / 30 + 1e-6, qPrintable(QString::number(length)));

    // Mid-second 3 of the cut: the same source frame in both.
    const QImage a = frameAt(plain->outputPath, 3.5, m_dir.filePath("a.png"));
    const QImage b = frameAt(overlaid->outputPath, 3.5, m_dir.filePath("b.png"));
    QCOMPARE(a.size(), QSize(Width, Height));
    QCOMPARE(b.size(), a.size());
    // The caption sits bottom-left: three lines of a 20-pixel font.
    const QRect caption(0, Height - 90, 340, 90);
    const QRect firstLine(8, Height - 80, 120, 22);
    // A mean above 20 in that strip can only come from drawn text, not from encoder noise.
    QVERIFY2(meanDifference(a, b, firstLine) > 20,
             qPrintable(QString::number(meanDifference(a, b, firstLine))));
    // Elsewhere only the encoder's rounding differs, tile by tile.
    for (int y = 0; y + 40 <= Height; y += 40) {
        for (int x = 0; x + 40 <= Width; x += 40) {
            const QRect tile(x, y, 40, 40);
            if (tile.intersects(caption))
                continue;
            const double difference = meanDifference(a, b, tile);
            QVERIFY2(difference < 6,
                     qPrintable(QString("tile %1,%2: %3").arg(x).arg(y).arg(difference)));
        }
    }
    // The frame is kept in the temporary folder. Setting KELMORA_OVERLAY_STILL to a path also
    // saves it there, and the test fails if that save does.
    b.save(m_dir.filePath("overlay-frame.png"));
    const QString keep = qEnvironmentVariable("KELMORA_OVERLAY_STILL");
    if (!keep.isEmpty())
        QVERIFY(b.save(keep));
}

void TestCutOverlay::otherChoicesStay_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<bool>("hd720");
    QTest::addColumn<QStringList>("kinds");
    // height is the expected picture height: 720 with is720P set, the source's own otherwise, and
    // unused when no video is kept.
    QTest::addColumn<int>("height");
    QTest::newRow("720p with sound")
        << true << true << true << QStringList {"video", "audio"} << 720;
    QTest::newRow("video only") << true << false << false << QStringList {"video"} << Height;
    QTest::newRow("audio only: no picture to caption")
        << false << true << false << QStringList {"audio"} << 0;
}

void TestCutOverlay::otherChoicesStay()
{
    QFETCH(bool, video);
    QFETCH(bool, audio);
    QFETCH(bool, hd720);
    QFETCH(QStringList, kinds);
    QFETCH(int, height);
    const QString saveDir = m_dir.filePath("choices");
    QVERIFY(QDir().mkpath(saveDir));
    Settings::saveFolder().set(saveDir);
    // Seconds 1 to 4 at 1.5 Mbit/s. The script is attached in every row, audio-only too, and the
    // expected stream list shows that the track and resolution choices still hold.
    CmdModel cut(CmdModel::Cut);
    cut.inputPath = m_record.path;
    cut.startSecond = 1;
    cut.endSecond = 4;
    cut.bitRate = "1500000";
    cut.hasVideo = video;
    cut.hasAudio = audio;
    cut.is720P = hd720;
    // The data tag gives each row its own suffix.
    cut.timeSuffix = QTest::currentDataTag();
    QVERIFY(CutOverlay::attachScript(&cut, CutOverlay::assScript(m_record, 1, 4, 0, 1)));
    QVERIFY(run(cut));
    const QJsonArray streams = probe(cut.outputPath).value("streams").toArray();
    QStringList found;
    for (const QJsonValue &stream : streams)
        found << stream.toObject().value("codec_type").toString();
    // Order counts: video must come first whenever both tracks are kept.
    QCOMPARE(found, kinds);
    if (video)
        QCOMPARE(streams.at(0).toObject().value("height").toInt(), height);
}

void TestCutOverlay::trackBesideTheCut()
{
    // The folder is made but cut_1.mp4 never is. writeTrack needs only the name to write cut_1.gpx
    // and cut_1.csv beside it, and returns an empty string on success.
    const QString video = m_dir.filePath("track/cut_1.mp4");
    QVERIFY(QDir().mkpath(m_dir.filePath("track")));
    const int start = 4;
    const int end = 10;
    QVERIFY(CutOverlay::writeTrack(m_record, start, end, video).isEmpty());
    QFile gpxFile(m_dir.filePath("track/cut_1.gpx"));
    QVERIFY(gpxFile.open(QIODevice::ReadOnly));
    const QString gpx = QString::fromUtf8(gpxFile.readAll());
    // Collects every <time> value. With seconds 4 to 9 kept, there are six points and six times.
    const QRegularExpression time("<time>([^<]+)</time>");
    QStringList times;
    for (auto it = time.globalMatch(gpx); it.hasNext();)
        times << it.next().captured(1);
    QCOMPARE(gpx.count("<trkpt "), end - start);
    QCOMPARE(times.size(), end - start);
    // GPX times stay in the fixes' UTC, 12:00:04, not the camera's 13:00:04.
    QCOMPARE(times.first(), QString("2023-05-01T12:00:04Z"));
    QCOMPARE(times.last(), QString("2023-05-01T12:00:09Z"));

    QFile csvFile(m_dir.filePath("track/cut_1.csv"));
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(csvFile.readAll()).split('\n', Qt::SkipEmptyParts);
    // One header row plus one row per second.
    QCOMPARE(rows.size(), 1 + end - start);
    // Seconds count from the cut's start; the time stays the real one.
    QVERIFY2(rows[1].startsWith("0,true,")
                 && rows[1].endsWith("/track/cut_1.mp4,2023-05-01T12:00:04Z"),
             qPrintable(rows[1]));
    QVERIFY2(rows.last().startsWith("5,true,") && rows.last().endsWith("12:00:09Z"),
             qPrintable(rows.last()));
}

void TestCutOverlay::oddFolders_data()
{
    QTest::addColumn<QString>("folder");
    // Each name mixes characters that need quoting: spaces and both kinds of quote, non-Latin
    // letters, and the colon, comma, semicolon, brackets and backslash that ffmpeg's filter-graph
    // syntax uses as separators or escapes.
    QTest::newRow("space and quotes") << "saved 'one' \"two\"";
    QTest::newRow("non-Latin") << "записи 日本";
    QTest::newRow("filter-graph characters") << "a:b,c;d[e]f\\g";
}

void TestCutOverlay::oddFolders()
{
    // Both the output and the script itself sit in the odd folder: the
    // script's path must reach the filter graph intact.
    QFETCH(QString, folder);
    const QString saveDir = m_dir.filePath(folder);
    QVERIFY(QDir().mkpath(saveDir));
    Settings::saveFolder().set(saveDir);
    // The script file's own name adds a space and single quotes on top of the folder's.
    const QString scriptPath = QDir(saveDir).filePath("over 'lay'.ass");
    QFile script(scriptPath);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(CutOverlay::assScript(m_record, 5, 6, 0, 1).toUtf8());
    script.close();

    // A still at 5 s with the script and a plain one at the same second, so only the caption may
    // differ between them.
    CmdModel still(CmdModel::Still);
    still.inputPath = m_record.path;
    still.capturePosition = "5";
    still.subtitlePath = scriptPath;
    QVERIFY(run(still));
    CmdModel plainStill(CmdModel::Still);
    plainStill.inputPath = m_record.path;
    plainStill.capturePosition = "5";
    plainStill.timeSuffix = "plain";
    QVERIFY(run(plainStill));
    const QImage a = QImage(plainStill.outputPath).convertToFormat(QImage::Format_RGB888);
    const QImage b = QImage(still.outputPath).convertToFormat(QImage::Format_RGB888);
    QCOMPARE(b.size(), QSize(Width, Height));
    // The strip must show text, and the top half must match the plain still within 1.
    QVERIFY(meanDifference(a, b, QRect(8, Height - 80, 120, 22)) > 20);
    QVERIFY(meanDifference(a, b, QRect(0, 0, Width, Height / 2)) < 1);

    // A cut into the same folder with audio dropped, then its track. base strips the four
    // characters of ".mp4" to find the side files, and the cut holds only its video stream.
    CmdModel cut(CmdModel::Cut);
    cut.inputPath = m_record.path;
    cut.startSecond = 1;
    cut.endSecond = 3;
    cut.bitRate = "1000000";
    cut.is720P = false;
    cut.hasAudio = false;
    QVERIFY(CutOverlay::attachScript(&cut, CutOverlay::assScript(m_record, 1, 3, 0, 1)));
    QVERIFY(run(cut));
    QVERIFY(CutOverlay::writeTrack(m_record, 1, 3, cut.outputPath).isEmpty());
    const QString base = cut.outputPath.left(cut.outputPath.size() - 4);
    QVERIFY(QFile::exists(base + ".gpx") && QFile::exists(base + ".csv"));
    QCOMPARE(probe(cut.outputPath).value("streams").toArray().size(), 1);
}

void TestCutOverlay::stillFollowsTheOverlayChoice_data()
{
    QTest::addColumn<int>("choice"); // the stored overlay setting
    // withRecord false passes no record to StillJob::make, so even with the overlay chosen there
    // is nothing to caption.
    QTest::addColumn<bool>("withRecord");
    QTest::addColumn<bool>("captioned");
    QTest::newRow("overlay chosen") << 1 << true << true;
    QTest::newRow("overlay not chosen") << 0 << true << false;
    QTest::newRow("no telemetry to show") << 1 << false << false;
}

// The control bar's still: the picture at the second asked for, captioned
// with that second's telemetry only when the cut dialog's choice says so.
void TestCutOverlay::stillFollowsTheOverlayChoice()
{
    QFETCH(int, choice);
    QFETCH(bool, withRecord);
    QFETCH(bool, captioned);
    const QString saveDir = m_dir.filePath("stills");
    QVERIFY(QDir().mkpath(saveDir));
    Settings::saveFolder().set(saveDir);
    // StillJob::make reads the overlay choice when it builds the job. So the choice is set before
    // the call and put back to 0 right after, for the rows and tests that follow.
    Settings::cutOverlay().set(choice);
    // The caption speaks the units chosen in the settings.
    AppManager::instance()->setSpeedUnitType(SpeedUnit::MilesPerHour);
    AppManager::instance()->setLongOrLatType(CoordinateFormat::DegreesMinutesSeconds);
    const std::unique_ptr<CmdModel> job
        = StillJob::make(m_record.path, withRecord ? &m_record : nullptr, 5);
    Settings::cutOverlay().set(0);
    QCOMPARE(job->cmdType, int(CmdModel::Still));
    QCOMPARE(job->inputPath, m_record.path);
    QCOMPARE(job->capturePosition, QStringLiteral("5"));
    // A script path is set exactly when a caption is expected.
    QCOMPARE(!job->subtitlePath.isEmpty(), captioned);
    if (captioned) {
        QFile script(job->subtitlePath);
        QVERIFY(script.open(QIODevice::ReadOnly));
        // The script must equal assScript for second 5 to 6, with the app's units turned into
        // assScript's numbers by choiceNumber: mph and degrees, minutes and seconds.
        QCOMPARE(QString::fromUtf8(script.readAll()),
                 CutOverlay::assScript(m_record, 5, 6, choiceNumber(SpeedUnit::MilesPerHour),
                                       choiceNumber(CoordinateFormat::DegreesMinutesSeconds)));
    }
    job->timeSuffix = QTest::currentDataTag();
    QVERIFY(run(*job));

    CmdModel plain(CmdModel::Still);
    plain.inputPath = m_record.path;
    plain.capturePosition = "5";
    plain.timeSuffix = QStringLiteral("plain ") + QTest::currentDataTag();
    QVERIFY(run(plain));
    const QImage a = QImage(plain.outputPath).convertToFormat(QImage::Format_RGB888);
    const QImage b = QImage(job->outputPath).convertToFormat(QImage::Format_RGB888);
    QCOMPARE(b.size(), QSize(Width, Height));
    // The caption sits in the bottom-left corner; the top half stays as it was.
    const double corner = meanDifference(a, b, QRect(0, Height / 2, Width / 2, Height / 2));
    QVERIFY2(captioned ? corner > 5 : corner < 1, qPrintable(QString::number(corner)));
    QVERIFY(meanDifference(a, b, QRect(0, 0, Width, Height / 2)) < 1);
}

KELMORA_TEST_MAIN(QCoreApplication, TestCutOverlay)
#include "tst_cutoverlay.moc"
