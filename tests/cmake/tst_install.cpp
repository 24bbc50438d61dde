// Installs this build into a temporary prefix, checks what lands there against
// the freedesktop validators, and starts the installed program under the
// test's X server with a fresh home: it must show its window and load the map
// page from the installed share folder, not from the build tree.
#include "tests/fixtures/RecordingFactory.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestHome.h"
#include "tests/support/X11Windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct RunResult
{
    int exitCode = -1;
    QString output;
};

RunResult run(const QString &program, const QStringList &arguments, int timeoutMs = 60000)
{
    ChildProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    RunResult result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        result.output = QStringLiteral("timed out: ");
    }
    result.output += QString::fromUtf8(process.readAll());
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

QString readLog()
{
    QFile file(qEnvironmentVariable("XDG_DATA_HOME") + "/KelmoraPlayer/log.txt");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

const QString kId = QStringLiteral("org.kelmora.Player");
} // namespace

class TestInstall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void installsTheApplication_data();
    void installsTheApplication();
    void installsNoTestPrograms();
    void leafletIsDebiansNotOurs();
    void licenceIsStated();
    void desktopFilesValidate_data();
    void desktopFilesValidate();
    void installedPlayerShowsItsWindowAndMap();
    void packageDeclaresItsDependencies();

private:
    QTemporaryDir m_prefix;
};

void TestInstall::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    const RunResult install
        = run(KELMORA_CMAKE, {"--install", KELMORA_BUILD_DIR, "--prefix", m_prefix.path()});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
}

void TestInstall::installsTheApplication_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("player") << "bin/kelmora-player";
    QTest::newRow("telemetry tool") << "bin/kelmora-telemetry";
    for (const char *page : {"osm_map.html", "google_map.html", "baidu_map.html", "map_common.js",
                             "map.css", "map_keys.js"})
        QTest::newRow(page) << QStringLiteral("share/kelmora-player/Html/") + page;
    QTest::newRow("copyright") << "share/doc/kelmora-player/copyright";
    QTest::newRow("desktop entry") << "share/applications/" + kId + ".desktop";
    QTest::newRow("metainfo") << "share/metainfo/" + kId + ".metainfo.xml";
    QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/" + kId + ".svg";
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("icon %d", size)
            << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kId);
}

void TestInstall::installsTheApplication()
{
    QFETCH(QString, path);
    const QFileInfo file(QDir(m_prefix.path()).filePath(path));
    QVERIFY2(file.isFile() && file.size() > 0, qPrintable(path));
    if (path.startsWith("bin/"))
        QVERIFY(file.isExecutable());
    if (path.startsWith("share/icons/") && path.endsWith(".png")) {
        // A theme icon must have the size of the folder it is in.
        const QString size = path.section('/', 3, 3);
        QImage icon(file.filePath());
        QCOMPARE(QStringLiteral("%1x%2").arg(icon.width()).arg(icon.height()), size);
    }
}

void TestInstall::installsNoTestPrograms()
{
    QCOMPARE(
        QDir(m_prefix.filePath("bin")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList({"kelmora-player", "kelmora-telemetry"}));
}

// The pages take Leaflet from Debian's libjs-leaflet through a link: nothing
// of Leaflet is installed by us.
void TestInstall::leafletIsDebiansNotOurs()
{
    const QFileInfo link(m_prefix.filePath("share/kelmora-player/Html/leaflet"));
    QVERIFY2(link.isSymLink(), "Html/leaflet is not a link");
    QCOMPARE(link.symLinkTarget(), QStringLiteral("/usr/share/javascript/leaflet"));
    // The files the page loads are there through it (libjs-leaflet is installed here).
    for (const char *file : {"leaflet.js", "leaflet.css", "images/layers.png"})
        QVERIFY2(QFileInfo(link.filePath() + '/' + file).isFile(), file);

    QDirIterator it(m_prefix.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path == link.filePath())
            continue;
        QVERIFY2(!QFileInfo(path).fileName().contains("leaflet", Qt::CaseInsensitive),
                 qPrintable(path));
    }
}

// Free software under the GPL, version 3 or later: said by the licence text
// cpack gets, the package's copyright file and the AppStream data.
void TestInstall::licenceIsStated()
{
    QFile config(QStringLiteral(KELMORA_BUILD_DIR) + "/CPackConfig.cmake");
    QVERIFY(config.open(QIODevice::ReadOnly | QIODevice::Text));
    const QRegularExpression licenceFile(R"re(set\(CPACK_RESOURCE_FILE_LICENSE "([^"]+)"\))re");
    const QString licencePath = licenceFile.match(QString::fromUtf8(config.readAll())).captured(1);
    QFile licence(licencePath);
    QVERIFY2(licence.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(licencePath));
    const QString licenceText = QString::fromUtf8(licence.readAll());
    QVERIFY(licenceText.contains("GNU GENERAL PUBLIC LICENSE"));
    QVERIFY(licenceText.contains("Version 3, 29 June 2007"));
    QVERIFY(licenceText.contains("END OF TERMS AND CONDITIONS")); // the whole text

    QFile copyright(m_prefix.filePath("share/doc/kelmora-player/copyright"));
    QVERIFY(copyright.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString copyrightText = QString::fromUtf8(copyright.readAll());
    QVERIFY(copyrightText.startsWith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
    QVERIFY(copyrightText.contains("\nFiles: *\n"));
    QVERIFY(copyrightText.contains("\nLicense: GPL-3+\n"));
    QVERIFY(copyrightText.contains("/usr/share/common-licenses/GPL-3"));

    QFile metainfo(m_prefix.filePath("share/metainfo/" + kId + ".metainfo.xml"));
    QVERIFY(metainfo.open(QIODevice::ReadOnly | QIODevice::Text));
    QVERIFY(QString::fromUtf8(metainfo.readAll())
                .contains("<project_license>GPL-3.0-or-later</project_license>"));
}

void TestInstall::desktopFilesValidate_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("desktop entry")
        << "desktop-file-validate" << QStringList {"share/applications/" + kId + ".desktop"};
    QTest::newRow("metainfo") << "appstreamcli"
                              << QStringList {"validate", "--no-net",
                                              "share/metainfo/" + kId + ".metainfo.xml"};
}

void TestInstall::desktopFilesValidate()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    const QString program = QStandardPaths::findExecutable(tool);
    QVERIFY2(!program.isEmpty(), qPrintable(tool + " is missing: see scripts/packages.txt"));
    arguments.last() = m_prefix.filePath(arguments.last());
    const RunResult result = run(program, arguments);
    QVERIFY2(result.exitCode == 0, qPrintable(result.output));
    // desktop-file-validate passes hints with exit code 0; the entry must have none.
    if (tool == "desktop-file-validate")
        QVERIFY2(result.output.trimmed().isEmpty(), qPrintable(result.output));
}

void TestInstall::installedPlayerShowsItsWindowAndMap()
{
    DisplayPtr display = openDisplay();
    QVERIFY2(display, "needs an X server (run under xvfb-run)");
    QTemporaryDir workDir;
    // A file manager's "Open with" hands the file over as the menu entry says.
    RecordingFactory factory(workDir.path());
    QVERIFY2(factory.makePlain("opened.mp4", 2, false), qPrintable(factory.error()));
    ChildProcess player;
    player.setWorkingDirectory(workDir.path());
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.start(m_prefix.filePath("bin/kelmora-player"), {"opened.mp4"});
    QVERIFY(player.waitForStarted());
    const qint64 pid = player.processId();

    Window window = 0;
    // Other tests on the same display may show windows of the same title.
    QTRY_VERIFY_WITH_TIMEOUT(
        (window = findViewableWindow(display.get(), "Kelmora Player", pid)) != 0, 60000);
    // Window managers and task bars show this one; the desktop entry names the same.
    unsigned long iconItems = 0;
    QCOMPARE(cardinalProperty(display.get(), window, "_NET_WM_ICON", &iconItems), 16L);
    QVERIFY(iconItems > 256 * 256);

    const QString page = QDir(m_prefix.path()).filePath("share/kelmora-player/Html/osm_map.html");
    QTRY_VERIFY_WITH_TIMEOUT(readLog().contains("地图URL改变: \"" + page + "\""), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(readLog().contains("地图加载完成"), 30000);
    QVERIFY2(!readLog().contains("地图加载失败"), qPrintable(readLog()));
    // Leaflet came through the link to Debian's copy: the page ran.
    for (const QString &line : readLog().split('\n'))
        QVERIFY2(!line.contains("map page error")
                     || (!line.contains("ReferenceError") && !line.contains("leaflet")),
                 qPrintable(line));
    // The file is imported and its row stored, as if added by hand.
    QTRY_VERIFY_WITH_TIMEOUT(readLog().contains("import found: 1 recordings, 1 new"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(readLog().contains("AddLoadWidget sendLoadingCompleted"), 30000);

    requestClose(display.get(), window);
    if (!player.waitForFinished(30000)) {
        player.kill();
        player.waitForFinished(5000);
        QFAIL("the installed player did not close");
    }
    QCOMPARE(player.exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.exitCode(), 0);
    // An installed program keeps its crash reports in the data folder, not in bin/.
    QVERIFY(!QFileInfo::exists(m_prefix.filePath("bin/crashes")));
    QVERIFY(QFileInfo(qEnvironmentVariable("XDG_DATA_HOME") + "/KelmoraPlayer/crashes").isDir());
}

// The package installs under /usr and names what the player runs besides the
// libraries it links: ffmpeg, libVLC's plugins and Qt's SQLite driver. cpack's
// own install step first builds every target of the tree, tests included (half
// a minute even when nothing changed), so the package is made from a staged
// install with the build's CPack settings.
void TestInstall::packageDeclaresItsDependencies()
{
    QTemporaryDir stage, out;
    ChildProcess install;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DESTDIR", stage.path());
    install.setProcessEnvironment(env);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(KELMORA_CMAKE, {"--install", KELMORA_BUILD_DIR, "--prefix", "/usr"});
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());

    const RunResult cpack = run(KELMORA_CPACK,
                                {"-G", "DEB", "-B", out.path(), "--config",
                                 QStringLiteral(KELMORA_BUILD_DIR) + "/CPackConfig.cmake", "-D",
                                 "CPACK_INSTALL_CMAKE_PROJECTS=", "-D",
                                 "CPACK_INSTALLED_DIRECTORIES=" + stage.path() + ";."},
                                120000);
    QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output));
    const QStringList debs = QDir(out.path()).entryList({"kelmora-player_*_*.deb"}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    const QString deb = out.filePath(debs.first());

    const RunResult fields = run("dpkg-deb", {"-f", deb, "Package", "Section", "Depends"});
    QCOMPARE(fields.exitCode, 0);
    QVERIFY2(fields.output.contains("Package: kelmora-player"), qPrintable(fields.output));
    QVERIFY2(fields.output.contains("Section: video"), qPrintable(fields.output));
    const QString depends = fields.output.section("Depends:", 1).simplified();
    for (const char *name :
         {"ffmpeg", "vlc-plugin-base", "vlc-plugin-video-output", "libqt5sql5-sqlite",
          "libjs-leaflet", "libvlc5", "libqt5webenginewidgets5"}) {
        const QRegularExpression entry(QStringLiteral("(^|, )%1( |,|$)").arg(name));
        QVERIFY2(entry.match(depends).hasMatch(), qPrintable(name + (": " + depends)));
    }

    const RunResult contents = run("dpkg-deb", {"-c", deb});
    QCOMPARE(contents.exitCode, 0);
    for (const char *path : {"./usr/bin/kelmora-player", "./usr/bin/kelmora-telemetry",
                             "./usr/share/kelmora-player/Html/osm_map.html",
                             "./usr/share/applications/org.kelmora.Player.desktop",
                             "./usr/share/doc/kelmora-player/copyright",
                             "./usr/share/kelmora-player/Html/leaflet -> "
                             "/usr/share/javascript/leaflet"})
        QVERIFY2(contents.output.contains(path), path);
    QVERIFY2(!contents.output.contains("leaflet.js"), qPrintable(contents.output));
}

KELMORA_TEST_MAIN(QCoreApplication, TestInstall)
#include "tst_install.moc"
