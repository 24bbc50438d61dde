// Four channels of one moment playing in step, looping, for a long time: the
// real main window in a fresh home, sampled every few seconds for resident
// memory, heap bytes in use, open file descriptors, threads, log growth, CPU
// and loops played.
//
//   soak_four_channels [seconds] [--interval s] [--check]
//
// seconds defaults to KELMORA_SOAK_SECONDS, else 1800. Prints one row per
// sample, one row per loop (taken at the same moments of every loop, so loops
// compare like with like) and a verdict. --check applies the looser limits of
// the short run in the test suite. Exit code: 0 pass, 1 set-up failed,
// 2 verdict failed. Run under an X server (scripts/soak does).
#include "app/AppManager.h"
#include "app/Helpers.h"
#include "app/KelmoraWidget.h"
#include "app/LogToFile.h"
#include "app/MainComposition.h"
#include "library/DbModel.h"
#include "library/FilesListView.h"
#include "library/LibraryModel.h"
#include "library/RecordStore.h"
#include "playback/OrbPlayer.h"
#include "playback/PlaybackSession.h"
#include "playback/PlayerTool.h"
#include "playback/VideoView.h"
#include "telemetry/MapShow.h"
#include "tests/fixtures/FixtureTracks.h"
#include "tests/fixtures/RecordingFactory.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <malloc.h>
#include <sys/resource.h>

namespace {

constexpr int kRecordingSeconds = 12;
// Moments of every loop at which it is sampled: all channels play steadily
// and no group change is under way.
constexpr int kLoopMoments[] = {3, 6, 9};

struct Sample
{
    double seconds = 0;
    qint64 rssKb = 0;
    qint64 heapKb = 0;
    int fds = 0;
    int threads = 0;
    qint64 logBytes = 0;
    qint64 logLines = 0;
    int loops = 0;
    double cpuSeconds = 0;
    int cpuPercent = 0;
};

qint64 residentKb()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

#ifdef __SANITIZE_ADDRESS__
// From the sanitizer runtime's public interface (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// Bytes the allocator has handed out and not had back: tells a leak from
// memory the allocator merely keeps.
qint64 heapInUseKb()
{
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer's allocator replaces glibc's, whose statistics then read zero.
    return qint64(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64((info.uordblks + info.hblkhd) / 1024);
#endif
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int entriesIn(const char *folder)
{
    return int(QDir(folder)
                   .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                   .size());
}

// Counts the log's lines as it grows, reading only what was added.
class LogWatch
{
public:
    explicit LogWatch(const QString &path)
        : m_file(path)
    {
    }
    void update()
    {
        if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly))
            return;
        m_file.seek(m_read);
        const QByteArray added = m_file.readAll();
        m_read += added.size();
        m_lines += added.count('\n');
    }
    qint64 bytes() const { return m_read; }
    qint64 lines() const { return m_lines; }

private:
    QFile m_file;
    qint64 m_read = 0;
    qint64 m_lines = 0;
};

const char *const kHeader
    = "      s   RSS MB  heap MB   fds threads  log bytes  lines loops  CPU %";

QString row(const Sample &s)
{
    return QString("%1 %2 %3 %4 %5 %6 %7 %8 %9")
        .arg(s.seconds, 7, 'f', 0)
        .arg(s.rssKb / 1024.0, 8, 'f', 1)
        .arg(s.heapKb / 1024.0, 8, 'f', 1)
        .arg(s.fds, 5)
        .arg(s.threads, 7)
        .arg(s.logBytes, 10)
        .arg(s.logLines, 6)
        .arg(s.loops, 5)
        .arg(s.cpuPercent, 6);
}

// One loop seen at its sampling moments: the fewest descriptors and threads
// (a pool thread that comes and goes shows in one moment, a leak in all),
// the rest as at the last moment, and the log lines written in between,
// when nothing but playback happens.
struct LoopRow
{
    Sample at;
    qint64 steadyLines = 0;
    double steadySeconds = 0;
};

struct Limits
{
    double rssGrowth; // fraction of the warm value
    double heapGrowth;
    int countSlack; // fds and threads above the warm loop's
    double steadyLinesPerMinute; // while a loop plays
    double loopLinesGrowth; // fraction: the last loops against the warm ones
};

// While a loop plays the log gets the reachability probe's retries (at most
// one a minute once backed off) and, on an overloaded machine, the dropped-
// frame report (at most one per 10 s). The short run sees its first minute,
// in which caches and pools still fill: its limits catch only clear leaks (a
// descriptor or thread per loop, frames kept, the log written every frame).
const Limits kSoakLimits {0.05, 0.05, 0, 10, 0.10};
const Limits kCheckLimits {0.50, 0.15, 1, 60, 0.25};

struct Verdict
{
    QStringList failures;
    QStringList notes;
    void add(bool ok, const QString &text) { (ok ? notes : failures) << text; }
};

// Log lines per loop from row from - 1 to row to - 1 (a loop whose moments
// were all missed counts in the next row).
double linesPerLoop(const QVector<LoopRow> &rows, int from, int to)
{
    const qint64 lines = rows[to - 1].at.logLines - rows[from - 1].at.logLines;
    return double(lines) / qMax(1, rows[to - 1].at.loops - rows[from - 1].at.loops);
}

Verdict judge(const QVector<Sample> &timed, const QVector<LoopRow> &loops, const Limits &limits)
{
    Verdict v;
    // Warm: the first sample after the first full loop, and the second loop.
    const auto warm
        = std::find_if(timed.begin(), timed.end(), [](const Sample &s) { return s.loops >= 1; });
    if (warm == timed.end() || warm == timed.end() - 1 || loops.size() < 4) {
        v.failures << QString("too few loops to judge (%1 played)")
                          .arg(timed.isEmpty() ? 0 : timed.last().loops);
        return v;
    }
    const Sample &last = timed.last();
    const auto grown = [&](const char *what, qint64 before, qint64 after, double limit) {
        const double growth = double(after - before) / before;
        v.add(growth < limit,
              QString("%1 %2 -> %3 MB (%4%, limit %5%)")
                  .arg(what)
                  .arg(before / 1024.0, 0, 'f', 1)
                  .arg(after / 1024.0, 0, 'f', 1)
                  .arg(growth * 100, 0, 'f', 1)
                  .arg(limit * 100, 0, 'f', 0));
    };
    grown("RSS", warm->rssKb, last.rssKb, limits.rssGrowth);
    grown("heap in use", warm->heapKb, last.heapKb, limits.heapGrowth);

    const Sample &firstLoop = loops.at(1).at, &lastLoop = loops.last().at;
    const int between = lastLoop.loops - firstLoop.loops;
    const auto counted = [&](const char *what, int before, int after) {
        v.add(after - before <= limits.countSlack,
              QString("%1 %2 -> %3 over %4 loops (allowed +%5)")
                  .arg(what)
                  .arg(before)
                  .arg(after)
                  .arg(between)
                  .arg(limits.countSlack));
    };
    counted("fds", firstLoop.fds, lastLoop.fds);
    counted("threads", firstLoop.threads, lastLoop.threads);

    qint64 steadyLines = 0;
    double steadySeconds = 0;
    for (const LoopRow &loop : loops) {
        steadyLines += loop.steadyLines;
        steadySeconds += loop.steadySeconds;
    }
    const double steadyPerMinute = steadySeconds > 0 ? steadyLines * 60 / steadySeconds : 0;
    v.add(steadyPerMinute <= limits.steadyLinesPerMinute,
          QString("log while playing %1 lines/min (limit %2)")
              .arg(steadyPerMinute, 0, 'f', 1)
              .arg(limits.steadyLinesPerMinute));
    // Each loop opens the group again and writes its documented lines: their
    // number must stay the same from loop to loop.
    const int n = loops.size();
    const double early = linesPerLoop(loops, 2, qMin(n, 4));
    const double late = linesPerLoop(loops, qMax(2, n - 2), n);
    v.add(late <= early * (1 + limits.loopLinesGrowth) + 2,
          QString("log per loop %1 lines, last loops %2 (limit +%3%)")
              .arg(early, 0, 'f', 1)
              .arg(late, 0, 'f', 1)
              .arg(limits.loopLinesGrowth * 100, 0, 'f', 0));
    const double minutes = (last.seconds - warm->seconds) / 60;
    v.notes << QString("log overall %1 lines/min, %2 KB/hour")
                   .arg((last.logLines - warm->logLines) / minutes, 0, 'f', 0)
                   .arg((last.logBytes - warm->logBytes) / minutes * 60 / 1024, 0, 'f', 0);
    return v;
}

void insertRow(const QString &path)
{
    DbModel model;
    model.fileName = QFileInfo(path).fileName();
    model.path = path;
    model.time = QStringLiteral("20230501120000000");
    model.size = QString::number(QFileInfo(path).size() / 1048576.0, 'f', 1);
    RecordStore().addRow(model);
}

} // namespace

int main(int argc, char *argv[])
{
    prepareProcess();
    TestHome home;
    // Build machines have no sound card: libVLC would retry ALSA forty times
    // a second. ALSA's null device plays the sound path as a card would.
    QFile asoundrc(home.path() + "/.asoundrc");
    if (asoundrc.open(QIODevice::WriteOnly))
        asoundrc.write("pcm.!default { type null }\n");
    asoundrc.close();
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    nameApplication();

    int seconds = qEnvironmentVariableIntValue("KELMORA_SOAK_SECONDS");
    int interval = 10;
    bool check = false;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--check")
            check = true;
        else if (args[i] == "--interval" && i + 1 < args.size())
            interval = qMax(1, args[++i].toInt());
        else if (args[i].toInt() > 0)
            seconds = args[i].toInt();
    }
    if (seconds <= 0)
        seconds = 1800;

    QTextStream out(stdout);
    // As the entry function: every message goes to log.txt.
    const QString logPath = QDir(appDataPath()).filePath("log.txt");
    LogToFile logFile(logPath);

    QTemporaryDir media;
    RecordingFactory factory(media.path());
    factory.setVideo(640, 360);
    QStringList group;
    // No "F" or "A" in the names: those would open as panoramic channels.
    for (const char *channel : {"B", "I", "L", "R"}) {
        const QString name = QString("2023_0501_120000_001_%1.mp4").arg(channel);
        if (!factory.makeTextStream(name, longDrive(kRecordingSeconds))) {
            QTextStream(stderr) << "cannot make recordings: " << factory.error() << '\n';
            return 1;
        }
        group << factory.path(name);
    }
    for (const QString &path : group)
        insertRow(path);

    AppManager::instance()->setPlayModelType(PlayMode::FourChannels); // four channels
    auto *window = new KelmoraWidget;
    window->setGeometry(mainWindowGeometry(1920, 1080));
    const MainPanels panels = composeMainWindow(window);
    window->show();
    const auto giveUp = [&](const QString &why) {
        QTextStream(stderr) << why << '\n';
        delete window;
        return 1;
    };
    if (!QTest::qWaitForWindowExposed(window))
        return giveUp("the main window never showed");
    afterMainWindowShown(panels);
    // Offline the probe never succeeds: load the map page as a success would,
    // so the track and marker calls run every loop too.
    panels.map->onNetworkResult(true);

    PlaybackSession *session = panels.session;
    OrbPlayer *player = session->player();
    auto *loopButton = panels.videoView->playerTool()->findChild<QPushButton *>("replayButton");
    QTreeView *list = panels.fileList->listView();
    const int rows = panels.library->entryCount();
    if (!loopButton || rows != group.size())
        return giveUp(QString("no loop button or %1 rows").arg(rows));

    int loops = 0;
    QObject::connect(session, &PlaybackSession::repeatRequested, [&loops] { ++loops; });

    LogWatch log(logPath);
    QElapsedTimer clock;
    double lastCpu = 0;
    qint64 lastElapsed = 0;
    const auto sample = [&] {
        log.update();
        Sample s {clock.elapsed() / 1000.0,
                  residentKb(),
                  heapInUseKb(),
                  entriesIn("/proc/self/fd"),
                  entriesIn("/proc/self/task"),
                  log.bytes(),
                  log.lines(),
                  loops,
                  cpuSeconds()};
        return s;
    };

    QVector<LoopRow> perLoop;
    QObject::connect(session, &PlaybackSession::secondChanged, [&](int second) {
        const int *moment = std::find(std::begin(kLoopMoments), std::end(kLoopMoments), second);
        if (moment == std::end(kLoopMoments))
            return;
        const bool first = moment == std::begin(kLoopMoments);
        if (first && (perLoop.isEmpty() || perLoop.last().at.loops != loops)) {
            perLoop.append({sample(), 0, 0});
            if (player->channels().size() != group.size())
                QTextStream(stderr) << "playing " << player->channels().size()
                                    << " channels, expected " << group.size() << '\n';
        } else if (!first && !perLoop.isEmpty() && perLoop.last().at.loops == loops
                   && perLoop.last().at.seconds < clock.elapsed() / 1000.0 - 1) {
            LoopRow &row = perLoop.last();
            const Sample now = sample();
            row.steadyLines += now.logLines - row.at.logLines;
            row.steadySeconds += now.seconds - row.at.seconds;
            row.at = Sample {now.seconds,
                             now.rssKb,
                             now.heapKb,
                             qMin(row.at.fds, now.fds),
                             qMin(row.at.threads, now.threads),
                             now.logBytes,
                             now.logLines,
                             now.loops,
                             now.cpuSeconds};
        }
    });

    QElapsedTimer wait;
    wait.start();
    while (!list->isEnabled() && wait.elapsed() < 20000)
        QTest::qWait(50);
    out << QString(
               "soak: four %1 s channels at 640x360 in loop mode for %2 s, a sample every %3 s\n")
               .arg(kRecordingSeconds)
               .arg(seconds)
               .arg(interval)
        << kHeader << '\n';
    out.flush();
    clock.start();
    // On the first row's name, clear of its delete button.
    const QRect firstRow = list->visualRect(panels.library->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(firstRow.left() + firstRow.width() / 3, firstRow.center().y()));
    // The bar's buttons come alive once the group plays.
    while (!session->isPlaying() && wait.elapsed() < 60000)
        QTest::qWait(50);
    QTest::mouseClick(loopButton, Qt::LeftButton);
    if (!loopButton->isChecked() || player->channels().size() != group.size())
        return giveUp("loop mode did not switch on or the group did not play");

    QVector<Sample> timed;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        Sample s = sample();
        const qint64 elapsed = clock.elapsed();
        s.cpuPercent
            = int(100 * (s.cpuSeconds - lastCpu) * 1000 / qMax<qint64>(1, elapsed - lastElapsed));
        lastCpu = s.cpuSeconds;
        lastElapsed = elapsed;
        timed << s;
        out << row(s) << '\n';
        out.flush();
        if (elapsed >= seconds * 1000LL)
            app.quit();
    });
    ticker.start(interval * 1000);
    app.exec();

    out << "\nevery loop (fewest fds and threads at seconds 3, 6 and 9; the rest at 9):\n"
        << kHeader << '\n';
    for (const LoopRow &loop : perLoop)
        out << row(loop.at) << '\n';

    const Verdict verdict = judge(timed, perLoop, check ? kCheckLimits : kSoakLimits);
    out << '\n';
    for (const QString &note : verdict.notes)
        out << "ok    " << note << '\n';
    for (const QString &failure : verdict.failures)
        out << "FAIL  " << failure << '\n';
    out << (verdict.failures.isEmpty() ? "verdict: pass\n" : "verdict: FAIL\n");
    out.flush();

    window->close();
    delete window;
    return verdict.failures.isEmpty() ? 0 : 2;
}
