/*
 * Runs the ffmpeg job path from end to end. CmdModel builds the command text and the argument list
 * for a cut or a still. JobQueue runs copies of these models one at a time and reports, for each
 * job id, its start, progress, busy changes and a Result. initTestCase makes a real 12-second clip
 * and sets the save folder setting to a directory whose name holds quotes, shell syntax and CJK
 * text, so every output later lands there. Helpers read outputs back with ffprobe, log the queue's
 * signals, and put a shell script named ffmpeg first on PATH to stand in for a job that runs long.
 */
#include "app/Helpers.h"
#include "app/Platform.h"
#include "app/SettingsKeys.h"
#include "library/CmdModel.h"
#include "library/JobQueue.h"
#include "library/ThreadPtr.h"
#include "tests/support/PathGuard.h"
#include "tests/support/RunJob.h"
#include "tests/support/TestHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>
#include <optional>

namespace {

// What ffprobe reported for one file; ok stays false when ffprobe did not finish within 30 s or
// exited non-zero, and every other field then stays zero.
struct Probe
{
    bool ok = false;
    double duration = 0;
    int width = 0;
    int height = 0;
    bool hasVideo = false;
    bool hasAudio = false;
};

// Asks ffprobe for JSON holding the container's duration and each stream's type and size; when
// there are several video streams, the last one's width and height are kept.
Probe probe(const QString &file)
{
    QProcess ffprobe;
    ffprobe.start("ffprobe",
                  {"-v", "error", "-show_entries", "format=duration:stream=codec_type,width,height",
                   "-of", "json", file});
    Probe p;
    // waitForFinished also returns false when ffprobe could not be started, so a missing ffprobe
    // gives ok == false rather than a hang.
    if (!ffprobe.waitForFinished(30000) || ffprobe.exitCode() != 0)
        return p;
    const QJsonObject o = QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
    p.ok = true;
    // ffprobe writes the duration as a JSON string, so it is read as text and then converted; a
    // missing value gives 0.
    p.duration = o.value("format").toObject().value("duration").toString().toDouble();
    for (const QJsonValue &s : o.value("streams").toArray()) {
        const QJsonObject stream = s.toObject();
        if (stream.value("codec_type") == "video") {
            p.hasVideo = true;
            p.width = stream.value("width").toInt();
            p.height = stream.value("height").toInt();
        } else if (stream.value("codec_type") == "audio") {
            p.hasAudio = true;
        }
    }
    return p;
}

// What runToEnd gives for a job that never ended.
const auto NoEnd = JobQueue::Result(-1);

// The end of a copy of model run on a queue of its own (NoEnd when it never
// ended); model's outputPath is then the file the copy wrote.
JobQueue::Result runToEnd(CmdModel &model)
{
    // runJob yields an empty optional for a job with no end, and that becomes NoEnd so the result
    // can still be compared.
    return runJob(model).value_or(NoEnd);
}

// Stands in for ffmpeg from a folder of its own (put first on PATH): writes
// a few bytes to its output and its process id beside itself, then sleeps
// for a minute as a long job would.
QString writeSlowStandIn(const QString &folder)
{
    // Named exactly ffmpeg so that a PATH lookup for that name finds it before the real program.
    const QString path = QDir(folder).filePath("ffmpeg");
    QFile script(path);
    // An empty path tells the caller the script could not be written; the test checks for it.
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    // The loop leaves the last argument (the output path) in $last; exec makes sleep take over the
    // shell's process id, so the id written to the .pid file is the one that must die.
    script.write("#!/bin/sh\nfor a; do last=$a; done\necho $$ > \"$0.pid\"\n"
                 "echo partial > \"$last\"\nexec /bin/sleep 60\n");
    script.close();
    // Only the owner's execute bit is added; without it the script could not be started from PATH.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

// The process id the stand-in wrote, 0 before it ran.
qint64 standInPid(const QString &standIn)
{
    QFile file(standIn + ".pid");
    // trimmed drops the newline that echo left, so toLongLong parses the number.
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

bool processAlive(qint64 pid)
{
    // Signal 0 sends nothing and only tests whether the process exists; the pid > 0 guard matters
    // because kill with 0 or a negative id targets whole process groups.
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

// What a queue says, in order: "started 1", "progress 1", "finished 1 Succeeded", ...
struct QueueLog
{
    // Each connection uses context as its receiver, so all of them are cut when the log is
    // destroyed, even when the queue outlives it.
    explicit QueueLog(JobQueue &queue)
    {
        QObject::connect(&queue, &JobQueue::jobStarted, &context,
                         [this](int id) { events << QStringLiteral("started %1").arg(id); });
        QObject::connect(
            &queue, &JobQueue::jobFinished, &context, [this](int id, JobQueue::Result result) {
                // valueToKey turns the Result into its enumerator name, so the lines read e.g.
                // "finished 3 Succeeded", as the tests compare them.
                events << QStringLiteral("finished %1 %2")
                              .arg(id)
                              .arg(QMetaEnum::fromType<JobQueue::Result>().valueToKey(int(result)));
            });
        QObject::connect(&queue, &JobQueue::jobProgress, &context,
                         [this](int id, double fraction) { progress[id] << fraction; });
        QObject::connect(&queue, &JobQueue::busyChanged, &context,
                         [this](bool busy) { this->busy << busy; });
    }
    // The trailing space in the pattern keeps id 1 from matching a line such as "finished 12
    // Failed".
    bool finished(int id) const
    {
        return !events.filter(QRegularExpression(QStringLiteral("^finished %1 ").arg(id)))
                    .isEmpty();
    }

    QObject context;
    QStringList events;
    QMap<int, QList<double>> progress;
    QList<bool> busy;
};

} // namespace

class FFmpegTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commandTexts_data();
    void commandTexts();
    void savePaths();
    void argumentsKeepValuesWhole();
    void stillOfOddNames_data();
    void stillOfOddNames();
    void cutVariants_data();
    void cutVariants();
    void failuresAreReported();
    void jobsRunOneAfterTheOther();
    void cancelledWhileQueuedNeverStarts();
    void cancellingARunningJobKillsIt_data();
    void cancellingARunningJobKillsIt();
    void missingProgramIsToldApart();
    void threadOwnerWaitsAFewSecondsAtMost();
    void outputSizeIs64Bit();

private:
    // Holds the source clip, its copies under odd names, captions and the save folder; all of it
    // goes when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_source;
    QString m_saveDir;
};

void FFmpegTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Only the lookup on PATH is checked here, while the clip below is made with
    // Platform::ffmpegProgram.
    QVERIFY2(!QStandardPaths::findExecutable("ffmpeg").isEmpty(), "ffmpeg is needed");
    // 12 s, 640 x 480 H.264 with a key frame every second, and AAC sound.
    m_source = m_dir.filePath("source.mp4");
    QProcess make;
    // Both lavfi inputs never end on their own, so -t 12 bounds the clip; libx264 with yuv420p
    // gives H.264 that any ffprobe reads.
    make.start(Platform::ffmpegProgram(),
               {"-hide_banner",
                "-loglevel",
                "error",
                "-f",
                "lavfi",
                "-i",
                "testsrc=size=640x480:rate=25",
                "-f",
                "lavfi",
                "-i",
                "sine=frequency=440:sample_rate=44100",
                "-t",
                "12",
                "-c:v",
                "libx264",
                "-preset",
                "ultrafast",
                "-g",
                "25",
                "-pix_fmt",
                "yuv420p",
                "-c:a",
                "aac",
                "-y",
                m_source});
    // Encoding can be slow on a loaded machine, hence the two-minute ceiling.
    QVERIFY(make.waitForFinished(120000));
    QCOMPARE(make.exitCode(), 0);
    // Quotes, $(x) and CJK in the folder name make every test prove that output paths reach ffmpeg
    // whole and are never run through a shell.
    m_saveDir = m_dir.filePath("saved 'here' \"q\" $(x) 保存");
    QVERIFY(QDir().mkpath(m_saveDir));
    // getSavePath builds its paths from this setting, as savePaths checks.
    settingsValue(SettingsKeys::SaveFilePath, m_saveDir, true);
}

void FFmpegTest::commandTexts_data()
{
    // type 1 is a cut and 2 a still; the last row shows that any other type (0 here) gets the
    // still command.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("is720P");
    QTest::addColumn<bool>("hasVideo");
    QTest::addColumn<bool>("hasAudio");
    QTest::addColumn<QString>("expected"); // %P program, %I input, %O output
    QTest::newRow("720p with sound")
        << 1 << true << true << true
        << "\"%P\" -ss 65 -i \"%I\" -t 10 -vf \"scale=-1:720\" -b:v 4000k -c:a copy -y \"%O\"";
    QTest::newRow("720p silent")
        << 1 << true << true << false
        << "\"%P\" -ss 65 -i \"%I\" -t 10 -vf \"scale=-1:720\" -b:v 4000k -an -y \"%O\"";
    QTest::newRow("original with sound")
        << 1 << false << true << true
        << "\"%P\" -ss 65 -i \"%I\" -t 10 -c:v copy -c:a copy -y \"%O\"";
    QTest::newRow("original silent")
        << 1 << false << true << false << "\"%P\" -ss 65 -i \"%I\" -t 10 -c:v copy -an -y \"%O\"";
    // Without video the cut drops the video stream with -vn and copies the sound whatever hasAudio
    // and is720P say, as this row and the next show.
    QTest::newRow("sound only") << 1 << false << false << false
                                << "\"%P\" -ss 65 -i \"%I\" -t 10 -vn -c:a copy -y \"%O\"";
    QTest::newRow("sound only, 720p")
        << 1 << true << false << true << "\"%P\" -ss 65 -i \"%I\" -t 10 -vn -c:a copy -y \"%O\"";
    QTest::newRow("still") << 2 << false << true << true
                           << "\"%P\" -ss 00:00 -i \"%I\" -vframes 1 -y \"%O\"";
    QTest::newRow("still, other type")
        << 0 << false << true << true << "\"%P\" -ss 00:00 -i \"%I\" -vframes 1 -y \"%O\"";
}

void FFmpegTest::commandTexts()
{
    QFETCH(int, type);
    QFETCH(QString, expected);
    CmdModel model(type);
    QFETCH(bool, is720P);
    QFETCH(bool, hasVideo);
    QFETCH(bool, hasAudio);
    model.is720P = is720P;
    model.hasVideo = hasVideo;
    model.hasAudio = hasAudio;
    model.inputPath = "/v/20240101_120000_F.MP4";
    // With 65 and 75 the command reads -ss 65 and -t 10: the length is end minus start.
    model.startSecond = 65;
    model.endSecond = 75;
    model.bitRate = "4000k";
    const QString text = model.createCmdString();
    QVERIFY(!model.outputPath.isEmpty()); // set on the way
    auto filled = [&](QString t) {
        return t.replace("%P", Platform::ffmpegProgram())
            .replace("%I", model.inputPath)
            .replace("%O", model.outputPath);
    };
    QCOMPARE(text, filled(expected));
    // The copy the job queue runs builds the very same command.
    const std::unique_ptr<CmdModel> copy(model.clone());
    QCOMPARE(copy->createCmdString(), text);

    // What runs is the same command, one argument per word of the template, quotes removed.
    QStringList words = expected.split(' ');
    for (QString &w : words)
        w = filled(w.remove('"'));
    // The program is the first word, and the rest must equal arguments() in order.
    QCOMPARE(model.program(), words.takeFirst());
    QCOMPARE(model.arguments(), words);
}

void FFmpegTest::savePaths()
{
    // Base name, then the first 8 hex digits of the SHA-1 of the path.
    QCOMPARE(CmdModel::thumbnailName("/v/20240101_120000_F.MP4"),
             QString("20240101_120000_F_b6886e9a.png"));
    // The legacy form keeps only the base name and an empty suffix, e.g. "20240101_120000_F_.png".
    QCOMPARE(CmdModel::legacyThumbnailName("/v/20240101_120000_F.MP4"),
             QString("20240101_120000_F_.png"));
    // One name in two folders (a camera's card formatted in between) gets two
    // pictures, and so do names equal up to their first dot.
    QVERIFY(CmdModel::thumbnailName("/v/a.b.mp4") != CmdModel::thumbnailName("/v/a.c.mp4"));
    QVERIFY(CmdModel::thumbnailName("/v/a.b.mp4") != CmdModel::thumbnailName("/w/a.b.mp4"));

    CmdModel cut(1);
    // A fresh model's timeSuffix is nine digits; each save path below ends with it.
    QVERIFY(QRegularExpression("^\\d{9}$").match(cut.timeSuffix).hasMatch());
    cut.inputPath = "/v/trip.front.mp4";
    // The base name is cut at its first dot: "trip.front.mp4" becomes "trip_<suffix>.mp4".
    QCOMPARE(cut.getSavePath(), m_saveDir + "/trip_" + cut.timeSuffix + ".mp4");
    CmdModel still(2);
    still.inputPath = "/v/trip.mp4";
    QCOMPARE(still.getSavePath(), m_saveDir + "/trip_" + still.timeSuffix + ".png");
    // A still's capturePosition starts at "00:00", the position that commandTexts sees in its
    // still rows.
    QCOMPARE(still.capturePosition, QString("00:00"));
}

void FFmpegTest::argumentsKeepValuesWhole()
{
    CmdModel model(1);
    // The path holds quotes, a %3 placeholder, an option-like -y and shell substitution, all of
    // which must stay inside one argument.
    model.inputPath = "/v/a \"b\" %3 -y $(rm x) 'c'.mp4";
    model.startSecond = 3;
    model.endSecond = 8;
    const QString text = model.createCmdString();
    // A value holding "%3" is not filled again.
    QVERIFY(text.contains("-i \"/v/a \"b\" %3 -y $(rm x) 'c'.mp4\" -t 5 "));
    const QStringList args = model.arguments();
    QCOMPARE(args.at(args.indexOf("-i") + 1), model.inputPath);
    QCOMPARE(args.last(), model.outputPath);
    // Twelve is the count of the copy layout with video and sound: -ss 3 -i path -t 5 -c:v copy
    // -c:a copy -y output.
    QCOMPARE(args.size(), 12);
}

void FFmpegTest::stillOfOddNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("spaces") << "front camera 01.mp4";
    QTest::newRow("double quotes") << "say \"cheese\" 写真.mp4";
    QTest::newRow("apostrophe") << "it's.mp4";
    QTest::newRow("command substitution") << "$(touch PWNED) `touch PWNED2`.mp4";
    QTest::newRow("leading dash") << "-y.mp4";
}

void FFmpegTest::stillOfOddNames()
{
    QFETCH(QString, name);
    const QString input = m_dir.filePath(name);
    // QFile::copy does not overwrite an existing file, so a copy left from an earlier run is
    // removed first.
    QFile::remove(input);
    QVERIFY(QFile::copy(m_source, input));
    CmdModel model(CmdModel::Still);
    model.inputPath = input;
    model.capturePosition = "00:04";
    QCOMPARE(runToEnd(model), JobQueue::Result::Succeeded);
    QVERIFY(model.outputPath.startsWith(m_saveDir + "/"));
    QVERIFY(model.outputPath.endsWith(".png"));
    const Probe p = probe(model.outputPath);
    // A still keeps the source's 640 x 480 size.
    QCOMPARE(p.width, 640);
    QCOMPARE(p.height, 480);
    // These marker files would exist only if a shell had run the command substitution in the file
    // name; both the media folder and the current folder are checked.
    QVERIFY(!QFile::exists(m_dir.filePath("PWNED")));
    QVERIFY(!QFile::exists(m_dir.filePath("PWNED2")));
    QVERIFY(!QFile::exists(QDir::current().filePath("PWNED")));
}

void FFmpegTest::cutVariants_data()
{
    QTest::addColumn<bool>("is720P");
    QTest::addColumn<bool>("hasVideo");
    QTest::addColumn<bool>("hasAudio");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("height"); // 0: no video stream
    QTest::addColumn<bool>("audio");
    QTest::addColumn<bool>("overlay"); // a caption burnt in
    QTest::newRow("original with sound")
        << false << true << true << "a b.mp4" << 480 << true << false;
    QTest::newRow("original silent")
        << false << true << false << "q\"uote.mp4" << 480 << false << false;
    QTest::newRow("720p with sound") << true << true << true << "$(x).mp4" << 720 << true << false;
    QTest::newRow("720p silent") << true << true << false << "行车.mp4" << 720 << false << false;
    // hasAudio is false here, yet sound is expected: with no video the cut copies the audio
    // anyway, and the source has sound.
    QTest::newRow("sound only") << false << false << false << "it's 'x'.mp4" << 0 << true << false;
    QTest::newRow("caption, with sound")
        << false << true << true << "cap 'c'.mp4" << 480 << true << true;
    QTest::newRow("caption, 720p silent")
        << true << true << false << "cap720.mp4" << 720 << false << true;
}

// Each cut as the dialog queues it; progress runs up to the whole range.
void FFmpegTest::cutVariants()
{
    QFETCH(bool, is720P);
    QFETCH(bool, hasVideo);
    QFETCH(bool, hasAudio);
    QFETCH(QString, name);
    QFETCH(bool, overlay);
    const QString input = m_dir.filePath(name);
    QFile::remove(input);
    QVERIFY(QFile::copy(m_source, input));

    auto *model = new CmdModel(CmdModel::Cut);
    if (overlay) {
        // The caption script sets PlayRes to the source's 640 x 480 and shows one line from 0 to 9
        // s, which covers the whole 2 to 7 s cut.
        model->subtitlePath = m_dir.filePath("caption.ass");
        QFile script(model->subtitlePath);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("[Script Info]\nScriptType: v4.00+\nPlayResX: 640\nPlayResY: 480\n\n"
                     "[V4+ Styles]\nFormat: Name, Fontname, Fontsize\nStyle: Default,DejaVu "
                     "Sans,36\n\n[Events]\nFormat: Layer, Start, End, Style, Text\n"
                     "Dialogue: 0,0:00:00.00,0:00:09.00,Default,88 km/h\n");
    }
    model->inputPath = input;
    model->startSecond = 2;
    model->endSecond = 7;
    model->is720P = is720P;
    model->hasVideo = hasVideo;
    model->hasAudio = hasAudio;
    model->bitRate = "500k";
    // The save path is read from this model before it is queued and is the file probed below.
    const QString output = model->getSavePath();
    JobQueue queue;
    QueueLog log(queue);
    const int id = queue.enqueue(model);
    // Encoding with a caption or at 720p may take a while, hence the two-minute wait.
    QTRY_VERIFY_WITH_TIMEOUT(log.finished(id), 120000);
    QCOMPARE(log.events.last(), QStringLiteral("finished %1 Succeeded").arg(id));
    QVERIFY(output.startsWith(m_saveDir + "/"));
    QVERIFY(output.endsWith(".mp4"));

    const QList<double> progress = log.progress.value(id);
    QVERIFY(!progress.isEmpty());
    // Progress must end at exactly 1.0 and never go down; the first value may not be negative.
    QCOMPARE(progress.last(), 1.0);
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
    QVERIFY(progress.first() >= 0.0);

    const Probe p = probe(output);
    QVERIFY(p.ok);
    // The cut runs from second 2 to second 7, so about 5 s; 0.6 s of slack covers rounding of
    // stream ends.
    QVERIFY2(qAbs(p.duration - 5.0) < 0.6, qPrintable(QString::number(p.duration)));
    // QTEST compares with the row's height column, which is 0 when the output has no video stream.
    QTEST(p.hasVideo ? p.height : 0, "height");
    QTEST(p.hasAudio, "audio");
    if (is720P && hasVideo)
        QCOMPARE(p.width, 960);
}

void FFmpegTest::failuresAreReported()
{
    // A source that does not exist: ffmpeg fails and writes nothing.
    CmdModel missing(CmdModel::Cut);
    missing.inputPath = m_dir.filePath("absent.mp4");
    // startSecond keeps its default; only the end is needed for a command.
    missing.endSecond = 5;
    QCOMPARE(runToEnd(missing), JobQueue::Result::Failed);
    QVERIFY(!QFile::exists(missing.outputPath));

    // A file that is not a video: ffmpeg ends with an error code, and the
    // step meant for a success does not run.
    const QString junk = m_dir.filePath("junk.mp4");
    QFile f(junk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    auto *bad = new CmdModel(CmdModel::Still);
    bad->inputPath = junk;
    bool stepRan = false;
    JobQueue queue;
    QueueLog log(queue);
    // The second argument to enqueue is the after-success step; it must not run for a Failed job.
    const int id = queue.enqueue(bad, [&stepRan] { stepRan = true; });
    QTRY_VERIFY_WITH_TIMEOUT(log.finished(id), 60000);
    QCOMPARE(log.events.last(), QStringLiteral("finished %1 Failed").arg(id));
    QVERIFY(!stepRan);

    // No save folder: nothing runs, nothing lands in the root folder.
    settingsValue(SettingsKeys::SaveFilePath, QString(), true);
    CmdModel unset(CmdModel::Still);
    unset.inputPath = m_source;
    const JobQueue::Result result = runToEnd(unset);
    // The setting is put back before the check, because a failing QCOMPARE returns and would leave
    // later tests without a save folder.
    settingsValue(SettingsKeys::SaveFilePath, m_saveDir, true);
    QCOMPARE(result, JobQueue::Result::Failed);
    // With an empty folder the path is just "/" plus the name, e.g. "/source_<suffix>.png"; the
    // next line checks that nothing was written there.
    QCOMPARE(unset.outputPath, "/source_" + unset.timeSuffix + ".png");
    QVERIFY(!QFile::exists(unset.outputPath));
}

// Two cuts and a still queued at once: each starts only once the one before
// has finished, a job's after-success step runs before its end is told, and
// the queue is busy from the first enqueue to the last end.
void FFmpegTest::jobsRunOneAfterTheOther()
{
    JobQueue queue;
    QueueLog log(queue);
    QStringList outputs;
    QList<int> ids;
    for (int i = 0; i < 3; ++i) {
        // Jobs 0 and 1 are cuts and job 2 is a still.
        auto *job = new CmdModel(i < 2 ? CmdModel::Cut : CmdModel::Still);
        job->inputPath = m_source;
        job->startSecond = 1;
        job->endSecond = 9;
        job->is720P = true; // re-encoded: long enough to overlap if allowed to
        job->bitRate = "800k";
        // A suffix of its own gives each job a save path known before it runs and distinct from
        // the other two.
        job->timeSuffix = QStringLiteral("queued%1").arg(i);
        outputs << job->getSavePath();
        // The step logs whether its output exists at that moment, so "step i 1" in the expected
        // list means the file was already written.
        const int id = queue.enqueue(job, [&log, &outputs, i] {
            log.events << QStringLiteral("step %1 %2").arg(i).arg(QFile::exists(outputs.at(i)));
        });
        ids << id;
        QVERIFY(log.events.isEmpty()); // the caller has its id before any signal
        QVERIFY(queue.isBusy());
    }
    // Three enqueues give a single busy change to true, not one per job.
    QCOMPARE(log.busy, QList<bool> {true});
    QTRY_VERIFY_WITH_TIMEOUT(log.finished(ids.last()), 180000);
    QStringList expected;
    for (int i = 0; i < 3; ++i)
        expected << QStringLiteral("started %1").arg(ids[i]) << QStringLiteral("step %1 1").arg(i)
                 << QStringLiteral("finished %1 Succeeded").arg(ids[i]);
    QCOMPARE(log.events, expected);
    QCOMPARE(log.busy, (QList<bool> {true, false}));
    QVERIFY(!queue.isBusy());
    for (const QString &output : outputs)
        QVERIFY2(JobQueue::isOutputWritten(output), qPrintable(output));
    // A still has no length worth showing.
    QVERIFY(log.progress.value(ids[0]).contains(1.0));
    // Job 0 is a cut and reports progress; job 2, the still, reports none.
    QVERIFY(log.progress.value(ids[2]).isEmpty());
}

void FFmpegTest::cancelledWhileQueuedNeverStarts()
{
    JobQueue queue;
    QueueLog log(queue);
    QStringList outputs;
    QList<int> ids;
    for (int i = 0; i < 3; ++i) {
        auto *job = new CmdModel(CmdModel::Cut);
        job->inputPath = m_source;
        job->startSecond = 0;
        job->endSecond = 3;
        job->timeSuffix = QStringLiteral("dropped%1").arg(i);
        outputs << job->getSavePath();
        ids << queue.enqueue(job);
    }
    // The first is dropped before its turn came, the third while the second runs.
    queue.cancel(ids[0]);
    // Cancelling a job still waiting ends it at once, with no start, before any job has run.
    QCOMPARE(log.events, QStringList {QStringLiteral("finished %1 Cancelled").arg(ids[0])});
    QTRY_VERIFY_WITH_TIMEOUT(log.events.contains(QStringLiteral("started %1").arg(ids[1])), 10000);
    queue.cancel(ids[2]);
    // An id the queue never handed out gives no signal at all.
    queue.cancel(12345); // unknown: ignored
    QTRY_VERIFY_WITH_TIMEOUT(log.finished(ids[1]), 60000);
    // The short wait gives a late signal for the cancelled third job a chance to show in the log.
    QTest::qWait(200);
    QCOMPARE(log.events,
             (QStringList {QStringLiteral("finished %1 Cancelled").arg(ids[0]),
                           QStringLiteral("started %1").arg(ids[1]),
                           QStringLiteral("finished %1 Cancelled").arg(ids[2]),
                           QStringLiteral("finished %1 Succeeded").arg(ids[1])}));
    QVERIFY(!QFile::exists(outputs[0]));
    QVERIFY(QFile::exists(outputs[1]));
    QVERIFY(!QFile::exists(outputs[2]));
    QCOMPARE(log.busy, (QList<bool> {true, false}));
}

void FFmpegTest::cancellingARunningJobKillsIt_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("cancel all") << "cancelAll";
    QTest::newRow("time limit") << "timeLimit";
    QTest::newRow("queue deleted") << "delete";
}

// A running ffmpeg stopped by the user, the time limit or the queue's end is
// killed at once and its half-written output removed; the next job runs.
void FFmpegTest::cancellingARunningJobKillsIt()
{
    QFETCH(QString, how);
    QTemporaryDir bin;
    const QString standIn = writeSlowStandIn(bin.path());
    QVERIFY(!standIn.isEmpty());
    PathGuard path(QFile::encodeName(bin.path()) + ":" + qgetenv("PATH"));

    auto queue = std::make_unique<JobQueue>();
    QueueLog log(*queue);
    auto *slow = new CmdModel(CmdModel::Cut);
    slow->inputPath = m_source;
    slow->endSecond = 5;
    slow->timeSuffix = QStringLiteral("slow");
    const QString output = slow->getSavePath();
    const int id = queue->enqueue(slow);
    auto *next = new CmdModel(CmdModel::Still);
    next->inputPath = m_source;
    const int nextId = queue->enqueue(next);
    if (how == "timeLimit")
        queue->setTimeLimit(1000);
    // Waiting for both the half-written output and a live process means the stop below has a real
    // file to remove and a real process to kill.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output) && processAlive(standInPid(standIn)), 10000);
    const qint64 pid = standInPid(standIn);

    QElapsedTimer clock;
    clock.start();
    if (how == "cancel")
        queue->cancel(id);
    else if (how == "cancelAll")
        queue->cancelAll();
    if (how == "delete") {
        // Destroying the queue must return within two seconds and report no end for the running
        // job, only its start.
        queue.reset();
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(log.events, QStringList {QStringLiteral("started %1").arg(id)});
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(log.finished(id), 5000);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        // Running past the time limit counts as Failed, while a user's cancel counts as Cancelled.
        const QString result = how == "timeLimit" ? "Failed" : "Cancelled";
        QVERIFY(log.events.contains(QStringLiteral("finished %1 %2").arg(id).arg(result)));
    }
    QVERIFY(!processAlive(pid));
    QVERIFY(!QFile::exists(output));
    if (how == "cancelAll") {
        // cancelAll ends the waiting still before the running cut.
        QCOMPARE(log.events,
                 (QStringList {QStringLiteral("started %1").arg(id),
                               QStringLiteral("finished %1 Cancelled").arg(nextId),
                               QStringLiteral("finished %1 Cancelled").arg(id)}));
    } else if (queue) {
        // The stand-in answers the still too; that one is cancelled as well.
        QTRY_VERIFY_WITH_TIMEOUT(log.events.contains(QStringLiteral("started %1").arg(nextId)),
                                 5000);
        queue->cancel(nextId);
        QTRY_VERIFY_WITH_TIMEOUT(log.finished(nextId), 5000);
    }
}

void FFmpegTest::missingProgramIsToldApart()
{
    QTemporaryDir noPrograms;
    // PATH then holds only an empty folder, so no ffmpeg can be found by name.
    PathGuard path(QFile::encodeName(noPrograms.path()));
    CmdModel cut(CmdModel::Cut);
    cut.inputPath = m_source;
    cut.endSecond = 3;
    // A program that never started is told apart from Failed, and no output is left behind.
    QCOMPARE(runToEnd(cut), JobQueue::Result::ProgramNotStarted);
    QVERIFY(!QFile::exists(cut.outputPath));
    QVERIFY(!JobQueue::programNotFoundText().isEmpty());
}

// Letting go of a worker thread that does not stop keeps its owner waiting a
// few seconds at most; the thread then deletes itself once it ends, never
// while it runs.
void FFmpegTest::threadOwnerWaitsAFewSecondsAtMost()
{
    // The thread sleeps 4.5 s and cannot be asked to stop sooner.
    ThreadPtr<QThread> stubborn(QThread::create([] { QThread::msleep(4500); }));
    stubborn->start();
    const QPointer<QThread> watched = stubborn.get();
    QElapsedTimer clock;
    clock.start();
    stubborn.reset();
    // reset must wait at least about StopWaitMs (100 ms of slack) and return before the thread's
    // 4.5 s sleep ends.
    QVERIFY2(clock.elapsed() >= ThreadDeleter::StopWaitMs - 100 && clock.elapsed() < 4400,
             qPrintable(QString::number(clock.elapsed())));
    // The thread object outlives reset, since deleting a running QThread is not allowed.
    QVERIFY(watched);
    // QPointer turns null once the thread, having finished, deletes itself.
    QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), 10000);
}

void FFmpegTest::outputSizeIs64Bit()
{
    const QString big = m_dir.filePath("big.mp4");
    QFile f(big);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 2^31 = 2147483648 bytes is one more than a 32-bit int holds, so a size kept in an int would
    // wrap to a negative number.
    QVERIFY(f.resize(qint64(1) << 31)); // sparse: 2 GiB without the disk space
    f.close();
    QVERIFY(JobQueue::isOutputWritten(big));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    // A file emptied by Truncate counts as not written, and so does a file that does not exist, on
    // the next line.
    QVERIFY(!JobQueue::isOutputWritten(big));
    QVERIFY(!JobQueue::isOutputWritten(m_dir.filePath("nothing.mp4")));
    QFile::remove(big);
}

KELMORA_TEST_MAIN(QCoreApplication, FFmpegTest)
#include "tst_ffmpeg.moc"
