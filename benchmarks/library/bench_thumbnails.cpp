// Import thumbnails: 300 sequential runs of the ffmpeg command the import used
// to run, against the import service (ImportJob: thumbnails and library rows
// in a real SQLite file) with one worker and with one per core, and the whole
// import as the window runs it from the file list's request (the job, its
// rows inserted into the library model the list shows), in the same run.
// Figures only, never pass/fail.
// The 1080p recordings are made once in CACHE_FOLDER (a few distinct ones,
// hard-linked under distinct names: thumbnails go by file name) and reused.
#include "app/Helpers.h"
#include "library/FilesListView.h"
#include "library/ImportJob.h"
#include "library/LibraryModel.h"
#include "library/PlayQueue.h"
#include "library/RecordStore.h"
#include "tests/fixtures/RecordingFactory.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

const char Usage[]
    = "usage: bench_thumbnails [CACHE_FOLDER [FILES]] [--only WHAT[,WHAT...]] [--make-only]\n"
      "  CACHE_FOLDER  where the 1080p recordings are made once and kept\n"
      "                (default: kelmora-thumbnail-bench in the temporary folder)\n"
      "  FILES         how many files to import (default 300)\n"
      "  --only WHAT   measure only these, comma-separated (default: all, in this order):\n"
      "                ffmpeg   sequential runs of the ffmpeg program\n"
      "                workers  the import with one worker and with one per core\n"
      "                panel    the import until its rows are stored\n"
      "                list     the whole import from the file list until it lists the rows\n"
      "  --make-only   make the recordings and their links, measure nothing\n";

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

constexpr int Sources = 6;

QStringList recordings(const QString &cache, int count)
{
    RecordingFactory factory(cache);
    factory.setVideo(1920, 1080);
    QStringList sources;
    for (int i = 0; i < Sources; ++i) {
        const QString name = QStringLiteral("source_%1.mp4").arg(i);
        if (!QFile::exists(factory.path(name))) {
            std::printf("making %s\n", qPrintable(factory.path(name)));
            std::fflush(stdout);
            if (!factory.makePlain(name, 2, false)) {
                std::fprintf(stderr, "%s\n", qPrintable(factory.error()));
                return {};
            }
        }
        sources << factory.path(name);
    }
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString file
            = QDir(cache).filePath(QStringLiteral("rec_%1.mp4").arg(i, 4, 10, QLatin1Char('0')));
        const QString &source = sources.at(i % Sources);
        if (!QFile::exists(file)
            && ::link(QFile::encodeName(source).constData(), QFile::encodeName(file).constData())
                != 0
            && !QFile::copy(source, file))
            return {};
        files << file;
    }
    return files;
}

double bareFfmpeg(const QStringList &files, const QString &out)
{
    QElapsedTimer clock;
    clock.start();
    for (const QString &file : files) {
        QProcess ffmpeg;
        ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-i", file, "-vframes", "1", "-s", "58*58", "-y", out});
        ffmpeg.waitForFinished(60000);
    }
    return clock.nsecsElapsed() / 1e9;
}

// Every import starts from no thumbnails and an empty library: the import
// reuses a thumbnail that exists and skips a file the library holds.
void forgetImports()
{
    QDir(thumbnailPath()).removeRecursively();
    RecordStore().removeAll();
}

// The import alone, from the request to its report.
double import(const QStringList &files, int workers, int &stored)
{
    forgetImports();
    RecordStore store;
    QElapsedTimer clock;
    clock.start();
    ImportJob job(&store);
    job.setWorkerCount(workers);
    QEventLoop loop;
    QObject::connect(&job, &ImportJob::finished, &loop, &QEventLoop::quit);
    job.importPaths(files, false);
    loop.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    stored = job.lastReport().storedCount;
    return seconds;
}

// The whole import as the window runs it once the files are picked: the list
// asks for it, the job makes the thumbnails and stores the rows batch by
// batch, and the library model the list shows inserts them.
double listImport(const QStringList &files, int &listed)
{
    forgetImports();
    RecordStore store;
    LibraryModel library(&store);
    library.reload();
    PlayQueue queue(&library);
    ImportJob job(&store);
    QWidget window;
    window.resize(1108, 693);
    auto *list = new FilesListView(&library, &queue, &window, &window);
    window.show();
    QCoreApplication::processEvents();
    QObject::connect(list, &FilesListView::importRequested, &job, &ImportJob::importPaths);
    QObject::connect(&job, &ImportJob::batchStored, &library, &LibraryModel::addRows);
    QEventLoop loop;
    QObject::connect(&job, &ImportJob::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    list->openPaths(files);
    loop.exec();
    QCoreApplication::processEvents();
    const double seconds = clock.nsecsElapsed() / 1e9;
    listed = library.entryCount();
    return seconds;
}

struct Options
{
    QString cache = QDir::temp().filePath("kelmora-thumbnail-bench");
    int count = 300;
    QSet<QString> only; // empty: every figure
    bool makeOnly = false;
};

// -1 to go on, else the exit status (after the usage text).
int parseOptions(int argc, char *argv[], Options &options)
{
    const QStringList known {"ffmpeg", "workers", "panel", "list"};
    QStringList positional;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == "--make-only") {
            options.makeOnly = true;
        } else if (arg == "--only" && i + 1 < argc) {
            for (const QString &what :
                 QString::fromLocal8Bit(argv[++i]).split(',', Qt::SkipEmptyParts)) {
                ok = ok && known.contains(what);
                options.only << what;
            }
        } else if (!arg.startsWith('-') && positional.size() < 2) {
            positional << arg;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "bad argument %s\n%s", qPrintable(arg), Usage);
            return 2;
        }
    }
    if (positional.size() > 0)
        options.cache = positional.at(0);
    if (positional.size() > 1) {
        bool ok = true;
        options.count = positional.at(1).toInt(&ok);
        if (!ok || options.count < 1) {
            std::fprintf(stderr, "bad number of files %s\n%s", qPrintable(positional.at(1)), Usage);
            return 2;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Read before the application object, so --help needs no display.
    Options options;
    if (const int status = parseOptions(argc, argv, options); status >= 0)
        return status;
    const auto wanted = [&options](const char *what) {
        return options.only.isEmpty() || options.only.contains(what);
    };
    const QString cache = options.cache;
    const int count = options.count;

    // A throw-away home: the user's thumbnails, library and settings are never touched.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath("cache")));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QDir().mkpath(cache);
    const QStringList files = recordings(cache, count);
    if (files.isEmpty())
        return 1;
    if (options.makeOnly)
        return 0;
    qInstallMessageHandler(quiet);
    for (const QString &file : files) { // every run starts with the files cached
        QFile in(file);
        if (in.open(QIODevice::ReadOnly))
            in.readAll();
    }

    const int cores = qMax(1, QThread::idealThreadCount());
    std::printf("%d recordings 1920x1080, 2 s, H.264; %d cores\n", count, cores);
    // Ratios to ffmpeg are printed only when the ffmpeg runs were measured.
    double bare = 0;
    if (wanted("ffmpeg")) {
        bare = bareFfmpeg(files, home.filePath("out.png"));
        std::printf("sequential ffmpeg runs: %7.2f s\n", bare);
    }
    const auto ratio = [bare](double seconds) {
        return bare > 0 ? QStringLiteral("  ratio to ffmpeg %1").arg(seconds / bare, 0, 'f', 3)
                        : QString();
    };
    if (wanted("workers")) {
        QList<int> counts {1};
        if (cores > 1)
            counts << cores;
        double one = 0;
        for (int workers : qAsConst(counts)) {
            int stored = 0;
            const double seconds = import(files, workers, stored);
            if (workers == 1)
                one = seconds;
            std::printf("ImportJob, %d worker(s):  %7.2f s  (%d rows)%s"
                        "  speed-up over 1 worker %.2f\n",
                        workers, seconds, stored, qPrintable(ratio(seconds)), one / seconds);
        }
    }
    if (wanted("panel")) {
        int stored = 0;
        const double whole = import(files, cores, stored);
        std::printf("whole import, %d worker(s): %7.2f s  (%d rows)%s\n", cores, whole, stored,
                    qPrintable(ratio(whole)));
    }
    if (wanted("list")) {
        int listed = 0;
        const double whole = listImport(files, listed);
        std::printf("list import, %d worker(s):  %7.2f s  (%d rows listed)%s\n", cores, whole,
                    listed, qPrintable(ratio(whole)));
    }
    return 0;
}
