// Starts the real player under the test's X server, as a user would, and closes
// its window the way a window manager does (WM_DELETE_WINDOW).
#include "app/KelmoraWidget.h"
#include "tests/fixtures/RecordingFactory.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestHome.h"
#include "tests/support/X11Windows.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <X11/Xlib.h>

namespace {
// Gives the window's size at its place on the screen. XGetWindowAttributes supplies width and
// height, and XTranslateCoordinates maps the window's own origin (0,0) into root-window
// coordinates, so the position is measured from the screen and not from any parent frame.
QRect windowRect(Display *display, Window window)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

// The library's paths as the running player stored them.
QStringList libraryPaths()
{
    QStringList paths;
    {
        // Uses a separate connection name and opens read-only with a two-second busy timeout, so a
        // write by the running player makes this reader wait instead of failing.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "peek");
        db.setDatabaseName(qEnvironmentVariable("XDG_DATA_HOME")
                           + "/KelmoraPlayer/KelmoraPlayerFile.db");
        db.setConnectOptions("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000");
        // A missing or unopenable database gives an empty list, so callers polling with QTRY
        // macros simply try again.
        if (db.open()) {
            QSqlQuery query("SELECT path FROM LoadFiles", db);
            while (query.next())
                paths << query.value(0).toString();
        }
    }
    // Runs only after the inner scope has destroyed db and query, so no handle still uses the
    // "peek" connection. The same name is added afresh on every call.
    QSqlDatabase::removeDatabase("peek");
    return paths;
}

QString readLog()
{
    QFile file(qEnvironmentVariable("XDG_DATA_HOME") + "/KelmoraPlayer/log.txt");
    // A missing log reads as empty, so contains() stays false until the player has written the
    // file.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void startsAtComputedGeometryAndClosesCleanly();
    void secondStartHandsItsFilesToTheRunningWindow();
};

void TestStartup::startsAtComputedGeometryAndClosesCleanly()
{
    DisplayPtr display = openDisplay();
    QVERIFY2(display, "needs an X server (run under xvfb-run)");

    ChildProcess player;
    // The player's stderr appears in the test output, while its stdout stays in the process's
    // buffer.
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.start(PLAYER_EXE, {});
    QVERIFY(player.waitForStarted());

    Window window = 0;
    // The assignment inside the condition keeps the window id from the attempt that succeeded.
    QTRY_VERIFY_WITH_TIMEOUT((window = findViewableWindow(display.get(), "Kelmora Player")) != 0,
                             30000);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The window is named before it is placed, and Qt may recreate it once
    // its OpenGL children appear: look it up again until it is in place.
    const auto placed = [&] {
        window = findViewableWindow(display.get(), "Kelmora Player");
        return window ? windowRect(display.get(), window) : QRect();
    };
    // placed() is evaluated again on each attempt, so a window recreated under a new id is found
    // again. The expected rectangle comes from mainWindowGeometry for the primary screen's size.
    QTRY_COMPARE_WITH_TIMEOUT(placed(), mainWindowGeometry(screen.width(), screen.height()), 10000);

    // The description of the computer arrives from its own thread.
    QTRY_VERIFY_WITH_TIMEOUT(readLog().contains("电脑配置信息:"), 60000);
    // Closing only after the description is logged means the log already holds it when it is
    // parsed below.
    requestClose(display.get(), window);
    QVERIFY(player.waitForFinished(30000));
    QCOMPARE(player.exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.exitCode(), 0);

    const QString log = readLog();
    const QStringList inOrder {"打开app创建log文件路径：", "Current working directory:",
                               "AppManager初始化",         "屏幕大小：",
                               "手动关闭播放器",           "LogToFile is close LogToFile destroy"};
    // Each search starts at the previous match, so every line must come at or after the one
    // before. For example, if "屏幕大小：" were logged before "AppManager初始化", indexOf would return -1
    // from that position and the check would fail.
    int at = 0;
    for (const QString &line : inOrder) {
        const int next = log.indexOf(line, at);
        QVERIFY2(next >= 0, qPrintable("missing or out of order: " + line));
        at = next;
    }
    QVERIFY(log.contains("SystemInfoThread 已经被销毁")
            || log.contains("SystemInfoThread 执行关闭进程"));
    const int jsonAt = log.indexOf("电脑配置信息:");
    // The JSON is taken as the rest of the marker's line, trimmed. Unparsable text gives an empty
    // object, and the check prints the raw text.
    const QString json
        = log.mid(jsonAt + QString("电脑配置信息:").size()).section('\n', 0, 0).trimmed();
    const QJsonObject description = QJsonDocument::fromJson(json.toUtf8()).object();
    QVERIFY2(!description.isEmpty(), qPrintable(json));
    for (const char *key : {"objectName", "osName", "osVersion", "osType", "cpuModel",
                            "totalMemory", "hostName", "listArray", "videoCard"})
        QVERIFY2(description.contains(key), key);
    QVERIFY(description.value("totalMemory").toString().startsWith("总内存:"));
    QVERIFY(description.value("listArray").isArray());
    // Offline, the map's reachability probe backs off instead of flooding the log.
    QVERIFY2(log.count("Network error") <= 3,
             qPrintable(QString::number(log.count("Network error"))));
}

void TestStartup::secondStartHandsItsFilesToTheRunningWindow()
{
    DisplayPtr display = openDisplay();
    QVERIFY2(display, "needs an X server (run under xvfb-run)");
    QTemporaryDir media;
    RecordingFactory factory(media.path());
    QVERIFY2(factory.makePlain("first.mp4", 2, false), qPrintable(factory.error()));
    // The second name holds a space, quotes and Cyrillic letters, so the argument must reach the
    // player unchanged.
    QVERIFY2(factory.makePlain("second 'два'.mp4", 2, false), qPrintable(factory.error()));

    ChildProcess first;
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(PLAYER_EXE, {factory.path("first.mp4")});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(findViewableWindow(display.get(), "Kelmora Player") != 0, 30000);
    // Waiting for the first file's row means the first instance is fully running before the second
    // one starts.
    QTRY_VERIFY_WITH_TIMEOUT(libraryPaths().contains(factory.path("first.mp4")), 30000);

    // A relative path, as a shell in the media folder gives it.
    ChildProcess second;
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.setWorkingDirectory(media.path());
    // The relative name only matches the absolute path expected below if it is resolved against
    // this working directory.
    second.start(PLAYER_EXE, {"second 'два'.mp4"});
    // The second start must exit by itself with code 0, while the first instance keeps its single
    // window and keeps running.
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(libraryPaths().contains(factory.path("second 'два'.mp4")), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(readLog().contains("handed over by another start"), 5000);
    QCOMPARE(countViewableWindows(display.get(), "Kelmora Player"), 1);
    QCOMPARE(first.state(), QProcess::Running);

    // The window is looked up again here rather than reusing an id found earlier.
    requestClose(display.get(), findViewableWindow(display.get(), "Kelmora Player"));
    QVERIFY(first.waitForFinished(30000));
    QCOMPARE(first.exitCode(), 0);
}

KELMORA_TEST_MAIN(QApplication, TestStartup)
#include "tst_startup.moc"
