// Time of a whole 60-second 1080p cut with the telemetry overlay, run as the
// cut dialog runs it, against the same cut without the overlay (stream copy)
// and against the overlay command with x264's default preset, as cuts ran
// before the queue chose a faster one. Target: the overlay cut at most 1.5x
// real time (90 s) on two cores. The processor time of ffmpeg is told beside
// the wall time, so a run on a machine busy with other work can still be read.
#include "app/Settings.h"
#include "edit/CutOverlay.h"
#include "library/CmdModel.h"
#include "library/DbModel.h"
#include "library/JobQueue.h"
#include "telemetry/GPSTool.h"
#include "tests/fixtures/FixtureTracks.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {

constexpr int Seconds = 60;
constexpr double TargetFactor = 1.5;
const char *const Name = "20230501-130000.mp4";

struct Timing
{
    bool ok = false;
    qint64 wallMs = 0;
    qint64 cpuMs = 0; // of the ffmpeg process
    int progressReports = 0;
    qint64 firstProgressMs = -1;
};

qint64 childrenCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval &t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// One job run on a job queue.
Timing onQueue(CmdModel &job)
{
    JobQueue queue;
    QEventLoop loop;
    Timing timing;
    QElapsedTimer clock;
    QObject::connect(&queue, &JobQueue::jobProgress, &loop, [&](int, double) {
        if (timing.progressReports++ == 0)
            timing.firstProgressMs = clock.elapsed();
    });
    QObject::connect(&queue, &JobQueue::jobFinished, &loop, [&](int, JobQueue::Result result) {
        timing.ok = result == JobQueue::Result::Succeeded;
        loop.quit();
    });
    const qint64 cpu = childrenCpuMs();
    clock.start();
    queue.enqueue(job.clone());
    loop.exec();
    timing.wallMs = clock.elapsed();
    timing.cpuMs = childrenCpuMs() - cpu;
    job.getSavePath();
    return timing;
}

// The job's own command, as it stands without the queue's encoder options.
Timing direct(CmdModel &job)
{
    Timing timing;
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.setStandardOutputFile(QProcess::nullDevice());
    const qint64 cpu = childrenCpuMs();
    QElapsedTimer clock;
    clock.start();
    ffmpeg.start(job.program(), QStringList {"-nostats", "-v", "error"} + job.arguments());
    timing.ok = ffmpeg.waitForFinished(-1) && ffmpeg.exitCode() == 0;
    timing.wallMs = clock.elapsed();
    timing.cpuMs = childrenCpuMs() - cpu;
    return timing;
}

QString told(const Timing &timing)
{
    if (!timing.ok)
        return QStringLiteral("failed");
    return QStringLiteral("%1 ms (%2x real time), ffmpeg processor time %3 ms")
        .arg(timing.wallMs)
        .arg(timing.wallMs / 1000.0 / Seconds, 0, 'f', 2)
        .arg(timing.cpuMs);
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(' ', 0, 2)
                                          : QStringLiteral("unknown");
}

} // namespace

int main(int argc, char *argv[])
{
    // The save folder is a setting: keep the user's own store out of it.
    QTemporaryDir scratch;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath("data")));
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = app.arguments();
    const bool skipBefore = arguments.contains(QStringLiteral("--no-default-preset"));
    QStringList folders = arguments.mid(1);
    folders.removeAll(QStringLiteral("--no-default-preset"));
    const QString folder = folders.value(0, scratch.path());
    QDir().mkpath(folder);
    RecordingFactory factory(folder);
    if (!QFileInfo::exists(factory.path(Name))) {
        factory.setVideo(1920, 1080, "8000k");
        if (!factory.makeGpsBox(Name, longDrive(Seconds), RecordingFactory::GpsBoxForm::LayoutA,
                                true)) {
            out << "cannot make the recording: " << factory.error() << '\n';
            return 1;
        }
    }
    DbModel model;
    model.path = factory.path(Name);
    model.fileName = Name;
    GPSTool tool;
    tool.parse(model);
    const VideoMessage &record = tool.record;

    const QString saveDir = QDir(scratch.path()).filePath("cuts");
    QDir().mkpath(saveDir);
    Settings::saveFolder().set(saveDir);
    const auto job = [&](const QString &suffix, bool overlay) {
        auto cut = std::make_unique<CmdModel>(CmdModel::Cut);
        cut->inputPath = record.path;
        cut->endSecond = Seconds;
        cut->bitRate = record.videoBitRate;
        cut->timeSuffix = suffix;
        if (overlay)
            CutOverlay::attachScript(cut.get(), CutOverlay::assScript(record, 0, Seconds, 0, 1));
        return cut;
    };
    auto plain = job("plain", false);
    auto before = job("before", true);
    auto overlaid = job("overlay", true);
    if (before->subtitlePath.isEmpty() || overlaid->subtitlePath.isEmpty()) {
        out << "cannot write the overlay script\n";
        return 1;
    }
    out << "recording: " << record.width << 'x' << record.height << ", " << record.duration
        << " s, " << record.gpsItems.size() << " samples, video " << record.videoBitRate
        << " bit/s; load average " << loadAverage() << "\n";
    out.flush();
    const Timing plainTime = onQueue(*plain);
    out << "cut without overlay (stream copy):          " << told(plainTime) << '\n';
    out.flush();
    if (!skipBefore) {
        const Timing beforeTime = direct(*before);
        out << "cut with overlay, x264's default preset:    " << told(beforeTime) << '\n';
        out.flush();
    }
    const Timing overlayTime = onQueue(*overlaid);
    out << "cut with overlay, as the job queue runs it: " << told(overlayTime) << '\n';
    out << "  progress reports: " << overlayTime.progressReports << ", the first after "
        << overlayTime.firstProgressMs << " ms\n";
    const bool met = overlayTime.ok && overlayTime.wallMs <= TargetFactor * Seconds * 1000;
    out << "target, at most " << TargetFactor << "x real time (" << TargetFactor * Seconds
        << " s): " << (met ? "met" : "NOT met") << "; load average now " << loadAverage() << '\n';
    for (const auto *cut : {plain.get(), before.get(), overlaid.get()})
        QFile::remove(cut->outputPath);
    return plainTime.ok && overlayTime.ok ? 0 : 1;
}
