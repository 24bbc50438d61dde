// The map panel on real QtWebEngine with the real pages from "Html" beside the
// executable. The machine running the tests is offline: the Google and Baidu
// libraries fail to load and those pages draw on their canvas; the
// OpenStreetMap page takes its tiles from a local server the tests start and
// stop. What the pages drew is read back through runJavaScript.

#include "app/AppManager.h"
#include "app/Helpers.h"
#include "app/MapKeys.h"
#include "app/Settings.h"
#include "library/DbManager.h"
#include "library/RecordStore.h"
#include "library/TripRecordLoader.h"
#include "library/VideoMessage.h"
#include "telemetry/LogoWidget.h"
#include "telemetry/MapShow.h"
#include "tests/support/PageScript.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestHome.h"
#include "tests/support/TileServer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// One second of a test recording. A status of false marks a second without a position; such
// seconds are left out of drawn tracks in the tests below.
struct Fix
{
    double lat;
    double lon;
    float angle;
    bool status = true;
};

// A record of one second per fix, as the telemetry reader stores it.
VideoMessage makeRecord(const QVector<Fix> &fixes,
                        const QString &path = QStringLiteral("/rec/A.mp4"))
{
    // Keys of gpsItems are the second numbers as strings, "0" to "n-1", and duration is the number
    // of samples as text, so an empty list gives duration "0" and no items.
    VideoMessage record;
    record.path = path;
    record.duration = QString::number(fixes.size());
    for (int i = 0; i < fixes.size(); ++i) {
        GpsItem item;
        item.status = fixes[i].status;
        // Coordinates are stored as text with six decimals; the expected scripts in
        // trackScriptOfRecord depend on this format.
        item.latitude = QString::number(fixes[i].lat, 'f', 6);
        item.longitude = QString::number(fixes[i].lon, 'f', 6);
        item.angle = fixes[i].angle;
        record.gpsItems.insert(QString::number(i), item);
        // Only items that count as drawable add to gpsTotailNum; recordWithoutGpsKeepsPlaceholder
        // relies on a false status and a 0, 0 position both not counting.
        if (item.isDrawable())
            ++record.gpsTotailNum;
    }
    // isChina is decided by the first sample alone; with no samples it keeps its default.
    if (!fixes.isEmpty())
        record.isChina = isInChina(fixes[0].lat, fixes[0].lon);
    return record;
}

// Twelve seconds of driving with a bend, starting at a place.
VideoMessage bendingRecord(double lat, double lon)
{
    // Latitude and longitude grow steadily; from i = 7 on, longitude gains an extra 0.0002 × (i −
    // 6)², so at i = 9 the offset is 0.0054 + 0.0018. Every sample has status true and heading 10.
    QVector<Fix> fixes;
    for (int i = 0; i < 12; ++i)
        fixes.append(
            {lat + 0.0004 * i, lon + 0.0006 * i + (i > 6 ? 0.0002 * (i - 6) * (i - 6) : 0), 10.0f});
    return makeRecord(fixes);
}

// Through Tokyo, outside the conversion region.
VideoMessage tokyoRecord()
{
    // Starts at 35.681236, 139.767125 and gives 12 drawable samples, the track size several tests
    // expect.
    return bendingRecord(35.681236, 139.767125);
}

QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    return evaluateInPage(page, script);
}

QVariantMap pageState(QWebEnginePage *page)
{
    // snapshot returns a plain object that arrives as a QVariantMap; tests read keys such as
    // track, marker, compass, notice, library and the call counters from it.
    return evaluate(page, QStringLiteral("KelmoraMap.snapshot()")).toMap();
}

// Pixels of the track's blue on the fallback canvas; -1 while it has no size.
int trackPixels(QWebEnginePage *page)
{
    // Counts in steps of 4 because ImageData holds red, green, blue and alpha per pixel. A zero
    // width or height returns -1, so a canvas without size is told apart from an empty one.
    return evaluate(page, QStringLiteral(R"((function () {
        var c = document.getElementById('track');
        if (!c.width || !c.height) return -1;
        var d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        var n = 0;
        for (var i = 0; i < d.length; i += 4)
            if (d[i] < 90 && d[i + 1] > 140 && d[i + 2] > 230) n++;
        return n;
    })())"))
        .toInt();
}

// Pixels of the track's blue in a picture of the panel, by the rule above.
int bluePixels(const QImage &shot)
{
    // Same colour rule as trackPixels, applied to a grabbed widget image; the comparison yields 0
    // or 1, which is summed.
    int blue = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            blue += c.red() < 90 && c.green() > 140 && c.blue() > 230;
        }
    }
    return blue;
}

// Polls every 50 ms for up to 20 seconds. The file name check comes first, so the old page
// answering while a new one loads cannot end the wait; false means the time ran out.
bool waitForPage(QWebEngineView *view, const QString &fileName)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        if (view->url().fileName() == fileName
            && evaluate(view->page(),
                        QStringLiteral(
                            "document.readyState === 'complete' && typeof KelmoraMap === 'object'"))
                   .toBool())
            return true;
        QTest::qWait(50);
    }
    return false;
}

// The label as the installed catalogue (the system language's) shows it.
QString logoText(const char *source)
{
    // Without a translation for the source in the installed catalogue, translate returns the
    // source itself.
    return QCoreApplication::translate("LogoWidget", source);
}

QString pageFile(int mapType)
{
    // 1 is Baidu, 2 OpenStreetMap, and any other number Google, as pageUrl(5) also shows.
    return mapType == 1 ? QStringLiteral("baidu_map.html")
        : mapType == 2  ? QStringLiteral("osm_map.html")
                        : QStringLiteral("google_map.html");
}

// Chooses a map; Google and Baidu get a key, which is what makes them show.
void chooseMap(int mapType)
{
    // The service not chosen gets an empty key, and choosing 2 empties both, so no key left from
    // an earlier test changes which map is shown.
    Settings::mapKey(MapType::Google).set(mapType == 0 ? "test-key" : "");
    Settings::mapKey(MapType::Baidu).set(mapType == 1 ? "test-key" : "");
    AppManager::instance()->setMapType(MapType(mapType));
}

// Sends a mouse click to the web view's content at a page position.
void clickPage(QWebEngineView *view, const QPoint &at)
{
    // The focus proxy is the widget that takes the view's input. The move comes before the press,
    // and the release follows 20 ms later.
    QWidget *content = view->focusProxy();
    QTest::mouseMove(content, at);
    QTest::mousePress(content, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(content, Qt::LeftButton, Qt::NoModifier, at, 20);
}

} // namespace

// Each test builds its own MapShow; the tile server is the only thing kept across tests, and init
// puts it and the settings back before each one.
class TestMap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void logoStates_data();
    void logoStates();
    void compassRule_data();
    void compassRule();
    void trackScriptOfRecord();
    void shownMapFollowsKeys_data();
    void shownMapFollowsKeys();
    void pageLoadsWithoutNetwork();
    void recordWithoutGpsKeepsPlaceholder();
    void pageContract_data();
    void pageContract();
    void compassOnThePage();
    void singleSampleSendsMarker();
    void mapTypeChangeReloadsAndResends();
    void tilesComeFromTheServerWithAttribution();
    void offlineKeepsRouteAndTilesComeBack();
    void tilesSeenBeforeShowOffline();
    void playedPartFollowsTheSecond();
    void clickOnRouteSeeks();
    void tripRouteStaysFromFileToFile();
    void seekRequestsAreChecked_data();
    void seekRequestsAreChecked();
    void refusedKeyFallsBackToOpenStreetMap_data();
    void refusedKeyFallsBackToOpenStreetMap();
    void scaleSpeaksTheLanguage();
    void unreachableLibraryDrawsOnCanvasWithNotice();
    void pageFallsBackWhenLibraryFails_data();
    void pageFallsBackWhenLibraryFails();
    void pageSurvivesBadArguments_data();
    void pageSurvivesBadArguments();
    void screenshots();

private:
    // Chooses the map, shows the panel at 376 by 376, and waits until the chosen page has loaded
    // and MapShow reports it ready.
    void showWithPage(MapShow &map, int mapType);
    // Local server that the OpenStreetMap page fetches tiles from; some tests stop it and init
    // restarts it.
    TileServer m_tiles;
};

void TestMap::initTestCase()
{
    // The tests load the real pages from the Html folder beside the test executable, and Leaflet
    // from inside it; without them nothing else can run.
    for (int type : {0, 1, 2})
        QVERIFY2(QFile::exists(QCoreApplication::applicationDirPath() + "/Html/" + pageFile(type)),
                 "map pages are not copied beside the test");
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/Html/leaflet/leaflet.js"));
    QVERIFY(m_tiles.start());
}

void TestMap::init()
{
    // A previous test may have stopped the server to act offline.
    if (!m_tiles.isListening())
        QVERIFY(m_tiles.restart());
    // Points the tile URL at this server before every test, so the page never asks a remote server
    // for tiles.
    Settings::mapTileUrl().set(m_tiles.tileUrl());
    // OpenStreetMap with both keys empty is the starting point for every test.
    chooseMap(2);
}

void TestMap::showWithPage(MapShow &map, int mapType)
{
    chooseMap(mapType);
    map.resize(376, 376);
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    // The shown type must equal the chosen one; chooseMap gives Google and Baidu the key they need
    // for that.
    QCOMPARE(map.shownMapType(), mapType);
    QVERIFY(waitForPage(map.view(), pageFile(mapType)));
    QTRY_VERIFY(map.isPageReady());
    // Let the load's deferred track send pass, so counts start from zero.
    QTest::qWait(700);
}

void TestMap::logoStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("source");
    QTest::newRow("no gps") << int(LogoWidget::NoGps) << "No GPS";
    QTest::newRow("no network") << int(LogoWidget::NoNetwork) << "no network";
    QTest::newRow("probing") << int(LogoWidget::NetWorking) << "check networking";
    // Other values are stored but keep whatever the label said.
    QTest::newRow("unknown") << 7 << "无GPS数据";
}

void TestMap::logoStates()
{
    QFETCH(int, state);
    QFETCH(QString, source);
    // translate takes a const char pointer; the byte array keeps the text alive for every call
    // below.
    const QByteArray sourceText = source.toUtf8();

    LogoWidget logo;
    auto *label = logo.findChild<QLabel *>(QStringLiteral("label"));
    QVERIFY(label);
    QVERIFY(logo.findChild<QLabel *>(QStringLiteral("image")));
    QVERIFY(!logo.findChild<QLabel *>(QStringLiteral("image"))->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(logo.objectName(), QStringLiteral("LogoWidget"));
    // A fresh logo shows the text of this source string before any state is set.
    QCOMPARE(label->text(), logoText("无GPS数据"));

    logo.setState(state);
    QCOMPARE(logo.state(), state);
    QCOMPARE(label->text(), logoText(sourceText.constData()));

    // Switching language re-applies the state's text in the new language.
    QTranslator french;
    QVERIFY(french.load(QStringLiteral(":/Resources/PlayTool/KelmoraPlay_French.qm")));
    const QString frenchText = french.translate("LogoWidget", sourceText.constData());
    // The French text must exist and differ from the current one, or the language switch below
    // would prove nothing.
    QVERIFY(!frenchText.isEmpty());
    QVERIFY(frenchText != logoText(sourceText.constData()));
    QVERIFY(QCoreApplication::installTranslator(&french));
    QTRY_COMPARE(label->text(), frenchText); // delivered as a posted event
    QCoreApplication::removeTranslator(&french);
    // Removing the translator brings the state's text back in the installed catalogue's language.
    QTRY_COMPARE(label->text(), logoText(sourceText.constData()));
}

void TestMap::compassRule_data()
{
    QTest::addColumn<QVector<float>>("headings");
    QTest::addColumn<QVector<int>>("sent");
    // compassTurn sends 360 minus the heading and only when the heading moved more than 5 from the
    // last one sent: 10 gives 350, 14 is only 4 from 10, and 20 is 10 from 10 and gives 340.
    QTest::newRow("small change waits") << QVector<float> {10, 14, 20} << QVector<int> {350, 340};
    QTest::newRow("exactly 5 is no change")
        << QVector<float> {10, 15, 16} << QVector<int> {350, 344};
    // 0 after a starting 0 sends nothing, 90 gives 270, 0 gives 360, and 360, which is 360 from 0,
    // gives 0.
    QTest::newRow("north both ways")
        << QVector<float> {0, 90, 0, 360} << QVector<int> {270, 360, 0};
    // Both 3 and 4 lie within 5 of the starting 0, so nothing is sent.
    QTest::newRow("first heading near 0 stays") << QVector<float> {3, 4} << QVector<int> {};
}

void TestMap::compassRule()
{
    QFETCH(QVector<float>, headings);
    QFETCH(QVector<int>, sent);
    // Starts at 0, as after a new recording; last moves only when a turn was sent, so each later
    // heading is compared with the last one sent.
    float last = 0;
    QVector<int> angles;
    for (float heading : headings) {
        int angle = -1;
        if (MapShow::compassTurn(last, heading, &angle)) {
            angles.append(angle);
            last = heading;
        }
    }
    QCOMPARE(angles, sent);
}

void TestMap::trackScriptOfRecord()
{
    VideoMessage record = tokyoRecord();
    // For a record with a track, trackScript gives the record's own polyline script for the map
    // type.
    QCOMPARE(MapShow::trackScript(record, 1), record.polylineScript(1));

    // A single sample yields only a marker call, with longitude before latitude.
    VideoMessage one = makeRecord({{35.681236, 139.767125, 0}});
    QCOMPARE(
        MapShow::trackScript(one, 1),
        QStringLiteral(
            "\n                 updateMarkerPosition([139.767125,35.681236]);\n             "));
    // An empty record yields no script at all.
    QVERIFY(MapShow::trackScript(makeRecord({}), 0).isEmpty());

    // Page URLs are local file URLs into the Html folder; an unknown map type such as 5 gets the
    // Google page.
    const QString url = MapShow::pageUrl(1);
    QVERIFY(url.startsWith("file:///"));
    QVERIFY(url.endsWith("/Html/baidu_map.html"));
    QVERIFY(MapShow::pageUrl(0).endsWith("/Html/google_map.html"));
    QVERIFY(MapShow::pageUrl(2).endsWith("/Html/osm_map.html"));
    QVERIFY(MapShow::pageUrl(5).endsWith("/Html/google_map.html"));

    // OpenStreetMap takes the [longitude, latitude] forms, unconverted inside
    // China too; the seconds line up with the drawn points.
    VideoMessage shenzhen = makeRecord(
        {{22.535389, 113.947212, 0}, {22.5358, 113.9476, 0, false}, {22.5362, 113.9480, 0}});
    QVERIFY(shenzhen.isChina);
    QCOMPARE(MapShow::trackScript(shenzhen, 2),
             QStringLiteral("\n                   drawPolyLinePath([[\"113.947212\",\"22.535389\"],"
                            "[\"113.948000\",\"22.536200\"]]);\n                   "));
    // trackSeconds maps each drawn point to its second: point 1 is second 2 because second 1 was
    // skipped.
    QCOMPARE(shenzhen.trackSeconds(), (QVector<int> {0, 2}));
    QCOMPARE(shenzhen.gpsItems["0"].markerScript(2),
             QStringLiteral("\n                 updateMarkerPosition([113.947212,22.535389]);\n"
                            "             "));
}

void TestMap::shownMapFollowsKeys_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("googleKey");
    QTest::addColumn<QString>("baiduKey");
    QTest::addColumn<int>("shown");
    // A chosen map without its key is shown as OpenStreetMap (2).
    QTest::newRow("google without key") << 0 << ""
                                        << "" << 2;
    QTest::newRow("google with key") << 0 << "k"
                                     << "" << 0;
    // Only the chosen service's key counts; a Baidu key does not keep Google.
    QTest::newRow("google, only baidu keyed") << 0 << ""
                                              << "k" << 2;
    QTest::newRow("baidu with key") << 1 << ""
                                    << "k" << 1;
    // A key of blanks counts as no key.
    QTest::newRow("baidu, blank key") << 1 << ""
                                      << "   " << 2;
    // OpenStreetMap is shown whatever keys are set.
    QTest::newRow("openstreetmap") << 2 << "k"
                                   << "k" << 2;
}

void TestMap::shownMapFollowsKeys()
{
    QFETCH(int, chosen);
    QFETCH(QString, googleKey);
    QFETCH(QString, baiduKey);
    QFETCH(int, shown);
    Settings::mapKey(MapType::Google).set(googleKey);
    Settings::mapKey(MapType::Baidu).set(baiduKey);
    // MapKeys::shownMap decides the shown map from the settings; choiceNumber turns it into the
    // number the rows use.
    QCOMPARE(choiceNumber(MapKeys::shownMap(MapType(chosen))), shown);

    MapShow map;
    // The map type is set after the panel exists, so the panel must follow the change itself.
    AppManager::instance()->setMapType(MapType(chosen));
    QCOMPARE(map.shownMapType(), shown);
    QVERIFY(waitForPage(map.view(), pageFile(shown)));
    if (shown != 2) {
        // The key the settings hold is the one the page gets.
        QCOMPARE(evaluate(map.view()->page(),
                          QStringLiteral("KELMORA_MAP_CONFIG.keys.%1")
                              .arg(MapKeys::serviceName(MapType(shown))))
                     .toString(),
                 QStringLiteral("k"));
    }
}

void TestMap::pageLoadsWithoutNetwork()
{
    // Nothing is served for the whole test; the pages themselves need no network.
    m_tiles.stop();
    MapShow map;
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    QCOMPARE(map.objectName(), QStringLiteral("MapShow"));
    // 376 is also the size showWithPage gives the panel.
    QCOMPARE(map.minimumWidth(), 376);
    // The page is local: it loads before and whatever any probe says.
    QVERIFY(waitForPage(map.view(), pageFile(2)));
    QVERIFY(!map.isMapShown()); // nothing plays yet

    // The panel switches from its placeholder to the map only once a recording with positions
    // arrives.
    VideoMessage record = tokyoRecord();
    map.onNewRecording(&record);
    map.onNetworkResult(false);
    QVERIFY(map.isMapShown());
    // The placeholder keeps the No GPS state while the map is shown; the network result does not
    // change it.
    QCOMPARE(map.placeholder()->state(), int(LogoWidget::NoGps));
    QTRY_VERIFY(map.isPageReady());
    // All 12 samples of the Tokyo record reach the page.
    QTRY_COMPARE(pageState(map.view()->page()).value("track").toList().size(), 12);
    // "No network" is a notice on the map, not the whole panel.
    QVERIFY(!map.noticeText().isEmpty());
    QTRY_COMPARE(pageState(map.view()->page()).value("notice").toString(), map.noticeText());
    // The notice element must be displayed, not only filled.
    QVERIFY(evaluate(map.view()->page(),
                     "getComputedStyle(document.getElementById('notice')).display !== 'none'")
                .toBool());
    // A good result clears the notice on both sides.
    map.onNetworkResult(true);
    QVERIFY(map.noticeText().isEmpty());
    QTRY_COMPARE(pageState(map.view()->page()).value("notice").toString(), QString());
}

void TestMap::recordWithoutGpsKeepsPlaceholder()
{
    MapShow map;
    map.onNetworkResult(true);
    // Second 0 has status false and second 1 lies at 0, 0; neither counts, as the next line
    // checks.
    VideoMessage none = makeRecord({{35.6, 139.7, 0, false}, {0, 0, 0}});
    QCOMPARE(none.gpsTotailNum, 0);
    map.onNewRecording(&none);
    QVERIFY(!map.isMapShown());
    // With no drawable sample the placeholder stays and says "No GPS".
    QCOMPARE(map.placeholder()->stateText(), logoText("No GPS"));

    VideoMessage some = tokyoRecord();
    map.onNewRecording(&some);
    QVERIFY(map.isMapShown());
    // A recording without positions after one with them hides the map again.
    map.onNewRecording(&none);
    QVERIFY(!map.isMapShown());
}

void TestMap::pageContract_data()
{
    QTest::addColumn<int>("mapType");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    // Each service with a place outside China (Tokyo) and one inside (Shenzhen), where Google and
    // Baidu coordinates are converted.
    QTest::newRow("google, Tokyo") << 0 << 35.681236 << 139.767125;
    QTest::newRow("baidu, Tokyo") << 1 << 35.681236 << 139.767125;
    QTest::newRow("openstreetmap, Tokyo") << 2 << 35.681236 << 139.767125;
    QTest::newRow("google, Shenzhen") << 0 << 22.535389 << 113.947212;
    QTest::newRow("baidu, Shenzhen") << 1 << 22.535389 << 113.947212;
    QTest::newRow("openstreetmap, Shenzhen") << 2 << 22.535389 << 113.947212;
}

void TestMap::pageContract()
{
    QFETCH(int, mapType);
    QFETCH(double, lat);
    QFETCH(double, lon);

    MapShow map;
    showWithPage(map, mapType);
    QWebEnginePage *page = map.view()->page();
    // MapShow lets its local pages reach remote URLs, which the Google and Baidu libraries need.
    QVERIFY(
        map.view()->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
    // The three functions the player calls exist on every page, whether or not the map library
    // loaded.
    QCOMPARE(
        evaluate(
            page,
            "[typeof updateMarkerPosition, typeof drawPolyLinePath, typeof setCompassAngle].join()")
            .toString(),
        QStringLiteral("function,function,function"));
    // bridge is true once the page's connection back to MapShow is up; the checks below depend on
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(pageState(page).value("bridge").toBool(), 5000);
    const QString library = pageState(page).value("library").toString();
    // Offline, the Google and Baidu libraries are expected to fail; if one loads, the rest of the
    // test would not hold.
    if (mapType == 2)
        QCOMPARE(library, QStringLiteral("ready")); // Leaflet ships with the program
    else if (library == "ready")
        QSKIP("the map library loaded: this machine is online");

    // Eight samples heading 90; second 3 gets status false, so 7 points are drawn.
    QVector<Fix> fixes;
    for (int i = 0; i < 8; ++i)
        fixes.append({lat + 0.0005 * i, lon + 0.0003 * i, 90.0f});
    fixes[3].status = false; // a second without a fix is left out of the track
    VideoMessage record = makeRecord(fixes);
    map.onNewRecording(&record);
    QVERIFY(map.isMapShown());

    QVariantMap state = pageState(page);
    // One track call for the whole record, carrying 7 points and 7 matching seconds, and nothing
    // rejected.
    QCOMPARE(state.value("trackCalls").toInt(), 1);
    QCOMPARE(state.value("track").toList().size(), 7);
    // Google and OpenStreetMap put the marker on the new route's start.
    QCOMPARE(state.value("markerCalls").toInt(), mapType == 1 ? 0 : 1);
    QCOMPARE(state.value("rejected").toInt(), 0);
    QCOMPARE(state.value("seconds").toList().size(), 7);
    // The track must also be painted, as more than 100 pixels of its blue in a grab of the panel.
    QTRY_VERIFY(bluePixels(map.grab().toImage()) > 100);

    // The track is in time order, converted for the service.
    const QVariantList track = state.value("track").toList();
    // Points 0 to 2 are seconds 0 to 2; from point 3 on the second is one higher, because second 3
    // is not drawn. Point 6 is therefore second 7.
    for (int i : {0, 6}) {
        const int second = i < 3 ? i : i + 1;
        // convertCoordinate gives the expected latitude in first and longitude in second for the
        // map type.
        const Coordinate expected
            = convertCoordinate(mapType, record.gpsItems[QString::number(second)].latitude,
                                record.gpsItems[QString::number(second)].longitude, record.isChina);
        QVERIFY(qAbs(track[i].toMap().value("lat").toDouble() - expected.first) < 1e-6);
        QVERIFY(qAbs(track[i].toMap().value("lng").toDouble() - expected.second) < 1e-6);
    }

    // Of the four reports below only the first 5 sends a marker, so markerCalls rises by exactly
    // one.
    const int markersBefore = state.value("markerCalls").toInt();
    map.onPlaySecond(5);
    map.onPlaySecond(5); // reported twice, sent once
    map.onPlaySecond(3); // no fix: the marker stays
    map.onPlaySecond(99); // beyond the recording
    state = pageState(page);
    QCOMPARE(state.value("markerCalls").toInt(), markersBefore + 1);
    const GpsItem &five = record.gpsItems["5"];
    // isInChina is decided here from sample 5 itself rather than from the record.
    const Coordinate expected
        = convertCoordinate(mapType, five.latitude, five.longitude,
                            isInChina(five.latitude.toDouble(), five.longitude.toDouble()));
    const QVariantMap marker = state.value("marker").toMap();
    QVERIFY(qAbs(marker.value("lat").toDouble() - expected.first) < 1e-6);
    QVERIFY(qAbs(marker.value("lng").toDouble() - expected.second) < 1e-6);
    // Inside China, Google and Baidu must receive a coordinate that has really moved, by more than
    // 1e-4 degrees of latitude.
    if (isInChina(lat, lon) && mapType != 2)
        QVERIFY(qAbs(expected.first - five.latitude.toDouble()) > 1e-4); // really converted
    if (mapType == 2) // WGS-84 as recorded, everywhere
        QCOMPARE(marker.value("lat").toDouble(), five.latitude.toDouble());
    // Every heading is 90, so the compass shows 360 − 90 = 270.
    QCOMPARE(state.value("compass").toInt(), 270);
}

void TestMap::compassOnThePage()
{
    MapShow map;
    showWithPage(map, 2);
    // Headings 10, 14, 20, 360 and 0, the same sequence compassRule works through.
    VideoMessage record = makeRecord({{35.68, 139.76, 10},
                                      {35.681, 139.761, 14},
                                      {35.682, 139.762, 20},
                                      {35.683, 139.763, 360},
                                      {35.684, 139.764, 0}});
    map.onNewRecording(&record); // turns the compass to 0 first
    QVariantMap state = pageState(map.view()->page());
    // The recording itself sends one compass call, setting 0.
    QCOMPARE(state.value("compassCalls").toInt(), 1);
    QCOMPARE(state.value("compass").toInt(), 0);

    map.onPlaySecond(0);
    // Second 0 turns to 350 (360 − 10); second 1 is only 4 off, so two calls in all.
    map.onPlaySecond(1);
    state = pageState(map.view()->page());
    QCOMPARE(state.value("compassCalls").toInt(), 2);
    QCOMPARE(state.value("compass").toInt(), 350);
    // 20 is 10 from the last sent 10: 340.
    map.onPlaySecond(2);
    QCOMPARE(pageState(map.view()->page()).value("compass").toInt(), 340);
    // 360 gives 0 and then 0 gives 360; five calls in all.
    map.onPlaySecond(3);
    QCOMPARE(pageState(map.view()->page()).value("compass").toInt(), 0);
    map.onPlaySecond(4);
    state = pageState(map.view()->page());
    QCOMPARE(state.value("compass").toInt(), 360);
    QCOMPARE(state.value("compassCalls").toInt(), 5);

    // A new recording resets the compass to 0; a first heading close to the
    // previous recording's last one must still turn it.
    VideoMessage next = makeRecord({{35.68, 139.76, 2}, {35.681, 139.761, 90}});
    map.onNewRecording(&next);
    QCOMPARE(map.lastCompassHeading(), 0.0f);
    map.onPlaySecond(1);
    QCOMPARE(pageState(map.view()->page()).value("compass").toInt(), 270);
}

void TestMap::singleSampleSendsMarker()
{
    MapShow map;
    showWithPage(map, 0);
    // Only the middle second is drawable, as gpsTotailNum confirms; the other two are then removed
    // so the record holds one sample under key "1".
    VideoMessage one = makeRecord({{0, 0, 0}, {35.681236, 139.767125, 0}, {0, 0, 0}});
    QCOMPARE(one.gpsTotailNum, 1);
    // The only stored sample, as the reader keeps it.
    one.gpsItems.remove("0");
    one.gpsItems.remove("2");
    map.onNewRecording(&one);
    const QVariantMap state = pageState(map.view()->page());
    // A lone sample draws no polyline; the panel places the marker instead, at the sample's
    // longitude.
    QCOMPARE(state.value("trackCalls").toInt(), 0);
    QCOMPARE(state.value("markerCalls").toInt(), 2);
    QCOMPARE(state.value("marker").toMap().value("lng").toDouble(), 139.767125);
}

void TestMap::mapTypeChangeReloadsAndResends()
{
    MapShow map;
    showWithPage(map, 2);
    VideoMessage record = tokyoRecord();
    // Every heading is 90, so the compass shows 270.
    for (auto &item : record.gpsItems)
        item.angle = 90;
    map.onNewRecording(&record);
    map.onPlaySecond(0);
    QCOMPARE(pageState(map.view()->page()).value("compass").toInt(), 270);

    // A Baidu key is set with the choice, so the panel switches to the Baidu page, which loads
    // anew.
    chooseMap(1);
    QVERIFY(waitForPage(map.view(), pageFile(1)));
    QTRY_VERIFY(map.isPageReady());
    // The track comes again once the new page has loaded.
    QTRY_VERIFY_WITH_TIMEOUT(pageState(map.view()->page()).value("trackCalls").toInt() >= 1, 5000);
    // The full 12-point track reaches the new page.
    QCOMPARE(pageState(map.view()->page()).value("track").toList().size(), 12);
    QCOMPARE(pageState(map.view()->page()).value("service").toString(), QStringLiteral("baidu"));
    // The new page's compass starts at 0 and is turned again.
    map.onPlaySecond(1);
    QCOMPARE(pageState(map.view()->page()).value("compass").toInt(), 270);
}

void TestMap::tilesComeFromTheServerWithAttribution()
{
    MapShow map;
    showWithPage(map, 2);
    VideoMessage record = tokyoRecord();
    map.onNewRecording(&record);
    QWebEnginePage *page = map.view()->page();
    // The OpenStreetMap page loads at least 4 tiles from the local server within 10 seconds,
    // without errors.
    QTRY_VERIFY_WITH_TIMEOUT(pageState(page).value("tilesLoaded").toInt() >= 4, 10000);
    QVERIFY(m_tiles.tilesServed() >= 4);
    QCOMPARE(pageState(page).value("tileErrors").toInt(), 0);
    // The servers' usage policy: the program names itself, the data is credited.
    QVERIFY2(m_tiles.lastUserAgent().startsWith("KelmoraPlayer/"), m_tiles.lastUserAgent());
    QVERIFY(evaluate(page, "document.querySelector('.leaflet-control-attribution').textContent")
                .toString()
                .contains("OpenStreetMap contributors"));
    // Tiles are cached on disk, limited to TileCacheBytes, under the program's data folder;
    // tilesSeenBeforeShowOffline depends on this cache.
    QCOMPARE(map.profile()->httpCacheType(), QWebEngineProfile::DiskHttpCache);
    QCOMPARE(map.profile()->httpCacheMaximumSize(), MapShow::TileCacheBytes);
    QVERIFY(map.profile()->cachePath().startsWith(appDataPath()));
    // The route lies over the tiles: the tile ground and the track's blue both
    // show, once painted (a loaded tile reaches the screen a frame later).
    QTRY_VERIFY_WITH_TIMEOUT(bluePixels(map.grab().toImage()) > 100, 5000);
    // The pixel in the middle of the top edge must become something other than QColor(22, 29, 37)
    // once tiles are painted.
    QTRY_VERIFY_WITH_TIMEOUT(
        map.grab().toImage().pixelColor(map.width() / 2, 5) != QColor(22, 29, 37), 5000);
}

void TestMap::offlineKeepsRouteAndTilesComeBack()
{
    // The server is down before the page loads, so no tile can arrive.
    m_tiles.stop();
    MapShow map;
    showWithPage(map, 2);
    QWebEnginePage *page = map.view()->page();
    // Reykjavik: no other test fetched its tiles into the cache.
    QVector<Fix> fixes;
    for (int i = 0; i < 12; ++i)
        fixes.append({64.1466 + 0.0004 * i, -21.9426 + 0.0007 * i, 30.0f});
    VideoMessage record = makeRecord(fixes);
    map.onNewRecording(&record);
    map.onNetworkResult(false);
    map.onPlaySecond(4);
    map.onPlaySecond(6);
    // Missed tiles show as tile errors, while track, marker (at second 6's longitude) and notice
    // all stay on the page.
    QTRY_VERIFY(pageState(page).value("tileErrors").toInt() > 0);
    QVariantMap state = pageState(page);
    QCOMPARE(state.value("track").toList().size(), 12);
    QCOMPARE(state.value("marker").toMap().value("lng").toDouble(),
             record.gpsItems["6"].longitude.toDouble());
    QCOMPARE(state.value("notice").toString(), map.noticeText());
    QTRY_VERIFY(bluePixels(map.grab().toImage()) > 100); // the route, without its tiles

    // Back online: the same page fetches the tiles it missed.
    const int loaded = pageState(page).value("tilesLoaded").toInt();
    // Marks the page: a reload would lose the flag, so finding it later shows the tiles came
    // without reloading.
    evaluate(page, "window.samePage = true");
    QVERIFY(m_tiles.restart());
    // The network result is sent after the server is back, so the page retries against a server
    // that answers.
    map.onNetworkResult(true);
    QTRY_VERIFY_WITH_TIMEOUT(pageState(page).value("tilesLoaded").toInt() > loaded, 10000);
    QVERIFY(evaluate(page, "window.samePage === true").toBool());
    QTRY_COMPARE(pageState(page).value("notice").toString(), QString());
}

void TestMap::tilesSeenBeforeShowOffline()
{
    // The same Tokyo record is shown twice; the first panel fetches its tiles while the server
    // runs.
    VideoMessage record = tokyoRecord();
    int seen = 0;
    {
        // The first panel is destroyed at the end of this block, after a wait for the cache to
        // write.
        MapShow map;
        showWithPage(map, 2);
        map.onNewRecording(&record);
        QTRY_VERIFY_WITH_TIMEOUT(
            (seen = pageState(map.view()->page()).value("tilesLoaded").toInt()) >= 4, 10000);
        QTest::qWait(500); // let the cache write its entries
    }
    // The served count is taken before stopping; it must not change while the second panel shows.
    const int served = m_tiles.tilesServed();
    m_tiles.stop();
    MapShow map;
    showWithPage(map, 2);
    // Offline, the second panel must load at least as many tiles as before, from its disk cache,
    // with no errors.
    map.onNewRecording(&record);
    map.onNetworkResult(false);
    QTRY_VERIFY_WITH_TIMEOUT(pageState(map.view()->page()).value("tilesLoaded").toInt() >= seen,
                             10000);
    QCOMPARE(pageState(map.view()->page()).value("tileErrors").toInt(), 0);
    QCOMPARE(m_tiles.tilesServed(), served);
}

void TestMap::playedPartFollowsTheSecond()
{
    MapShow map;
    showWithPage(map, 2);
    QWebEnginePage *page = map.view()->page();
    QVector<Fix> fixes;
    // Ten samples heading 45; second 3 has status false.
    for (int i = 0; i < 10; ++i)
        fixes.append({35.68 + 0.001 * i, 139.76 + 0.001 * i, 45.0f});
    fixes[3].status = false;
    VideoMessage record = makeRecord(fixes);
    map.onNewRecording(&record);
    // played is the index of the last drawn point already played; -1 before any second is played.
    QCOMPARE(pageState(page).value("played").toInt(), -1);
    // Seconds 0-6 played: six drawn points, second 3 had no fix.
    map.onPlaySecond(6);
    // Seconds 0 to 6 draw as points 0, 1, 2 (seconds 0 to 2) and 3, 4, 5 (seconds 4 to 6), so
    // played is 5.
    QCOMPARE(pageState(page).value("played").toInt(), 5);
    // Back, as dragging the slider does: the marker and the played part follow.
    map.onPlaySecond(3);
    QVariantMap state = pageState(page);
    // Second 3 has no position: played falls to point 2, second 2, while the marker stays at
    // 35.686, second 6's latitude.
    QCOMPARE(state.value("played").toInt(), 2);
    QCOMPARE(state.value("marker").toMap().value("lat").toDouble(), 35.686);
    map.onPlaySecond(1);
    state = pageState(page);
    // Second 1 is point 1, and the marker moves to its latitude, 35.681.
    QCOMPARE(state.value("played").toInt(), 1);
    QCOMPARE(state.value("marker").toMap().value("lat").toDouble(), 35.681);
    // Both colours are drawn.
    map.onPlaySecond(5);
    // Gives the page time to paint before the grab.
    QTest::qWait(200);
    const QImage shot = map.grab().toImage();
    int orange = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Counts pixels with high red, medium green and low blue, the colour the played part
            // is checked by here; the unplayed part keeps the track's blue.
            orange += c.red() > 230 && c.green() > 140 && c.green() < 180 && c.blue() < 60;
        }
    }
    QVERIFY(orange > 50);
    QVERIFY(bluePixels(shot) > 50);
}

void TestMap::clickOnRouteSeeks()
{
    MapShow map;
    showWithPage(map, 2);
    QWebEnginePage *page = map.view()->page();
    QVector<Fix> fixes;
    // Twelve samples heading north-east; second 3 has status false.
    for (int i = 0; i < 12; ++i)
        fixes.append({35.68 + 0.002 * i, 139.76 + 0.003 * i, 45.0f});
    fixes[3].status = false;
    VideoMessage record = makeRecord(fixes);
    map.onNewRecording(&record);
    QTRY_VERIFY(pageState(page).value("bridge").toBool());
    QSignalSpy seeks(&map, &MapShow::seekRequested);

    // Point 5 of the drawn route is second 6 (second 3 is not drawn).
    const QVariantMap at = evaluate(page, "KelmoraMap.screenPoint(5)").toMap();
    QVERIFY(!at.isEmpty());
    const QPoint point(qRound(at.value("x").toDouble()), qRound(at.value("y").toDouble()));
    // The click lands a few pixels off the point, so a click close to the route is enough.
    clickPage(map.view(), point + QPoint(3, -2));
    QTRY_COMPARE(seeks.size(), 1);
    // Point 5 is second 6, so the player is asked to seek to 6.
    QCOMPARE(seeks.first().first().toInt(), 6);

    // A click away from the route seeks nothing.
    clickPage(map.view(), QPoint(5, map.view()->height() - 40));
    // A wait, because no signal has to arrive here.
    QTest::qWait(300);
    QCOMPARE(seeks.size(), 1);
}

void TestMap::tripRouteStaysFromFileToFile()
{
    MapShow map;
    showWithPage(map, 2);
    QWebEnginePage *page = map.view()->page();
    QTRY_VERIFY(pageState(page).value("bridge").toBool());
    // Three ten-second files of one drive northwards; the first two cached as
    // the player caches them, the third read only when it plays.
    QVector<VideoMessage> files;
    // Three ten-second files; file f's second i is at latitude 35.68 + 0.001 × (10f + i), so trip
    // seconds count 0 to 29 across the files.
    TripPlay play;
    for (int f = 0; f < 3; ++f) {
        QVector<Fix> fixes;
        for (int i = 0; i < 10; ++i)
            fixes.append({35.68 + 0.001 * (10 * f + i), 139.76, 0.0f});
        files << makeRecord(fixes, QString("/rec/2023_0501_1200%1_F.MOV").arg(10 * f));
        if (f < 2) {
            VideoMessage stored = files.last();
            // Only the first two files are saved, so loading the trip's records finds 20 points,
            // not 30.
            RecordStore().saveRecord(stored);
            QVERIFY(stored.isSave);
        }
        // leadPaths names the trip's files in order; index is the file now playing.
        play.leadPaths << files.last().path;
    }
    play.index = 0;
    // The records are read on a worker, as the window wires it.
    TripRecordLoader loader(DbManager::instance()->databasePath());
    connect(&map, &MapShow::tripRecordsWanted, &loader, &TripRecordLoader::load);
    connect(&loader, &TripRecordLoader::loaded, &map, &MapShow::setTripRecords);
    QSignalSpy wanted(&map, &MapShow::tripRecordsWanted);
    map.setTrip(play);
    // Setting the trip asks once for its records.
    QCOMPARE(wanted.size(), 1);
    // Another trip's records, late, change nothing.
    map.setTripRecords({files[1].path}, {files[1]});
    QVERIFY(!map.isTripShown());
    QTRY_VERIFY(map.isTripShown());
    // The two saved files join into one 20-point route.
    QCOMPARE(pageState(page).value("track").toList().size(), 20);

    // The player keeps one record and fills it anew for every file.
    VideoMessage playing = files[0];
    map.onNewRecording(&playing);
    map.onPlaySecond(4);
    QVariantMap state = pageState(page);
    const int trackCalls = state.value("trackCalls").toInt();
    // Second 4 of file 0 is trip point 4, at latitude 35.684.
    QCOMPARE(state.value("played").toInt(), 4);
    QCOMPARE(state.value("marker").toMap().value("lat").toDouble(), 35.684);

    // The next file: route and marker stay, the played part runs on.
    play.index = 1;
    map.setTrip(play);
    playing = files[1];
    map.onNewRecording(&playing);
    state = pageState(page);
    // The next file of the same trip sends no new track, and the marker stays at file 0's second
    // 4.
    QCOMPARE(state.value("trackCalls").toInt(), trackCalls);
    QCOMPARE(state.value("track").toList().size(), 20);
    QCOMPARE(state.value("marker").toMap().value("lat").toDouble(), 35.684);
    QVERIFY(map.isMapShown());
    map.onPlaySecond(2);
    // Second 2 of file 1 is trip point 10 + 2 = 12.
    QCOMPARE(pageState(page).value("played").toInt(), 12);

    // The uncached file: probed first (no samples), its route joins once read.
    play.index = 2;
    map.setTrip(play);
    playing = VideoMessage();
    playing.path = files[2].path;
    playing.duration = "10";
    // The probed file carries only path and duration: the route stays at 20 points and the map
    // stays shown.
    map.onNewRecording(&playing);
    QCOMPARE(pageState(page).value("track").toList().size(), 20);
    QVERIFY(map.isMapShown());
    playing = files[2];
    map.onNewRecording(&playing);
    // Once the third file's samples arrive they join the route: 30 points.
    QCOMPARE(pageState(page).value("track").toList().size(), 30);
    map.onPlaySecond(1);
    // Second 1 of file 2 is trip point 20 + 1 = 21.
    QCOMPARE(pageState(page).value("played").toInt(), 21);

    // A click on the playing file's part seeks in it; on an earlier file's
    // part, that file is asked for at its own second.
    QSignalSpy seeks(&map, &MapShow::seekRequested);
    QSignalSpy parts(&map, &MapShow::tripPartRequested);
    // Trip second 25 falls in the playing file 2 at its second 5, so the player only seeks.
    evaluate(page, "KelmoraMap.requestSeek(25)");
    QTRY_COMPARE(seeks.size(), 1);
    QCOMPARE(seeks.first().first().toInt(), 5);
    // Trip second 15 is second 5 of file 1, which is not playing: the file is asked for with that
    // second and no seek is sent.
    evaluate(page, "KelmoraMap.requestSeek(15)");
    QTRY_COMPARE(parts.size(), 1);
    QCOMPARE(parts.first(), QVariantList({files[1].path, 5}));
    QCOMPARE(seeks.size(), 1);
    // The same files again are the same trip: nothing is read again.
    map.setTrip(play);
    QCOMPARE(wanted.size(), 1);

    // Single recordings again: the route is the recording's own.
    map.setTrip(TripPlay());
    QVERIFY(!map.isTripShown());
    VideoMessage single = tokyoRecord();
    map.onNewRecording(&single);
    QCOMPARE(pageState(page).value("track").toList().size(), 12);
}

void TestMap::seekRequestsAreChecked_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("seeked");
    // The Tokyo record has 12 seconds, so 0 to 11 are accepted and 12 and beyond are not.
    QTest::newRow("inside") << "4" << 4;
    QTest::newRow("first second") << "0" << 0;
    QTest::newRow("last second") << "11" << 11;
    QTest::newRow("the end") << "12" << -1;
    QTest::newRow("far beyond") << "1e12" << -1;
    QTest::newRow("negative") << "-1" << -1;
    // Values that are not a finite number inside the recording are refused as well.
    QTest::newRow("not a number") << "NaN" << -1;
    QTest::newRow("text") << "'abc'" << -1;
}

// The page is not trusted: only a second inside the recording reaches the player.
void TestMap::seekRequestsAreChecked()
{
    // The value is put into the script as written, so each row's text reaches the page exactly as
    // given.
    QFETCH(QString, second);
    QFETCH(int, seeked);
    MapShow map;
    showWithPage(map, 2);
    VideoMessage record = tokyoRecord();
    map.onNewRecording(&record);
    QTRY_VERIFY(pageState(map.view()->page()).value("bridge").toBool());
    QSignalSpy seeks(&map, &MapShow::seekRequested);
    evaluate(map.view()->page(), "KelmoraMap.requestSeek(" + second + ")");
    // A refused second is checked after a 300 ms wait, since nothing may arrive; an accepted one
    // is waited for.
    if (seeked < 0) {
        QTest::qWait(300);
        QCOMPARE(seeks.size(), 0);
    } else {
        QTRY_COMPARE(seeks.size(), 1);
        QCOMPARE(seeks.first().first().toInt(), seeked);
    }
}

void TestMap::refusedKeyFallsBackToOpenStreetMap_data()
{
    QTest::addColumn<int>("mapType");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("refusedBy"); // empty: the page stays
    // What each service does when it turns a key down.
    QTest::newRow("google calls back") << 0 << "gm_authFailure()"
                                       << "Google";
    // Baidu's refusal either comes as an alert with a given text or as an element with a given
    // text inside the map element.
    QTest::newRow("baidu says so in an alert box") << 1 << "alert('APP不存在，AK有误请检查再重试')"
                                                   << "Baidu";
    QTest::newRow("baidu says so over the map")
        << 1
        << "var w = document.createElement('div'); w.textContent = '百度未授权使用地图API'; "
           "document.getElementById('map').appendChild(w)"
        << "Baidu";
    // Any other alert is only logged: no box waits for a click over the player.
    QTest::newRow("google, another alert") << 0 << "alert('hello')"
                                           << "";
    QTest::newRow("baidu, another alert") << 1 << "alert('hello')"
                                          << "";
}

void TestMap::refusedKeyFallsBackToOpenStreetMap()
{
    QFETCH(int, mapType);
    QFETCH(QString, script);
    QFETCH(QString, refusedBy);
    MapShow map;
    showWithPage(map, mapType);
    VideoMessage record = tokyoRecord();
    map.onNewRecording(&record);
    QTRY_VERIFY(pageState(map.view()->page()).value("bridge").toBool());
    QElapsedTimer clock;
    clock.start();
    // The script goes on after the alert and returns its last value, so an alert never blocks the
    // page.
    QCOMPARE(evaluate(map.view()->page(), script + "; 'went on'").toString(),
             QStringLiteral("went on"));
    // No modal box is left open over the player.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    if (refusedBy.isEmpty()) {
        // One second gives any fallback time to happen; none may, and the library state must not
        // read "refused".
        QTest::qWait(1000);
        QCOMPARE(map.shownMapType(), mapType);
        QCOMPARE(map.view()->url().fileName(), pageFile(mapType));
        QVERIFY(pageState(map.view()->page()).value("library").toString() != "refused");
        return;
    }
    // After a refusal the panel turns to the OpenStreetMap page within 5 seconds of the refusal,
    // and the record's 12 points are sent to it.
    QTRY_VERIFY_WITH_TIMEOUT(map.view()->url().fileName() == pageFile(2) && map.isPageReady(),
                             5000);
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(map.shownMapType(), 2);
    QTRY_COMPARE(pageState(map.view()->page()).value("track").toList().size(), 12);
    // The notice names the service and the map shown instead.
    QTRY_COMPARE(pageState(map.view()->page()).value("notice").toString(), map.noticeText());
    QVERIFY2(map.noticeText().contains(refusedBy) && map.noticeText().contains("OpenStreetMap"),
             qPrintable(map.noticeText()));
    // A new key is tried again, and the refusal is forgotten.
    const QString refusal = map.noticeText();
    // A new key for the refused service is tried at once: its page comes back and the refusal
    // notice is gone.
    AppManager::instance()->setMapKey(MapType(mapType), "another-key");
    QTRY_COMPARE(map.view()->url().fileName(), pageFile(mapType));
    QCOMPARE(map.shownMapType(), mapType);
    QVERIFY(map.noticeText() != refusal);
}

// The scale bars write their units in the player's language, and change
// with it.
void TestMap::scaleSpeaksTheLanguage()
{
    AppManager::instance()->setLanguage(9); // Russian
    // Waits until the Russian catalogue is installed, seen in the "m" unit of the TelemetryText
    // context.
    QTRY_COMPARE(QCoreApplication::translate("TelemetryText", "m"), QString::fromUtf8("м"));
    MapShow map;
    showWithPage(map, 2);
    VideoMessage record = tokyoRecord();
    map.onNewRecording(&record);
    QWebEnginePage *page = map.view()->page();
    const QString scaleLine
        = QStringLiteral("document.querySelector('.leaflet-control-scale-line').textContent");
    // The page's scale line picks up the translated unit.
    QTRY_VERIFY(evaluate(page, scaleLine).toString().contains(QString::fromUtf8("м")));
    // 500 is written in metres and 2000 as 2 in kilometres, in the current language's units.
    QCOMPARE(evaluate(page, "KelmoraMap.scaleText(500)").toString(), QString::fromUtf8("500 м"));
    QCOMPARE(evaluate(page, "KelmoraMap.scaleText(2000)").toString(), QString::fromUtf8("2 км"));

    // Changing the language again updates the page without reloading the panel; the unit reads
    // "km" there.
    AppManager::instance()->setLanguage(2);
    QTRY_COMPARE(evaluate(page, "KelmoraMap.scaleText(2000)").toString(), QStringLiteral("2 km"));
    // The scale line ends in a number followed by m or km.
    QVERIFY(evaluate(page, scaleLine).toString().contains(QRegularExpression("\\d+ k?m$")));
}

void TestMap::unreachableLibraryDrawsOnCanvasWithNotice()
{
    MapShow map;
    QElapsedTimer clock;
    clock.start();
    // Baidu with a key but offline: the page loads and its library fails.
    showWithPage(map, 1);
    VideoMessage record = tokyoRecord();
    map.onNewRecording(&record);
    // The library state must leave "loading" within 5 seconds; if it becomes "ready", the machine
    // is online and the test is skipped.
    QTRY_VERIFY_WITH_TIMEOUT(pageState(map.view()->page()).value("library").toString() != "loading",
                             5000);
    if (pageState(map.view()->page()).value("library").toString() == "ready")
        QSKIP("the map library loaded: this machine is online");
    // The 2000 ms extra allow for the page's own load, which the clock includes.
    QVERIFY(clock.elapsed() < 5000 + 2000); // the page's own load included
    // A library that fails to load keeps the chosen map, unlike a refused key, and draws on its
    // canvas with a notice.
    QCOMPARE(map.shownMapType(), 1);
    QCOMPARE(pageState(map.view()->page()).value("mode").toString(), QStringLiteral("canvas"));
    QTRY_VERIFY(!pageState(map.view()->page()).value("notice").toString().isEmpty());
    QVERIFY(trackPixels(map.view()->page()) > 100);
}

void TestMap::pageFallsBackWhenLibraryFails_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("track");
    // Google's calls take lat/lng objects; Baidu's take [longitude, latitude] string pairs. Three
    // points each.
    QTest::newRow("google")
        << "google_map.html"
        << R"([{"lat":35.68,"lng":139.76},{"lat":35.69,"lng":139.77},{"lat":35.69,"lng":139.79}])";
    QTest::newRow("baidu") << "baidu_map.html"
                           << R"([["139.76","35.68"],["139.77","35.69"],["139.79","35.69"]])";
}

// With a key set the pages try the real library; offline it fails and the
// canvas keeps drawing.
void TestMap::pageFallsBackWhenLibraryFails()
{
    QFETCH(QString, page);
    QFETCH(QString, track);

    // The pages are copied so a key file of their own can be written beside them without touching
    // the program's copy; only plain files are copied, not subfolders.
    QTemporaryDir dir;
    const QDir html(QCoreApplication::applicationDirPath() + "/Html");
    for (const QString &name : html.entryList(QDir::Files))
        QVERIFY(QFile::copy(html.filePath(name), dir.filePath(name)));
    QFile keys(dir.filePath("map_keys.js"));
    QVERIFY(keys.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Both services get a key, so each page tries to load its real library.
    keys.write("window.KELMORA_MAP_KEYS = { google: \"not-a-key\", baidu: \"not-a-key\" };\n");
    keys.close();

    // A bare view without MapShow, so remote URLs must be allowed here as MapShow does for its own
    // view.
    QWebEngineView view;
    view.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    view.resize(376, 376);
    view.show();
    QSignalSpy finished(&view, &QWebEngineView::loadFinished);
    QElapsedTimer clock;
    clock.start();
    view.load(QUrl::fromLocalFile(dir.filePath(page)));
    QVERIFY(finished.wait(10000));
    QVERIFY(finished.first().first().toBool());
    const qint64 loadedMs = clock.elapsed();
    // The canvas has a size but nothing drawn yet: 0, not -1.
    QCOMPARE(trackPixels(view.page()), 0);

    // The player's calls work while the library is still on its way.
    QCOMPARE(evaluate(view.page(), "drawPolyLinePath(" + track + ")").toInt(), 3);
    // The library's failure is waited for up to 15 seconds; the times are logged.
    QTRY_VERIFY_WITH_TIMEOUT(pageState(view.page()).value("library").toString() != "loading",
                             15000);
    if (pageState(view.page()).value("library").toString() == "ready")
        QSKIP("the map library loaded: this machine is online");
    QCOMPARE(pageState(view.page()).value("library").toString(), QStringLiteral("failed"));
    qInfo("page loaded after %lld ms, library given up after %lld ms", loadedMs, clock.elapsed());
    QCOMPARE(pageState(view.page()).value("mode").toString(), QStringLiteral("canvas"));
    QVERIFY(trackPixels(view.page()) > 100);
    // setCompassAngle also works in canvas mode and returns true.
    QCOMPARE(evaluate(view.page(), "setCompassAngle(45)").toBool(), true);
}

void TestMap::pageSurvivesBadArguments_data()
{
    QTest::addColumn<int>("mapType");
    QTest::newRow("google") << 0;
    QTest::newRow("baidu") << 1;
    QTest::newRow("openstreetmap") << 2;
}

void TestMap::pageSurvivesBadArguments()
{
    QFETCH(int, mapType);
    MapShow map;
    showWithPage(map, mapType);
    QWebEnginePage *page = map.view()->page();
    // A good marker first, at latitude 1 and longitude 2, in each page's own form: an object for
    // Google, [longitude, latitude] for the others.
    evaluate(page,
             mapType == 0 ? "updateMarkerPosition({lat: 1, lng: 2})"
                          : "updateMarkerPosition([2, 1])");
    // Every call below has bad arguments, including points out of range (200, 95); none may throw.
    const QString result = evaluate(page, QStringLiteral(R"((function () {
        try {
            drawPolyLinePath(42);
            drawPolyLinePath([["x", "y"], null, [1], {lat: "a"}, [200, 95], {lat: 95, lng: 200}]);
            updateMarkerPosition(null);
            updateMarkerPosition("x");
            updateMarkerPosition({lat: NaN, lng: 1});
            updateMarkerPosition([Infinity, 1]);
            setCompassAngle("abc");
            setCompassAngle(undefined);
            return 'ok';
        } catch (e) {
            return 'threw ' + e;
        }
    })())"))
                               .toString();
    QCOMPARE(result, QStringLiteral("ok"));
    const QVariantMap state = pageState(page);
    // No bad point is drawn, the marker keeps latitude 1 and the compass keeps 0.
    QCOMPARE(state.value("track").toList().size(), 0);
    QCOMPARE(state.value("marker").toMap().value("lat").toDouble(),
             1.0); // stays at the last good one
    QCOMPARE(state.value("compass").toInt(), 0);
}

void TestMap::screenshots()
{
    // The Baidu page without its library, the OpenStreetMap page on the local
    // tiles, and the same page with the tile server gone.
    const QList<QPair<int, QString>> pages {
        {1, "map_canvas_track.png"}, {2, "map_osm_tiles.png"}, {2, "map_osm_offline.png"}};
    for (const auto &shown : pages) {
        const bool offline = shown.second.contains("offline");
        if (offline)
            m_tiles.stop();
        MapShow map;
        showWithPage(map, shown.first);
        // Offline in Cape Town, where no tile was ever fetched.
        VideoMessage record = offline ? bendingRecord(-33.9249, 18.4241) : tokyoRecord();
        // Shown at second 7 with the compass turned to 315; the runJavaScript call returns at
        // once, and the 800 ms wait lets it apply.
        map.onNewRecording(&record);
        map.onNetworkResult(!offline);
        map.onPlaySecond(7);
        map.view()->page()->runJavaScript("setCompassAngle(315);");
        // Only the OpenStreetMap page with the server running waits for tiles before the picture.
        if (shown.first == 2 && !offline)
            QTRY_VERIFY_WITH_TIMEOUT(
                pageState(map.view()->page()).value("tilesLoaded").toInt() >= 4, 10000);
        QTest::qWait(800);
        const QImage shot = map.grab().toImage();
        QVERIFY(shot.save(screenshotPath(shown.second)));
        // Every picture must show the track; a failure names the file.
        QVERIFY2(bluePixels(shot) > 50, qPrintable(shown.second));
    }
    // A panel without a recording shows its placeholder; each state's picture is taken after a 50
    // ms wait for painting.
    const QList<QPair<int, QString>> states {{LogoWidget::NetWorking, "probing"},
                                             {LogoWidget::NoNetwork, "no_network"},
                                             {LogoWidget::NoGps, "no_gps"}};
    for (const auto &state : states) {
        MapShow map;
        map.show();
        QVERIFY(QTest::qWaitForWindowExposed(&map));
        map.placeholder()->setState(state.first);
        QTest::qWait(50);
        const QImage shot = map.grab().toImage();
        QVERIFY(shot.save(screenshotPath("map_placeholder_" + state.second + ".png")));
        // The logo and the state's text are drawn, not left as the flat backdrop.
        for (const char *name : {"image", "label"}) {
            const QLabel *part = map.placeholder()->findChild<QLabel *>(QLatin1String(name));
            // The image and label areas, mapped into the panel's coordinates, must each contain
            // more than one colour.
            QVERIFY2(colourCount(shot, QRect(part->mapTo(&map, QPoint(0, 0)), part->size())) > 1,
                     name);
        }
    }
}

int main(int argc, char *argv[])
{
    // QtWebEngine refuses to start its sandbox as root.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    TestHome home;
    // QtWebEngine needs shared OpenGL contexts, and the attribute must be set before the
    // application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Fonts are laid out at 96 DPI whatever the screen reports.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestMap tc;
    // Lets the test framework find files relative to this source file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_map.moc"
