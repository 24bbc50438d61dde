// Start-up and responsiveness figures, printed as medians (never pass/fail):
//   window  - process start of the real player to its main window mapped
//   frame1  - row click to the first frame of a one-channel group
//   frame4  - row click to the first frame of every channel of a four-channel group
//   read    - the database read of that library alone
//   list    - a library of 5,000 rows (or --rows) to a shown file list
// Run under an X server (xvfb-run -a -s "-screen 0 1920x1080x24" ./bench_startup [runs]);
// --help lists the options. Each figure runs in a fresh temporary home, so no
// earlier run's library counts.
#include "app/AppManager.h"
#include "app/KelmoraWidget.h"
#include "app/MainComposition.h"
#include "library/DbManager.h"
#include "library/DbModel.h"
#include "library/FilesListView.h"
#include "library/LibraryModel.h"
#include "library/PlayQueue.h"
#include "library/RecordStore.h"
#include "playback/OrbPlayer.h"
#include "playback/PlayObject.h"
#include "playback/PlayObjectState.h"
#include "playback/PlaybackSession.h"
#include "tests/fixtures/FixtureTracks.h"
#include "tests/fixtures/RecordingFactory.h"
#include "tests/support/X11Windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <QTreeView>

#include <algorithm>
#include <memory>

namespace {

// Measures how fast the player starts and responds, printing one median per figure and never a
// pass or fail. main reads the options before any application object exists, points the XDG data,
// config and cache homes at a temporary folder, then runs each wanted figure. windowShown launches
// the real executable and polls the X display for its window. firstFrames builds the main window
// in-process over a library of one group and times row clicks until every channel has drawn.
// listShown fills the database, times the bare read, then times building the list widgets; report
// prints each series.
const char Usage[]
    = "usage: bench_startup [RUNS] [--rows N] [--only WHAT[,WHAT...]]\n"
      "  RUNS         runs of each figure, of which the median is printed (default 5)\n"
      "  --rows N     rows of the library the list shows (default 5000)\n"
      "  --only WHAT  measure only these, comma-separated (default: all):\n"
      "               window, frame1, frame4, list (list prints read too)\n";

// Takes the vector by value so sorting leaves the caller's order alone. No values gives -1.
// Example: {40, 10, 30, 20} sorts to 10 20 30 40, n is 4 and even, so the median is (20 + 30) / 2
// = 25; {5, 9, 7} gives the middle value 7.
double median(QVector<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The name is left-justified in seven columns (field width -7) and the median is rounded to whole
// milliseconds. Every run follows in run order, so a -1 from a failed run stays visible. The goal
// is only printed, never compared.
void report(const char *name, const QVector<double> &values, double goal)
{
    QStringList all;
    for (double v : values)
        all << QString::number(v, 'f', 0);
    QTextStream(stdout) << QString("%1 median %2 ms (goal < %3 ms) runs: %4\n")
                               .arg(name, -7)
                               .arg(median(values), 0, 'f', 0)
                               .arg(goal)
                               .arg(all.join(' '));
}

// The real executable in a fresh home; -1 when its window never shows.
double windowShown()
{
    // The folder exists only for this call, so each launch sees empty data, config and cache
    // folders through the XDG variables below.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_CACHE_HOME", home.path() + "/cache");
    env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QProcess player;
    player.setProcessEnvironment(env);
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.setStandardOutputFile(QProcess::nullDevice());
    // The display is opened before the clock starts, so connecting to X is not timed; with no
    // display the run gives -1.
    const DisplayPtr display = openDisplay();
    if (!display)
        return -1;
    QElapsedTimer clock;
    clock.start();
    player.start(QStringLiteral(PLAYER_EXE), {});
    double shown = -1;
    // Polls every 2 ms for at most 30 s and stops early if the player exits, in which case shown
    // stays -1. Nanoseconds keep fractions of a millisecond.
    while (clock.elapsed() < 30000 && player.state() != QProcess::NotRunning) {
        if (findViewableWindow(display.get(), "Kelmora Player")) {
            shown = clock.nsecsElapsed() / 1e6;
            break;
        }
        QThread::usleep(2000);
    }
    // Asks the player to end first and kills it only if it has not finished within 10 s.
    player.terminate();
    if (!player.waitForFinished(10000)) {
        player.kill();
        player.waitForFinished(5000);
    }
    return shown;
}

// Only the path, file name and time vary between rows; size, width and height are fixed.
void addRow(const QString &path, const QString &time)
{
    DbModel model;
    model.fileName = QFileInfo(path).fileName();
    model.path = path;
    model.time = time;
    model.size = "1.0";
    model.width = "0";
    model.height = "0";
    RecordStore().addRow(model);
}

// Row click to the first frame of every channel of the clicked group.
QVector<double> firstFrames(const QStringList &group, int playMode, int runs)
{
    // Emptying the table first means the list holds only this group's rows, so the first row is
    // one of them.
    DbManager::instance()->deleteAllData(DbTableKind::LoadFiles);
    for (const QString &path : group)
        addRow(path, "20230501120000000");
    // main passes 0 for frame1 and 3 for frame4.
    AppManager::instance()->setPlayModelType(PlayMode(playMode));
    auto *window = new KelmoraWidget;
    window->setGeometry(mainWindowGeometry(1920, 1080));
    const MainPanels panels = composeMainWindow(window);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        qWarning() << "main window not exposed";
    afterMainWindowShown(panels);
    QTreeView *list = panels.fileList->listView();
    OrbPlayer *player = panels.session->player();
    // On the row's name, clear of its delete button.
    const QRect firstRow = list->visualRect(panels.library->index(0, 0));
    // A third of the way across the row, at its vertical centre.
    const QPoint click(firstRow.left() + firstRow.width() / 3, firstRow.center().y());

    QVector<double> times;
    // Runs one more click than asked and drops the first result. Example: runs 5 makes six clicks
    // and returns five times.
    for (int run = 0; run < runs + 1; ++run) { // the first run warms libVLC up
        QElapsedTimer wait;
        wait.start();
        // Each run waits up to 20 s for the list to accept input again, then settles for 300 ms
        // before the next click.
        while (!list->isEnabled() && wait.elapsed() < 20000)
            QTest::qWait(10);
        QTest::qWait(300);
        // Frames already queued may arrive after this run: their state outlives it.
        struct Run
        {
            QElapsedTimer clock;
            QSet<QObject *> drawn;
            double done = -1;
            int channels = 0;
        };
        // Held through a shared pointer because every watch lambda captures it by value. Each
        // channel counts once in the set however many frames it sends, and done is set only the
        // first time the set reaches the channel count.
        auto state = std::make_shared<Run>();
        state->clock.start();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, click);
        // The count and the channels watched are the ones the player lists right after the click
        // returns.
        state->channels = player->channels().size();
        QList<QMetaObject::Connection> watches;
        for (PlayObject *channel : player->channels())
            watches << QObject::connect(
                channel, &PlayObject::updateTexture2D, channel, [state, channel] {
                    state->drawn << channel;
                    if (state->done < 0 && state->drawn.size() == state->channels)
                        state->done = state->clock.nsecsElapsed() / 1e6;
                });
        // Handles events in slices of at most 5 ms for up to 20 s; a run that never completes
        // keeps done at -1, and that -1 is still recorded.
        while (state->done < 0 && state->clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        for (const QMetaObject::Connection &watch : watches)
            QObject::disconnect(watch);
        const double done = state->done;
        // A wrong channel count only warns; the run's time is kept.
        if (player->channels().size() != group.size())
            qWarning() << "played" << player->channels().size() << "channels, expected"
                       << group.size();
        if (run > 0)
            times << done;
    }
    window->close();
    delete window;
    // Lets deferred deletions and pending events run before the next figure builds its own window.
    QTest::qWait(200);
    return times;
}

// A library of rows rows to a shown list.
QVector<double> listShown(int rows, int runs)
{
    // The inserts share one transaction, so the set-up commits once. Example: i = 42 gives the
    // path ending 2024000042_120000_F.MP4 and a time ending 042; times repeat every 1000 rows.
    DbManager::instance()->deleteAllData(DbTableKind::LoadFiles);
    QSqlDatabase::database().transaction(); // set-up only
    for (int i = 0; i < rows; ++i)
        addRow(QStringLiteral("/media/dashcam/2024%1_120000_F.MP4").arg(i, 6, 10, QLatin1Char('0')),
               QStringLiteral("20240101120000%1").arg(i % 1000, 3, 10, QLatin1Char('0')));
    QSqlDatabase::database().commit();
    // The database read alone, to tell it from building the rows.
    QVector<double> reads;
    // Times only the call to selectDbModels; its callback does nothing.
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        DbManager::instance()->selectDbModels(DbTableKind::LoadFiles, 0, {}, {"time"},
                                              [](QList<DbModel *>, bool) {});
        reads << clock.nsecsElapsed() / 1e6;
    }
    report("read", reads, 500);
    QVector<double> times;
    // Each run builds a fresh window on the stack, and the store, model, queue and list are its
    // children, so all of them go when the iteration ends. The time covers construction, reload,
    // showing, exposure and one event pass.
    for (int run = 0; run < runs; ++run) {
        QWidget window;
        window.resize(600, 800);
        QElapsedTimer clock;
        clock.start();
        // As the composition makes them: the rows read into the model, the list over it.
        auto *store = new RecordStore(&window);
        auto *library = new LibraryModel(store, &window);
        library->reload();
        auto *queue = new PlayQueue(library, &window);
        auto *list = new FilesListView(library, queue, &window, &window);
        list->resize(600, 800);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning() << "list window not exposed";
        QCoreApplication::processEvents();
        times << clock.nsecsElapsed() / 1e6;
        if (library->entryCount() != rows)
            qWarning() << "listed" << library->entryCount() << "rows, expected" << rows;
    }
    return times;
}

// The defaults match the usage text: five runs, 5000 rows, every figure.
struct Options
{
    int runs = 5;
    int rows = 5000;
    QSet<QString> only; // empty: every figure
};

// -1 to go on, else the exit status (after the usage text).
int parseOptions(int argc, char *argv[], Options &options)
{
    const QStringList known {"window", "frame1", "frame4", "list"};
    // --help or -h prints the usage and returns 0 as soon as it is reached, even after other
    // arguments.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            QTextStream(stdout) << Usage;
            return 0;
        }
        // --rows needs a positive integer. As the last argument it falls through to the final
        // branch and fails.
        if (arg == "--rows" && i + 1 < argc) {
            options.rows = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            ok = ok && options.rows > 0;
        } else if (arg == "--only" && i + 1 < argc) {
            for (const QString &what :
                 QString::fromLocal8Bit(argv[++i]).split(',', Qt::SkipEmptyParts)) {
                // An unknown name marks the argument bad but is still added; the bad status is
                // reported once the names are read.
                ok = ok && known.contains(what);
                options.only << what;
            }
        } else if (!arg.startsWith('-')) {
            // A bare argument sets the run count. A non-number fails, while 0 parses and is raised
            // to 1.
            options.runs = qMax(1, arg.toInt(&ok));
        } else {
            ok = false;
        }
        if (!ok) {
            QTextStream(stderr) << "bad argument " << arg << '\n' << Usage;
            return 2;
        }
    }
    // -1 tells main to go on.
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Read before the application object, so --help needs no display.
    Options options;
    // Returns 0 after --help and 2 after a bad argument.
    if (const int status = parseOptions(argc, argv, options); status >= 0)
        return status;
    const int runs = options.runs;
    const auto wanted = [&options](const char *what) {
        return options.only.isEmpty() || options.only.contains(what);
    };

    // One temporary home serves all the in-process figures. The variables are set before the
    // application object so it reads them.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt needs this attribute set before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Registered by name so PlayObjectState values can travel through queued signals.
    qRegisterMetaType<PlayObjectState>("PlayObjectState");
    QCoreApplication::setOrganizationName("Brisdale");
    QCoreApplication::setApplicationName("KelmoraPlayer");
    // Drops debug and info messages and any text mentioning ALSA; other warnings and worse go to
    // stderr.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type >= QtWarningMsg && !text.contains("ALSA"))
            QTextStream(stderr) << text << '\n';
    });
    if (wanted("window")) {
        QVector<double> windows;
        for (int run = 0; run < runs; ++run)
            windows << windowShown();
        report("window", windows, 1000);
    }
    if (wanted("frame1") || wanted("frame4")) {
        // The recordings are made once and shared by both frame figures; only the channel letter
        // differs between the names.
        QTemporaryDir media;
        RecordingFactory factory(media.path());
        factory.setVideo(640, 360);
        QStringList four;
        for (const char *channel : {"F", "R", "I", "B"}) {
            const QString name = QString("2023_0501_120000_001_%1.mp4").arg(channel);
            if (!factory.makeTextStream(name, longDrive(10))) {
                QTextStream(stderr) << "cannot make recordings: " << factory.error() << '\n';
                return 1;
            }
            four << factory.path(name);
        }
        AppManager::instance();
        if (wanted("frame1"))
            report("frame1", firstFrames({four.first()}, 0, runs), 300);
        if (wanted("frame4"))
            report("frame4", firstFrames(four, 3, runs), 300);
    }
    if (wanted("list")) {
        AppManager::instance();
        report("list", listShown(options.rows, runs), 500);
    }
    return 0;
}
