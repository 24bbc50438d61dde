// Trips in the whole player, with real parts only: a library of recordings
// made by ffmpeg whose rows carry no clip facts (as earlier versions stored
// them) is read in the background and grouped into drives; a trip plays file
// by file on libVLC while the map page keeps the whole route and the info
// panel the trip's figures. Pictures go to the build tree.
#include "app/AppManager.h"
#include "app/Helpers.h"
#include "app/KelmoraWidget.h"
#include "app/MainComposition.h"
#include "app/Settings.h"
#include "library/DbManager.h"
#include "library/DbModel.h"
#include "library/FilesListView.h"
#include "library/LibraryModel.h"
#include "library/PlayQueue.h"
#include "library/RecordStore.h"
#include "library/VideoMessage.h"
#include "playback/OrbPlayer.h"
#include "playback/PlayObjectState.h"
#include "playback/PlaybackSession.h"
#include "telemetry/DisplayMessageView.h"
#include "telemetry/MapShow.h"
#include "telemetry/MessageInfoView.h"
#include "tests/fixtures/RecordingFactory.h"
#include "tests/support/PageScript.h"
#include "tests/support/PlayerTestMain.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTreeView>
#include <QWebEngineView>
#include <QtTest>

namespace {

// Five three-second files a channel, back to back from 12:00:00 UTC, then one
// front file ten minutes after the drive ended.
constexpr int kSeconds = 3;
constexpr int kDriveFiles = 5;
const QTime kStart(12, 0, 0);
const QTime kLater(12, 10, 15);

QString fileName(const QTime &start, char channel)
{
    return QStringLiteral("2023_0501_%1_%2.MOV").arg(start.toString("HHmmss")).arg(QChar(channel));
}

// A steady drive north whose payload clock runs with the file's name.
QVector<FixtureSample> driveFrom(const QTime &start, int firstFix)
{
    QVector<FixtureSample> samples;
    for (int i = 0; i < kSeconds; ++i) {
        const QTime at = start.addSecs(i);
        FixtureSample s;
        s.hour = at.hour();
        s.minute = at.minute();
        s.second = at.second();
        // Northwards with a bend to the east and back.
        const int step = firstFix + i;
        s.latNmea = 2232.1234 + 0.05 * step;
        s.lonNmea = 11404.5678 + 0.004 * step * (15 - step);
        s.speedKnots = 30 + firstFix + i;
        s.heading = 0;
        samples << s;
    }
    return samples;
}

void clickPage(QWebEngineView *view, const QPoint &at)
{
    QWidget *content = view->focusProxy();
    QTest::mouseMove(content, at);
    QTest::mousePress(content, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(content, Qt::LeftButton, Qt::NoModifier, at, 20);
}

QVariantMap pageState(MapShow *map)
{
    return evaluateInPage(map->view()->page(), QStringLiteral("KelmoraMap.snapshot()")).toMap();
}

int storedFacts()
{
    int rows = 0;
    DbManager::instance()->selectDbModels(DbTableKind::LoadFiles, 0, {}, {},
                                          [&rows](QList<DbModel *> models, bool) {
                                              for (const DbModel *model : models)
                                                  rows += model->hasClip;
                                          });
    return rows;
}

} // namespace

class TestTrips : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void libraryWithoutFactsIsGroupedIntoTrips();
    void tripPlaysFileByFileWithTheRouteKept();
    void clickOnAnotherPartPlaysItThere();
    void deletingThePlayingPartGoesOn();

private:
    LibraryModel *library() const { return m_panels.library; }
    const TripPlay &tripPlay() const { return m_panels.queue->tripPlay(); }
    OrbPlayer *player() const { return m_panels.session->player(); }
    QString playing() const { return QFileInfo(player()->currentUrl()).fileName(); }
    void shoot(const QString &name);
    // The first trip plays from its first file, its whole route drawn.
    void playFirstTrip();

    QTemporaryDir m_media;
    QString m_artifacts;
    KelmoraWidget *m_window = nullptr;
    MainPanels m_panels;
};

void TestTrips::initTestCase()
{
    qRegisterMetaType<PlayObjectState>("PlayObjectState");
    m_artifacts = QStringLiteral(ACCEPTANCE_ARTIFACTS);
    QVERIFY(QDir().mkpath(m_artifacts));
    RecordingFactory factory(m_media.path());
    factory.setVideo(320, 180);
    factory.setPreset("ultrafast");
    QStringList names;
    for (int n = 0; n < kDriveFiles; ++n) {
        const QTime start = kStart.addSecs(n * kSeconds);
        for (char channel : {'F', 'R'}) {
            names << fileName(start, channel);
            // Names of four parts ending in .MOV hold the camera's block track.
            QVERIFY2(factory.makeBlockTrack(names.last(), driveFrom(start, n * kSeconds),
                                            RecordingFactory::BlockMode::SampleSize),
                     qPrintable(factory.error()));
        }
    }
    names << fileName(kLater, 'F');
    QVERIFY(factory.makeBlockTrack(names.last(), driveFrom(kLater, 40),
                                   RecordingFactory::BlockMode::SampleSize));
    // Rows as an earlier version stored them: no facts, no cached records.
    for (const QString &name : qAsConst(names)) {
        DbModel model;
        model.fileName = name;
        model.path = factory.path(name);
        model.time = "20240101120000000";
        model.size = "0.1";
        QVERIFY(RecordStore().addRow(model));
    }
    Settings::tripView().set(1);
    AppManager::instance()->setPlayModelType(PlayMode::TwoChannels);
    AppManager::instance()->setSpeedUnitType(SpeedUnit::KilometresPerHour);

    m_window = new KelmoraWidget;
    m_window->setGeometry(mainWindowGeometry(1920, 1080));
    m_panels = composeMainWindow(m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    afterMainWindowShown(m_panels);
    // Offline the probe never succeeds; load the page as a success would.
    m_panels.map->onNetworkResult(true);
    QTRY_VERIFY_WITH_TIMEOUT(m_panels.map->isPageReady(), 30000);
}

void TestTrips::cleanupTestCase()
{
    if (m_window) {
        m_window->close();
        delete m_window;
    }
}

void TestTrips::shoot(const QString &name)
{
    QCoreApplication::processEvents();
    m_window->grab().save(QDir(m_artifacts).filePath(name + ".png"));
}

void TestTrips::libraryWithoutFactsIsGroupedIntoTrips()
{
    // Every file a trip of its own until the filler has read them all.
    QVERIFY(m_panels.fileList->isTripView());
    QTRY_COMPARE_WITH_TIMEOUT(storedFacts(), 2 * kDriveFiles + 1, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(library()->tripCount(), 2, 5000);
    QCOMPARE(library()->trip(0).clips.size(), 2 * kDriveFiles);
    QCOMPARE(library()->trip(0).leadClips.size(), kDriveFiles);
    QCOMPARE(library()->trip(1).clips.size(), 1);
    // The list shows the trips' rows as the model has them.
    QCOMPARE(m_panels.fileList->listView()->model()->rowCount(), 2);
    const QModelIndex header = library()->tripIndex(0);
    QCOMPARE(library()->rowCount(header), 2 * kDriveFiles);
    const QString figures = header.data(LibraryModel::TripFiguresRole).toString();
    const QString title = header.data(LibraryModel::TripTitleRole).toString();
    QVERIFY2(figures.endsWith("Files: 10"), qPrintable(figures));
    QVERIFY2(title.contains("local time"), qPrintable(title));
}

void TestTrips::tripPlaysFileByFileWithTheRouteKept()
{
    MapShow *map = m_panels.map;
    // The header's own menu: "Play trip".
    QTreeView *rows = m_panels.fileList->listView();
    const QPoint at = rows->visualRect(library()->tripIndex(0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, rows->viewport()->mapToGlobal(at));
    QApplication::sendEvent(rows->viewport(), &event);
    auto *menu = m_panels.fileList->findChild<QMenu *>("tripMenu");
    QVERIFY(menu);
    QAction *play = menu->findChild<QAction *>("playTripAction");
    QVERIFY(play);
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(play).center());

    QTRY_COMPARE_WITH_TIMEOUT(playing(), fileName(kStart, 'F'), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(player()->channels().size(), 2, 10000);
    QVERIFY(tripPlay().isActive());
    QCOMPARE(tripPlay().index, 0);
    // The whole drive's route at once, one point a second.
    QTRY_COMPARE_WITH_TIMEOUT(pageState(map).value("track").toList().size(), kDriveFiles * kSeconds,
                              10000);
    QCOMPARE(map->tripRoutePoints(), kDriveFiles * kSeconds);
    const int trackCalls = pageState(map).value("trackCalls").toInt();
    const QString tripText = m_panels.telemetryPanel->messageInfoView()->tripText();
    QVERIFY2(tripText.startsWith("Trip: 10 files, 0:1"), qPrintable(tripText));

    // File by file to the last: the route is never drawn again, the played
    // part runs on past each earlier file.
    for (int n = 1; n < kDriveFiles; ++n) {
        const QString front = fileName(kStart.addSecs(n * kSeconds), 'F');
        QTRY_COMPARE_WITH_TIMEOUT(playing(), front, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(player()->channels().size(), 2, 10000);
        QCOMPARE(tripPlay().index, n);
        QTRY_VERIFY_WITH_TIMEOUT(pageState(map).value("played").toInt() >= n * kSeconds, 10000);
        const QVariantMap state = pageState(map);
        QCOMPARE(state.value("track").toList().size(), kDriveFiles * kSeconds);
        QCOMPARE(state.value("trackCalls").toInt(), trackCalls);
        QVERIFY(map->isMapShown());
        QCOMPARE(m_panels.telemetryPanel->messageInfoView()->tripText(), tripText);
        if (n == kDriveFiles - 1) {
            // The playing row, the end of its trip and the next trip's header.
            rows->scrollToBottom();
            QTest::qWait(1000);
            shoot("trips-playing");
        }
    }
    // After the drive the next trip plays, with its own route.
    QTRY_COMPARE_WITH_TIMEOUT(playing(), fileName(kLater, 'F'), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(pageState(map).value("track").toList().size(), kSeconds, 10000);
    QCOMPARE(tripPlay().leadPaths.size(), 1);
}

void TestTrips::playFirstTrip()
{
    QTRY_VERIFY_WITH_TIMEOUT(!m_panels.queue->isBusy(), 20000);
    m_panels.queue->playTrip(0);
    QTRY_COMPARE_WITH_TIMEOUT(playing(), fileName(kStart, 'F'), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(pageState(m_panels.map).value("track").toList().size(),
                              kDriveFiles * kSeconds, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_panels.queue->isBusy(), 20000);
}

void TestTrips::clickOnAnotherPartPlaysItThere()
{
    playFirstTrip();
    // The route's point of the fourth file's last second, clicked.
    const int leg = 3, second = kSeconds - 1;
    const QVariantMap at
        = evaluateInPage(m_panels.map->view()->page(),
                         QStringLiteral("KelmoraMap.screenPoint(%1)").arg(leg * kSeconds + second))
              .toMap();
    QVERIFY(!at.isEmpty());
    QSignalSpy starting(m_panels.session, &PlaybackSession::groupStarting);
    QSignalSpy seconds(m_panels.session, &PlaybackSession::secondChanged);
    clickPage(m_panels.map->view(),
              QPoint(qRound(at.value("x").toDouble()), qRound(at.value("y").toDouble())));

    const QString clicked = fileName(kStart.addSecs(leg * kSeconds), 'F');
    QTRY_COMPARE_WITH_TIMEOUT(playing(), clicked, 20000);
    QVERIFY(tripPlay().isActive());
    QCOMPARE(tripPlay().index, leg);
    QCOMPARE(starting.size(), 1);
    // It plays from the clicked second: its seconds before it never show.
    QTRY_VERIFY_WITH_TIMEOUT(seconds.contains(QVariantList {second}), 10000);
    QVERIFY(!seconds.contains(QVariantList {1}));
    // And the trip goes on from there.
    QTRY_COMPARE_WITH_TIMEOUT(playing(), fileName(kStart.addSecs((leg + 1) * kSeconds), 'F'),
                              20000);
    QCOMPARE(tripPlay().index, leg + 1);
}

void TestTrips::deletingThePlayingPartGoesOn()
{
    playFirstTrip();
    const QString first = m_panels.queue->currentPath();
    QCOMPARE(QFileInfo(first).fileName(), fileName(kStart, 'F'));
    // As the row's delete button asks it: the next part plays at once, not
    // the deleted file's rear channel.
    QSignalSpy starting(m_panels.session, &PlaybackSession::groupStarting);
    m_panels.queue->removeEntry(first);
    QTRY_COMPARE_WITH_TIMEOUT(playing(), fileName(kStart.addSecs(kSeconds), 'F'), 20000);
    QCOMPARE(starting.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(player()->channels().size(), 2, 10000);
    QVERIFY(tripPlay().isActive());
    QCOMPARE(tripPlay().index, 0);
    QCOMPARE(tripPlay().leadPaths.size(), kDriveFiles - 1);
    QVERIFY(!library()->entry(first));
    // The route is the trip's without the deleted file.
    QTRY_COMPARE_WITH_TIMEOUT(pageState(m_panels.map).value("track").toList().size(),
                              (kDriveFiles - 1) * kSeconds, 10000);
}

KELMORA_PLAYER_TEST_MAIN(TestTrips)

#include "tst_tripplaying.moc"
