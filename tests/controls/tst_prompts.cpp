/*
 * Exercises the prompt widgets (HudView cards, HudDialog layers, PromptBox and RoundedDialog)
 * inside Shell, a stand-alone window whose object names are the ones the prompts search for to
 * find their host. The tests check which widget each prompt attaches to and where it sits. They
 * check how it blocks clicks on the shell's play button through WA_TransparentForMouseEvents, and
 * every way it can close and delete itself. They also check which settings key each toggle writes
 * and how requests from a worker thread are queued and deduplicated. initTestCase switches to
 * English and installs HudView as the log prompt once. cleanup then closes leftover HUDs, runs
 * deferred deletes and clears NoShowWidget after every test, so no test inherits another's prompts
 * or choices. Screenshots are written only when KELMORA_PROMPT_SHOTS names a folder.
 */
#include "app/AppManager.h"
#include "app/Helpers.h"
#include "app/LogHandler.h"
#include "app/SettingsKeys.h"
#include "controls/HudDialog.h"
#include "controls/HudView.h"
#include "controls/PromptBox.h"
#include "controls/RoundedDialog.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <thread>

namespace {

// A main window with a render-view area and one button on each side of it,
// named as the prompts look their hosts up.
struct Shell
{
    QWidget window;
    QWidget *renderView = nullptr;
    QPushButton *playButton = nullptr;
    QPushButton *viewButton = nullptr;
    int playClicks = 0;

    Shell()
    {
        // "KelmoraWidget" and "RenderView" are the names the prompts look up. Kind 1 prompts end
        // up parented to renderView and kind 0 to the window itself.
        window.setObjectName(QStringLiteral("KelmoraWidget"));
        window.resize(900, 600);
        renderView = new QWidget(&window);
        renderView->setObjectName(QStringLiteral("RenderView"));
        // The render view is 700x500 at the origin, so its centre in its own coordinates is (350,
        // 250). The layer tests compare against that point.
        renderView->setGeometry(0, 0, 700, 500);
        renderView->setAutoFillBackground(true);
        renderView->setPalette(QPalette(Qt::darkGray));
        viewButton = new QPushButton("view", renderView);
        viewButton->setGeometry(0, 0, 80, 30);
        playButton = new QPushButton("play", &window);
        // The play button lies outside the render view (x 720 > 700), so the blocking checks prove
        // that input is stopped beyond the prompt's own host.
        playButton->setGeometry(720, 540, 100, 40);
        // Counts only the clicks that actually reach the button, so a count of 0 while a prompt is
        // up shows the click was blocked.
        QObject::connect(playButton, &QPushButton::clicked, [this] { ++playClicks; });
        window.show();
    }

    // A click through the window system, so it meets the mouse blocking the
    // way a user's click would.
    void click(QWidget *target)
    {
        // QTest::mouseClick on a QWindow takes window-relative coordinates, so the target's centre
        // is mapped into the window first.
        const QPoint pos = target->mapTo(&window, target->rect().center());
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, pos);
        // Delivers what the click started, such as close and deleteLater requests, before the
        // caller checks anything.
        QCoreApplication::processEvents();
    }

    // True while a prompt has made the play button transparent to the mouse, so that clicks fall
    // through to the window behind it.
    bool blocked() const { return playButton->testAttribute(Qt::WA_TransparentForMouseEvents); }
};

QList<HudView *> openHuds()
{
    QList<HudView *> open;
    // Scans every widget and keeps only the visible HudViews, so a prompt that is closed but not
    // yet deleted does not count.
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *hud = qobject_cast<HudView *>(w); hud && hud->isVisible())
            open << hud;
    }
    return open;
}

// Where a layer's child sits, in the host's own coordinates.
QPoint centreInHost(const QWidget *child, const QWidget *host)
{
    // Going through global coordinates works both when the child lives in a separate top-level
    // layer and when it lives inside the host.
    return host->mapFromGlobal(child->mapToGlobal(QPoint(child->width() / 2, child->height() / 2)));
}

void flushDeletes()
{
    // A plain processEvents does not run deferred deletes posted from the current loop level.
    // Without this call, QPointers to closed prompts would not yet be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Saves what the user would see when KELMORA_PROMPT_SHOTS names a folder: the
// window, and a translucent layer drawn over it (the test X server has no
// compositor to do that).
void saveShot(QWidget *window, const QString &name, QWidget *layer = nullptr)
{
    const QString dir = qEnvironmentVariable("KELMORA_PROMPT_SHOTS");
    if (dir.isEmpty())
        return;
    // Lets pending paints finish before the window is grabbed.
    QCoreApplication::processEvents();
    QPixmap shot = window->grab();
    if (layer) {
        QPixmap canvas(layer->size());
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        // The layer starts above and to the left of the window, so the window is drawn at its
        // offset inside the layer. The black fill shows wherever the window does not reach.
        painter.drawPixmap(window->pos() - layer->pos(), shot);
        // The layer's translucent pixels are blended over the window grab, giving the view a
        // compositor would have produced.
        painter.drawPixmap(0, 0, layer->grab());
        painter.end();
        shot = canvas;
    }
    shot.save(dir + "/" + name + ".png");
}

// A fixed 300x120 panel whose sendLoadingCompleted signal HudDialog reacts to by finishing and
// closing the layer.
class TestPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TestPanel(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedSize(300, 120);
        setAutoFillBackground(true);
        new QLabel("importing 3 files", this);
    }
signals:
    void sendLoadingCompleted();
};

// Asks for the dropped-frame prompt from a thread other than the GUI one
// (a joined std::thread, so the thread sanitizer sees it end).
void requestFromAnotherThread(int requests)
{
    std::thread worker([requests] {
        for (int i = 0; i < requests; ++i) {
            // Queued to LogHandler's thread, so showHudDialog runs later in the GUI event loop and
            // the worker only posts events. Queuing a QWidget* argument needs the metatype
            // registered in initTestCase.
            QMetaObject::invokeMethod(
                LogHandler::instance(), "showHudDialog", Qt::QueuedConnection,
                Q_ARG(QString, QCoreApplication::translate("QObject", "Video_missing_frame")),
                Q_ARG(QWidget *, nullptr));
        }
    });
    // Joined before returning, so every request is already posted when the caller starts waiting
    // for prompts.
    worker.join();
}

} // namespace

class TestPrompts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void labelSize_data();
    void labelSize();
    void kindOneBlocksUntilEveryWayOut_data();
    void kindOneBlocksUntilEveryWayOut();
    void twoPromptsInARow();
    void kindZeroSitsOnMainWindow();
    void longNamesAreShownWhole_data();
    void longNamesAreShownWhole();
    void optionToggleWritesItsKey_data();
    void optionToggleWritesItsKey();
    void kindTenWaitsAndCancels();
    void kindTenOkEndsTheEventLoop();
    void droppedFrameRequestFromWorker();
    void droppedFrameRequestRespectsChoice();
    void promptWithoutAnyHost();
    void waitAnimation();
    void importLayerClosesOnPanelDone();
    void importLayerCoversTheHostWithoutAnActiveWindow();
    void promptBoxOk();
    void roundedDialogPaintsRoundedGrey();
};

void TestPrompts::initTestCase()
{
    // Without this registration, queued calls carrying a QWidget* argument cannot be delivered.
    qRegisterMetaType<QWidget *>("QWidget*");
    // English texts for the labels and screenshots.
    settingsValue(SettingsKeys::Language, "2", true);
    AppManager::instance()->setLanguage(2);
    // Must happen before any test asks LogHandler for a prompt.
    HudView::installAsLogPrompt();
}

void TestPrompts::cleanup()
{
    for (HudView *hud : openHuds())
        hud->close();
    flushDeletes();
    // Clears NoShowWidget, so a test that set it does not silence the dropped-frame prompt in
    // later tests.
    settingsValue(SettingsKeys::NoShowWidget, "", true);
}

void TestPrompts::labelSize_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("language");
    QTest::addColumn<QSize>("size");
    // Width is 250 at 96 and 120 dpi and 360 from 138 dpi up, while the height depends on the
    // language. Unknown language 11 gets the English size at 144 dpi, and dpi 0 gives 250x250.
    QTest::newRow("100% English") << 96 << 2 << QSize(250, 160);
    QTest::newRow("100% Chinese") << 96 << 1 << QSize(250, 75);
    QTest::newRow("125% English stays narrow") << 120 << 2 << QSize(250, 235);
    QTest::newRow("150% English") << 144 << 2 << QSize(360, 275);
    QTest::newRow("150% German") << 144 << 4 << QSize(360, 410);
    QTest::newRow("175% Spanish") << 168 << 10 << QSize(360, 367);
    QTest::newRow("144% Korean truncates") << 138 << 7 << QSize(360, 221);
    QTest::newRow("150% unknown language") << 144 << 11 << QSize(360, 275);
    QTest::newRow("no screen") << 0 << 9 << QSize(250, 250);
}

void TestPrompts::labelSize()
{
    QFETCH(int, dpi);
    QFETCH(int, language);
    QFETCH(QSize, size);
    QCOMPARE(hudLabelSize(dpi, language), size);
}

void TestPrompts::kindOneBlocksUntilEveryWayOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("ok") << "ok";
    QTest::newRow("timeout") << "timeout";
    QTest::newRow("close") << "close";
}

void TestPrompts::kindOneBlocksUntilEveryWayOut()
{
    QFETCH(QString, way);
    Shell shell;
    QVERIFY(QTest::qWaitForWindowExposed(&shell.window));
    // No parent is given, so the prompt must find the render view by its object name; the next
    // checks confirm that and the centred position.
    QPointer<HudView> hud = new HudView(1, "Clip saved", false, 0, nullptr);
    QSignalSpy closed(hud.data(), &HudView::hudClosed);
    hud->show();
    QCOMPARE(hud->parentWidget(), shell.renderView);
    QCOMPARE(hud->objectName(), QString("orbHudView"));
    QCOMPARE(hud->geometry().center(), shell.renderView->rect().center());
    saveShot(&shell.window, "kind1");

    // While the prompt is up the play button is transparent, so the click lands on the window and
    // playClicks stays 0.
    QVERIFY(shell.blocked());
    shell.click(shell.playButton);
    QCOMPARE(shell.playClicks, 0);

    if (way == "ok")
        shell.click(hud->findChild<QPushButton *>("sureButton"));
    else if (way == "timeout")
        QTRY_VERIFY_WITH_TIMEOUT(!hud || !hud->isVisible(), 5000);
    else
        hud->close();
    flushDeletes();
    // Whichever way it closes, the prompt must be deleted and emit hudClosed once. Both the play
    // button and the render view must also take mouse input again.
    QVERIFY(hud.isNull());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!shell.blocked());
    QVERIFY(!shell.renderView->testAttribute(Qt::WA_TransparentForMouseEvents));
    shell.click(shell.playButton);
    QCOMPARE(shell.playClicks, 1);
}

void TestPrompts::twoPromptsInARow()
{
    Shell shell;
    QVERIFY(QTest::qWaitForWindowExposed(&shell.window));
    QPointer<HudView> first = new HudView(1, "first", false, 0);
    first->show();
    QPointer<HudView> second = new HudView(1, "second", false, 0);
    second->show();
    QVERIFY(shell.blocked());

    // The second lies on top of the first; closing the first must not free
    // the window while the second is still up.
    first->close();
    flushDeletes();
    QVERIFY(first.isNull());
    QVERIFY(shell.blocked());
    shell.click(shell.playButton);
    QCOMPARE(shell.playClicks, 0);

    shell.click(second->findChild<QPushButton *>("sureButton"));
    flushDeletes();
    QVERIFY(second.isNull());
    // Blocking ends only when the last prompt closes.
    QVERIFY(!shell.blocked());
    shell.click(shell.playButton);
    QCOMPARE(shell.playClicks, 1);
}

void TestPrompts::kindZeroSitsOnMainWindow()
{
    Shell shell;
    // Kind 0 is handed the render view as parent but is expected to move onto the main window.
    auto *hud = new HudView(0, "No files selected", false, 0, shell.renderView);
    hud->show();
    QCOMPARE(hud->parentWidget(), &shell.window);
    const QPoint centred((shell.window.width() - hud->width()) / 2,
                         (shell.window.height() - hud->height()) / 2);
    // The prompt is centred in the window and then shifted 10 px left and 30 px up.
    QCOMPARE(hud->pos(), centred - QPoint(10, 30));
    // Kind 0 has no cancel button.
    QVERIFY(hud->findChild<QPushButton *>("cancelButton") == nullptr);
}

void TestPrompts::longNamesAreShownWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("longest"); // the run that must fit on one line
    QTest::newRow("sentence") << "No files selected"
                              << "selected";
    // In this row the file name must stay on one line together with the full-width comma after it.
    QTest::newRow("file name among CJK")
        << QString::fromUtf8("视频库已损坏。原文件已保留为 "
                             "KelmoraPlayerFile.db.damaged-20261210153955，并已新建视频库。")
        << QString::fromUtf8("KelmoraPlayerFile.db.damaged-20261210153955，");
}

// A run the label cannot wrap (a file name) widens the card rather than
// being cut off at both ends.
void TestPrompts::longNamesAreShownWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, longest);
    Shell shell;
    auto *hud = new HudView(0, text, false, 0, shell.renderView);
    hud->show();
    QVERIFY(QTest::qWaitForWindowExposed(hud));
    auto *label = hud->findChild<QLabel *>("messageLabel");
    QVERIFY(label);
    // The label's contents must be at least as wide as the unbreakable run. On failure both widths
    // are printed.
    QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(longest),
             qPrintable(QString("%1 px for %2 px")
                            .arg(label->contentsRect().width())
                            .arg(label->fontMetrics().horizontalAdvance(longest))));
    // Widening for a long run still stays within the main window's width.
    QVERIFY(hud->width() <= shell.window.width());
}

void TestPrompts::optionToggleWritesItsKey_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    // Each kind writes its own settings key.
    QTest::newRow("dropped frames") << 2 << SettingsKeys::NoShowWidget;
    QTest::newRow("kind 11") << 11 << SettingsKeys::NoShowFullWidget;
    QTest::newRow("kind 12") << 12 << SettingsKeys::EnterNoShowFullWidget;
}

void TestPrompts::optionToggleWritesItsKey()
{
    QFETCH(int, kind);
    QFETCH(QString, key);
    Shell shell;
    QVERIFY(QTest::qWaitForWindowExposed(&shell.window));
    auto *hud = new HudView(
        kind, "Video playback decoding is slow, and the playback may not be smooth.", true, 0);
    hud->show();
    saveShot(&shell.window, QString("option-kind%1").arg(kind));
    auto *timer = hud->findChild<QTimer *>();
    // The prompt's own timer is running when it first shows.
    QVERIFY(timer && timer->isActive());
    auto *toggle = hud->findChild<QPushButton *>("selectButton");
    QVERIFY(toggle);

    // The first click writes "1" and stops the timer, so the prompt no longer closes by itself.
    // The second click writes "0", and the key is cleared afterwards.
    shell.click(toggle);
    QCOMPARE(settingsValue(key), QString("1"));
    QVERIFY(!timer->isActive());
    shell.click(toggle);
    QCOMPARE(settingsValue(key), QString("0"));
    settingsValue(key, "", true);
}

void TestPrompts::kindTenWaitsAndCancels()
{
    Shell shell;
    QVERIFY(QTest::qWaitForWindowExposed(&shell.window));
    QPointer<HudView> hud
        = new HudView(10, "Switching the player type restarts the program.", false, 1);
    hud->show();
    saveShot(&shell.window, "kind10");
    QVERIFY(hud->findChild<QPushButton *>("cancelButton"));
    // Kind 10 outlasts 3.5 s and keeps blocking, so it does not close by itself in that time.
    QTest::qWait(3500);
    QVERIFY(hud && hud->isVisible());
    QVERIFY(shell.blocked());

    const int typeBefore = choiceNumber(AppManager::instance()->playerType());
    shell.click(hud->findChild<QPushButton *>("cancelButton"));
    flushDeletes();
    QVERIFY(hud.isNull());
    QVERIFY(!shell.blocked());
    // Cancelling leaves the player type as it was.
    QCOMPARE(choiceNumber(AppManager::instance()->playerType()), typeBefore);
}

void TestPrompts::kindTenOkEndsTheEventLoop()
{
    Shell shell;
    QVERIFY(QTest::qWaitForWindowExposed(&shell.window));
    // Picks whichever of 0 and 1 differs from the current type, so the switch can be seen
    // afterwards.
    const int wanted = choiceNumber(AppManager::instance()->playerType()) == 0 ? 1 : 0;
    QPointer<HudView> hud = new HudView(10, "Switch the player type?", false, wanted);
    hud->show();

    // The application's own loop, as in the program: OK must end it with 0.
    QTimer::singleShot(100, hud, [&] { shell.click(hud->findChild<QPushButton *>("sureButton")); });
    QTimer guard;
    guard.setSingleShot(true);
    // After 10 s the guard exits with 99, so a prompt whose OK never ends the loop fails the test
    // instead of hanging it.
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    const int code = QCoreApplication::exec();
    guard.stop();
    QCOMPARE(code, 0);
    QCOMPARE(choiceNumber(AppManager::instance()->playerType()), wanted);
    QCOMPARE(settingsValue(SettingsKeys::PlayerType).toInt(), wanted);
    // The prompt is still shown after OK has ended the loop.
    QVERIFY(hud && hud->isVisible());
    // Puts the player type back to OpenGL so the tests that follow start from the same type.
    AppManager::instance()->setPlayerType(PlayerType::OpenGL);
}

void TestPrompts::droppedFrameRequestFromWorker()
{
    Shell shell;
    QVERIFY(QTest::qWaitForWindowExposed(&shell.window));
    // Three requests must give exactly one prompt. The extra 100 ms lets any late queued calls
    // arrive before the second count.
    requestFromAnotherThread(3);
    QTRY_COMPARE(openHuds().size(), 1);
    QTest::qWait(100);
    const QList<HudView *> huds = openHuds();
    QCOMPARE(huds.size(), 1);
    QCOMPARE(huds.first()->kind(), 2);
    QCOMPARE(huds.first()->parentWidget(), shell.renderView);
    const QLabel *label = huds.first()->findChild<QLabel *>("messageLabel");
    QVERIFY(label->text().startsWith("Video playback decoding is slow"));
    // The whole English text fits the label the size rule gives it.
    QVERIFY(label->heightForWidth(label->width()) <= label->height());
    saveShot(&shell.window, "dropped-frames");
    QVERIFY(huds.first()->findChild<QPushButton *>("selectButton"));
    QVERIFY(shell.blocked());
}

void TestPrompts::droppedFrameRequestRespectsChoice()
{
    Shell shell;
    // With NoShowWidget at "1" the request is dropped. Nothing will appear, so the test waits a
    // fixed 200 ms instead of polling.
    settingsValue(SettingsKeys::NoShowWidget, "1", true);
    requestFromAnotherThread(1);
    QTest::qWait(200);
    QVERIFY(openHuds().isEmpty());
    QVERIFY(!shell.blocked());

    // Setting the key to "0" lets the next request show its prompt again.
    settingsValue(SettingsKeys::NoShowWidget, "0", true);
    requestFromAnotherThread(1);
    QTRY_COMPARE(openHuds().size(), 1);
}

void TestPrompts::promptWithoutAnyHost()
{
    // No main window or render view to be found: a window of its own.
    QPointer<HudView> hud = new HudView(1, "alone", false, 0);
    hud->show();
    QVERIFY(hud->isWindow());
    QVERIFY(QTest::qWaitForWindowExposed(hud));
    // Clicked directly, because there is no shell window to route the click through.
    hud->findChild<QPushButton *>("sureButton")->click();
    flushDeletes();
    QVERIFY(hud.isNull());
}

void TestPrompts::waitAnimation()
{
    Shell shell;
    QVERIFY(QTest::qWaitForWindowExposed(&shell.window));
    // The geometry checks below rely on the shell being the active window when the layer is shown.
    shell.window.activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == &shell.window);
    QPointer<HudDialog> dialog = new HudDialog(0, shell.renderView);
    dialog->show();
    QVERIFY(dialog->isModal());
    const int titleBar = dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect ref = shell.window.geometry();
    // The layer overhangs the window's frame: 10 px to the left, and a title bar plus 10 px above.
    // Its height grows by two title bars plus 20, and its width only by 10. With a 20 px title
    // bar, a 900x600 window gives 910x660.
    QCOMPARE(dialog->geometry(),
             QRect(ref.x() - 10, ref.y() - titleBar - 10, ref.width() + 10,
                   ref.height() + 2 * titleBar + 20));
    auto *label = dialog->findChild<QLabel *>("loadingLabel");
    QVERIFY(label && label->movie());
    QCOMPARE(label->movie()->state(), QMovie::Running);
    saveShot(&shell.window, "wait", dialog);
    QVERIFY(label->movie()->isValid());
    // The animation label must settle on the render view's centre (350, 250). QTRY allows for
    // layout after show.
    QTRY_COMPARE(centreInHost(label, shell.renderView), QPoint(350, 250));
    dialog->close();
    flushDeletes();
    QVERIFY(dialog.isNull());
}

void TestPrompts::importLayerClosesOnPanelDone()
{
    Shell shell;
    QVERIFY(QTest::qWaitForWindowExposed(&shell.window));
    shell.window.activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == &shell.window);
    auto *panel = new TestPanel;
    QPointer<HudDialog> dialog = new HudDialog(panel, shell.renderView);
    QSignalSpy finished(dialog.data(), &HudDialog::sendLoadingFinished);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The panel is reparented into the dialog.
    QCOMPARE(panel->parentWidget(), dialog.data());
    QTRY_COMPARE(centreInHost(panel, shell.renderView), QPoint(350, 250));
    saveShot(&shell.window, "import-layer", dialog);

    emit panel->sendLoadingCompleted();
    emit panel->sendLoadingCompleted();
    // The panel signals twice, but the dialog reports finishing only once.
    QCOMPARE(finished.count(), 1);
    flushDeletes();
    QVERIFY(dialog.isNull());
}

// As after the add-files dialog closes: nothing is active when the layer
// appears. It used to keep a default size and cut the panel off.
void TestPrompts::importLayerCoversTheHostWithoutAnActiveWindow()
{
    Shell shell;
    QVERIFY(QTest::qWaitForWindowExposed(&shell.window));
    // Leaves no window active when the layer appears.
    QApplication::setActiveWindow(nullptr);
    QVERIFY(!QApplication::activeWindow());
    auto *panel = new TestPanel;
    QPointer<HudDialog> dialog = new HudDialog(panel, shell.renderView);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Even with no active window, the layer covers the whole shell window and the panel fits
    // inside it.
    QVERIFY(dialog->geometry().contains(shell.window.geometry()));
    QTRY_COMPARE(centreInHost(panel, shell.renderView), QPoint(350, 250));
    QVERIFY(dialog->rect().contains(panel->geometry()));
    dialog->close();
    flushDeletes();
}

void TestPrompts::promptBoxOk()
{
    Shell shell;
    QVERIFY(QTest::qWaitForWindowExposed(&shell.window));
    shell.window.activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == &shell.window);
    QPointer<PromptBox> box
        = new PromptBox("There are many files in the list. Delete some to keep loading quick?", 1,
                        shell.renderView);
    QSignalSpy clicked(box.data(), &PromptBox::sendClickButtonFinished);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QVERIFY(box->isModal());
    auto *card = box->findChild<QWidget *>("promptCard");
    QVERIFY(card);
    QTRY_COMPARE(centreInHost(card, shell.renderView), QPoint(350, 250));
    saveShot(&shell.window, "promptbox", box);
    // OK emits sendClickButtonFinished(true) once and then deletes the box.
    QTest::mouseClick(box->findChild<QPushButton *>("sureButton"), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toBool(), true);
    flushDeletes();
    QVERIFY(box.isNull());
}

void TestPrompts::roundedDialogPaintsRoundedGrey()
{
    RoundedDialog dialog;
    dialog.resize(200, 100);
    // The translucent background lets the corners outside the rounded shape stay fully
    // transparent.
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    QImage image(dialog.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Rendering into a transparent ARGB image leaves unpainted corners at alpha 0. The centre must
    // be the grey (231, 231, 231).
    dialog.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(image.pixelColor(100, 50), QColor(231, 231, 231));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(199, 99).alpha(), 0);
}

KELMORA_TEST_MAIN(QApplication, TestPrompts)
#include "tst_prompts.moc"
