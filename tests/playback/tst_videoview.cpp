// The playback area over a real playback session on real libVLC and OpenGL:
// groups shown and replaced, the idle cover and its prompts, full screen in
// and out and the player-type switch.
#include "app/AppManager.h"
#include "controls/Palette.h"
#include "library/DbModel.h"
#include "library/RecordStore.h"
#include "library/VideoMessage.h"
#include "playback/OrbPlayer.h"
#include "playback/PlayObject.h"
#include "playback/PlaybackSession.h"
#include "playback/PlayerTool.h"
#include "playback/VideoView.h"
#include "render/RenderView.h"
#include "tests/support/PromptTexts.h"
#include "tests/support/SanitizerSkips.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestClips.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// The recording's frame is drawn in the area: a band across its middle shows
// the test pattern's colours rather than one flat fill.
bool pictureShown(const QImage &shot, const QRect &area)
{
    // Takes a band 10 pixels high across the whole width, centred on the area's middle row, and
    // asks for more than 20 colours in it; for a 180-pixel-high area at top 0, QRect's centre row
    // is (0 + 179) / 2 = 89, so rows 84 to 93 are read.
    return colourCount(shot, QRect(area.left(), area.center().y() - 5, area.width(), 10)) > 20;
}

// Only the path and the file name are filled in, so every other DbModel field keeps its default,
// such as the automatic view choice.
QList<DbModel> rowsFor(const QStringList &paths)
{
    QList<DbModel> rows;
    for (const QString &path : paths) {
        DbModel row;
        row.path = path;
        row.fileName = QFileInfo(path).fileName();
        rows << row;
    }
    return rows;
}

// The two strings are FFmpeg lavfi source descriptions: a 320x180 test pattern at 25 frames a
// second and a sine tone, both lasting the given number of seconds. For example, 8.0 gives
// "testsrc2=s=320x180:r=25:d=8".
QString makeClip(const QString &folder, const QString &name, double seconds)
{
    return makeTestClip(QDir(folder).filePath(name),
                        QString("testsrc2=s=320x180:r=25:d=%1").arg(seconds),
                        QString("sine=d=%1").arg(seconds));
}
} // namespace

// Each test gets a fresh main window, session and area from init(). The session and the area are
// children of m_main, so resetting m_main in cleanup() destroys both, and the raw pointers point
// at freed objects until the next init().
class TestVideoView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void playsAGroupAndReplacesIt();
    void emptyGroupGoesIdleWithAPrompt();
    void unplayableGroupIsToldOnce();
    void fullScreenInAndOut();
    void playerTypeSwitchHidesZoomButtons_data();
    void playerTypeSwitchHidesZoomButtons();

private:
    bool waitForPlaying() const;

    // The clips live as long as the test object, so every test reuses the three files made once in
    // initTestCase().
    QTemporaryDir m_dir;
    QStringList m_clips;
    // One library shared by every test: rows or records stored by one test stay visible to the
    // later ones.
    RecordStore m_store;
    std::unique_ptr<QWidget> m_main;
    PlaybackSession *m_session = nullptr;
    VideoView *m_view = nullptr;
};

void TestVideoView::initTestCase()
{
    qRegisterMetaType<PlayObjectState>("PlayObjectState");
    qRegisterMetaType<VideoDataOrb>("VideoDataOrb");
    m_clips << makeClip(m_dir.path(), "2023_0501_120000_F.mp4", 8.0)
            << makeClip(m_dir.path(), "2023_0501_120000_R.mp4", 8.0)
            << makeClip(m_dir.path(), "2023_0501_130000_F.mp4", 1.0);
    // The check that no returned path is empty is what stops the run early when a clip could not
    // be made.
    QVERIFY(!m_clips.contains(QString()));
}

void TestVideoView::init()
{
    m_main = std::make_unique<QWidget>();
    // Prompts find the main window they block by this name.
    m_main->setObjectName("KelmoraWidget");
    // A fixed 1200x700 size keeps the layout checks below, such as the 83-pixel bar, independent
    // of the platform's default window size.
    m_main->resize(1200, 700);
    // Before the area, as the composition makes it: the channels stop first.
    m_session = new PlaybackSession(&m_store, m_main.get());
    auto *layout = new QVBoxLayout(m_main.get());
    auto *left = new QVBoxLayout;
    layout->addLayout(left);
    m_view = new VideoView(m_session, m_main.get(), m_main.get(), nullptr, left);
    left->addWidget(m_view);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // The bar must drive the same session the test controls, or the button clicks below would
    // reach another player.
    QCOMPARE(m_view->playerTool()->session(), m_session);
}

void TestVideoView::cleanup()
{
    m_main.reset();
    // The player type is application-wide, so it is set back to OpenGL after each test; otherwise
    // the native-window row would leak into whichever test runs next.
    AppManager::instance()->switchPlayerType(PlayerType::OpenGL);
}

bool TestVideoView::waitForPlaying() const
{
    // Returns false after 20 s instead of failing, so each caller wraps it in QVERIFY to get the
    // failure reported at its own call site.
    return QTest::qWaitFor([this] { return m_session->isPlaying(); }, 20000);
}

void TestVideoView::playsAGroupAndReplacesIt()
{
    QVERIFY(m_view->logo()->isVisible());
    QCOMPARE(m_view->playerTool()->height(), 83);
    QCOMPARE(m_view->logo()->size(), QSize(250, 50));
    // Allowing a Manhattan distance of up to 1 absorbs the rounding that comes from centring a
    // widget of odd size.
    QVERIFY((m_view->logo()->geometry().center() - m_view->renderView()->rect().center())
                .manhattanLength()
            <= 1);
    // The cover as drawn: the logo on the black area.
    const QImage idle = m_main->grab().toImage();
    QVERIFY(idle.save(screenshotPath("videoview_idle.png")));
    QLabel *logo = m_view->logo();
    QVERIFY(colourCount(idle, QRect(logo->mapTo(m_main.get(), QPoint(0, 0)), logo->size())) > 1);
    // (5, 5) inside the render view is mapped into the main window's coordinates, because the
    // image was grabbed from the main window.
    QCOMPARE(idle.pixelColor(m_view->renderView()->mapTo(m_main.get(), QPoint(5, 5))),
             Palette::videoBackground());
    QSignalSpy started(m_session, &PlaybackSession::recordReady);
    QSignalSpy opening(m_session, &PlaybackSession::openingChanged);
    m_session->playGroup(rowsFor({m_clips[0], m_clips[1]}));
    QVERIFY(!m_view->logo()->isVisible());
    QCOMPARE(m_view->renderView()->views().size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), 20000);
    QCOMPARE(started.at(0).at(0).value<VideoMessage *>()->path, m_clips[0]);
    // Open once every view has drawn its first picture.
    QTRY_VERIFY_WITH_TIMEOUT(!m_session->isOpening(), 20000);
    QVERIFY(m_view->renderView()->channelsDrawn());
    QCOMPARE(opening.last().at(0).toBool(), false);
    OrbPlayer *player = m_session->player();
    QCOMPARE(player->channels().size(), 2);
    QVERIFY(waitForPlaying());

    // The old channels stop before the new group's views and channels exist.
    QList<QPointer<PlayObject>> old;
    for (PlayObject *channel : player->channels())
        old << channel;
    m_session->playGroup(rowsFor({m_clips[2]}));
    for (const QPointer<PlayObject> &channel : old)
        QVERIFY(channel.isNull());
    QCOMPARE(player->channels().size(), 1);
    QCOMPARE(player->currentUrl(), m_clips[2]);
    QCOMPARE(m_view->renderView()->views().size(), 1);
    // ">= 2" rather than "== 2", because one group can announce its record more than once.
    QTRY_VERIFY_WITH_TIMEOUT(started.size() >= 2, 20000);
    QCOMPARE(started.last().at(0).value<VideoMessage *>()->path, m_clips[2]);
    QVERIFY(!m_view->logo()->isVisible());
}

// The chosen file is gone: the cover, a prompt, and out of full screen.
void TestVideoView::emptyGroupGoesIdleWithAPrompt()
{
    m_session->playGroup(rowsFor({m_clips[0]}));
    QVERIFY(waitForPlaying());
    m_view->playerTool()->findChild<QPushButton *>("fullButton")->click();
    QTRY_VERIFY(m_view->isFullScreen());
    QVERIFY(!m_view->logo()->isVisible());
    m_session->playGroup({});
    // isFull changes inside playGroup, while the main window coming back needs the event loop,
    // hence QTRY for the visibility check.
    QVERIFY(!m_view->isFull);
    QTRY_VERIFY(m_main->isVisible());
    QVERIFY(m_view->logo()->isVisible());
    QVERIFY(!m_session->player()->masterChannel());
    QVERIFY(!m_view->playerTool()->findChild<QPushButton *>("playButton")->isEnabled());
    QVERIFY(promptTexts(m_view->renderView()).contains(VideoView::tr("select_files_No_Has")));
}

// A file that cannot be played is told in words once, however many ways it
// fails; the picture's place stays dark, without the cover.
void TestVideoView::unplayableGroupIsToldOnce()
{
    const QString damaged = QDir(m_dir.path()).filePath("damaged.ts");
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(64 * 1024, '\x5a'));
    file.close();
    QSignalSpy failed(m_session, &PlaybackSession::playFailed);
    m_session->playGroup(rowsFor({damaged}));
    QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), 20000);
    // The extra second gives a late second failure report the chance to add a second prompt, which
    // the count below would then catch.
    QTest::qWait(1000);
    QCOMPARE(promptTexts(m_view->renderView()).count(VideoView::tr("video_cannot_play")), 1);
    QVERIFY(!m_view->playerTool()->findChild<QPushButton *>("playButton")->isEnabled());
}

void TestVideoView::fullScreenInAndOut()
{
    m_session->playGroup(rowsFor({m_clips[0]}));
    QVERIFY(waitForPlaying());
    const Qt::WindowFlags saved = m_view->windowFlags();
    // The flags are remembered before full screen, so the comparison after leaving it proves they
    // were restored, not just left untouched.
    QCOMPARE(m_view->savedWindowFlags(), saved);
    PlayerTool *bar = m_view->playerTool();
    // The info page's "Display size" hears every change of the area.
    QSignalSpy area(m_view, &VideoView::videoViewWindowFrameChange);
    // An empty spy gives an invalid QSize, so QTRY_COMPARE keeps waiting instead of indexing an
    // empty list.
    const auto lastArea = [&area] { return area.isEmpty() ? QSize() : area.last().at(0).toSize(); };

    bar->findChild<QPushButton *>("fullButton")->click();
    QVERIFY(m_view->isFull);
    QVERIFY(bar->isEmbedded());
    QCOMPARE(bar->hostWidget(), m_view);
    QVERIFY(m_view->isWindow());
    QTRY_VERIFY(m_view->isFullScreen());
    QVERIFY(!m_main->isVisible());
    QVERIFY(bar->isHidden());
    QCOMPARE(bar->x(), 10);
    QCOMPARE(bar->width(), m_view->renderView()->width() - 20);
    const QSize screen = m_view->screen()->geometry().size();
    QTRY_COMPARE(m_view->size(), screen);
    QCOMPARE(m_view->renderView()->size(), screen);
    // The bar is inset 10 pixels on each side and sits 15 pixels above the bottom edge. On a
    // 1920x1080 screen this gives QRect(10, 982, 1900, 83).
    QCOMPARE(bar->geometry(), QRect(10, screen.height() - 83 - 15, screen.width() - 20, 83));
    QTRY_COMPARE(lastArea(), screen);
    bar->show(); // as a click on the picture would
    // The enlarged picture comes with the next frame drawn.
    QImage full;
    // The assignment is inside QTRY, so each retry grabs a fresh image and the one that passed is
    // the one saved.
    QTRY_VERIFY(pictureShown(full = m_view->grab().toImage(), m_view->rect()));
    QVERIFY(full.save(screenshotPath("videoview_fullscreen.png")));
    bar->hide();

    bar->findChild<QPushButton *>("fullButton")->click();
    QVERIFY(!m_view->isFull);
    QVERIFY(!bar->isEmbedded());
    QVERIFY(!bar->findChild<QPushButton *>("fullButton")->isChecked());
    QCOMPARE(m_view->windowFlags(), saved);
    QVERIFY(!m_view->isWindow());
    QTRY_VERIFY(m_main->isVisible());
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->hostWidget(), m_main.get());
    QTRY_COMPARE(bar->width(), m_view->width());
    // Out of full screen the bar is flush with the bottom of the area, and the render view keeps
    // the remaining height above it.
    QCOMPARE(bar->y() + bar->height(), m_view->height());
    QCOMPARE(bar->x(), 0);
    QCOMPARE(bar->height(), 83);
    QCOMPARE(m_view->renderView()->height(), m_view->height() - 83);
    QTRY_COMPARE(lastArea(), m_view->size());
    // Growing the window by 40x30 checks that the signal follows ordinary resizes as well as mode
    // changes.
    m_main->resize(m_main->size() + QSize(40, 30));
    QTRY_COMPARE(lastArea(), m_view->size());
    const QWidget *picture = m_view->renderView();
    const QRect pictureArea(picture->mapTo(m_main.get(), QPoint(0, 0)), picture->size());
    QImage normal;
    QTRY_VERIFY(pictureShown(normal = m_main->grab().toImage(), pictureArea));
    QVERIFY(normal.save(screenshotPath("videoview_normal.png")));
    // (2, 2) of the bar, mapped into the main window, must show the video background colour.
    QCOMPARE(normal.pixelColor(bar->mapTo(m_main.get(), QPoint(2, 2))), Palette::videoBackground());
}

void TestVideoView::playerTypeSwitchHidesZoomButtons_data()
{
    QTest::addColumn<int>("type");
    // Only the non-zero type hides the zoom buttons. Row order does not matter, because cleanup()
    // restores OpenGL after each row.
    QTest::newRow("native window") << 1;
    QTest::newRow("OpenGL") << 0;
}

void TestVideoView::playerTypeSwitchHidesZoomButtons()
{
    QFETCH(int, type);
    if (type != 0)
        KELMORA_SKIP_NATIVE_WINDOW_UNDER_TSAN();
    // The button checks run right after the call, before playback starts, so the bar must switch
    // synchronously.
    m_session->playGroupWithPlayerType(type, rowsFor({m_clips[0]}));
    PlayerTool *bar = m_view->playerTool();
    QCOMPARE(bar->findChild<QPushButton *>("scaleBig")->isHidden(), type != 0);
    QCOMPARE(bar->findChild<QPushButton *>("scaleSmall")->isHidden(), type != 0);
    QCOMPARE(choiceNumber(AppManager::instance()->playerType()), type);
    QVERIFY(waitForPlaying());
    QCOMPARE(m_session->currentUrl(), m_clips[0]);
}

// QApplication is used here, not the QCoreApplication of the session test, because this test
// builds widgets, shows them and grabs them.
KELMORA_TEST_MAIN(QApplication, TestVideoView)
#include "tst_videoview.moc"
