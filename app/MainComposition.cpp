/*
 * Builds the main window's models and panels, joins their signals and holds the start-up steps
 * around them. prepareProcess and nameApplication prepare the process and its name and icon.
 * composeMainWindow creates the shared record store, library, play queue, playback session, import
 * job and job queue as children of the window, lays out video and telemetry on the left and map
 * and file list on the right, and connects them. afterMainWindowShown gives the overlay its first
 * size and shows any library notice; openFromOutside brings the window forward and opens paths
 * passed in later.
 */
#include "app/MainComposition.h"

#include "app/AppManager.h"
#include "app/KelmoraWidget.h"
#include "app/LogHandler.h"
#include "app/MprisConnections.h"
#include "app/Platform.h"
#include "app/Settings.h"
#include "controls/HudView.h"
#include "controls/Palette.h"
#include "edit/StillJob.h"
#include "edit/VideoEdit.h"
#include "library/ClipFactsFiller.h"
#include "library/CmdModel.h"
#include "library/DbManager.h"
#include "library/FilesListView.h"
#include "library/ImportJob.h"
#include "library/ImportPresenter.h"
#include "library/JobQueue.h"
#include "library/LibraryModel.h"
#include "library/PlayQueue.h"
#include "library/RecordStore.h"
#include "library/TripRecordLoader.h"
#include "library/VideoMessage.h"
#include "playback/PlayObjectState.h"
#include "playback/PlaybackSession.h"
#include "playback/PlayerTool.h"
#include "playback/VideoView.h"
#include "render/RenderView.h"
#include "settings/SetWidget.h"
#include "telemetry/DisplayMessageView.h"
#include "telemetry/GsensorView.h"
#include "telemetry/LibavProbe.h"
#include "telemetry/MapShow.h"
#include "telemetry/MessageInfoView.h"
#include "telemetry/TrackExporter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// The menu entry's icon, embedded so a window from the build tree has it too.
QIcon applicationIcon()
{
    QIcon icon;
    // Several sizes let the desktop choose the sharpest picture for each place it shows the icon.
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/Resources/PlayTool/appicon/%1.png").arg(size));
    return icon;
}

void zeroSpacing(QBoxLayout *layout)
{
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
}

// Ctrl+Right and Ctrl+Left go to the next and previous driving event; the
// whole application hears them, so they work in full screen too.
void connectEventKeys(QWidget *window, PlaybackSession *session)
{
    // The shortcuts are children of the window, so they live exactly as long as it.
    auto *next = new QShortcut(QKeySequence(Qt::CTRL + Qt::Key_Right), window);
    next->setObjectName(QStringLiteral("nextEventKey"));
    next->setContext(Qt::ApplicationShortcut);
    QObject::connect(next, &QShortcut::activated, session, &PlaybackSession::seekToNextEvent);
    auto *previous = new QShortcut(QKeySequence(Qt::CTRL + Qt::Key_Left), window);
    previous->setObjectName(QStringLiteral("previousEventKey"));
    previous->setContext(Qt::ApplicationShortcut);
    QObject::connect(previous, &QShortcut::activated, session,
                     &PlaybackSession::seekToPreviousEvent);
}

// What the library chooses plays; what the player reaches the end of asks
// the library for the next.
void connectLibraryToPlayer(const MainPanels &p)
{
    PlayQueue *queue = p.queue;
    PlaybackSession *session = p.session;
    QObject::connect(queue, &PlayQueue::groupChosen, session, &PlaybackSession::playGroup);
    QObject::connect(queue, &PlayQueue::groupChosenForPlayerType, session,
                     &PlaybackSession::playGroupWithPlayerType);
    QObject::connect(queue, &PlayQueue::nothingToPlay, session, &PlaybackSession::clear);
    // The queue hears when the session starts and ends opening a file.
    QObject::connect(session, &PlaybackSession::openingChanged, queue, &PlayQueue::setBusy);
    QObject::connect(session, &PlaybackSession::repeatRequested, queue, &PlayQueue::playSameAs);
    // The lambda drops the bool that playNextOf does not take.
    QObject::connect(session, &PlaybackSession::nextRequested, queue,
                     [queue](const QString &url, bool) { queue->playNextOf(url); });
    QObject::connect(session, &PlaybackSession::previousRequested, queue,
                     &PlayQueue::playPreviousOf);
    AppManager *app = AppManager::instance();
    // Play mode and player type changes made in settings reach the queue from the process-wide
    // settings holder.
    QObject::connect(app, &AppManager::changePlayModelType, queue, &PlayQueue::playModeChanged);
    QObject::connect(app, &AppManager::changePlayerType, queue, &PlayQueue::playerTypeChanged);
}

// The map and the telemetry panel follow the playing record and second.
void connectTelemetryPanels(const MainPanels &p)
{
    PlaybackSession *session = p.session;
    QObject::connect(session, &PlaybackSession::recordReady, p.map, &MapShow::onNewRecording);
    QObject::connect(session, &PlaybackSession::recordReady, p.telemetryPanel,
                     &DisplayMessageView::starPlayNotification);
    QObject::connect(session, &PlaybackSession::secondChanged, p.map, &MapShow::onPlaySecond);
    QObject::connect(session, &PlaybackSession::secondChanged, p.telemetryPanel,
                     &DisplayMessageView::currentPlayTime);
    QObject::connect(session, &PlaybackSession::eventsFound, p.telemetryPanel->gsensorView(),
                     &GsensorView::setEvents);
    QObject::connect(p.map, &MapShow::seekRequested, session, &PlaybackSession::seekToSecond);
    // A click on another file's part of the trip's route plays that file from there.
    QObject::connect(p.map, &MapShow::tripPartRequested, p.queue, &PlayQueue::playTripPartAt);
    QObject::connect(p.queue, &PlayQueue::startChosen, session, &PlaybackSession::startAt);
    QObject::connect(p.queue, &PlayQueue::tripPlaying, p.map, &MapShow::setTrip);
    // The loader is a child of the map and is given the database file's path; the map asks for a
    // trip's records and gets them back through the loaded signal.
    auto *tripRecords = new TripRecordLoader(p.store->database()->databasePath(), p.map);
    tripRecords->setObjectName(QStringLiteral("tripRecordLoader"));
    QObject::connect(p.map, &MapShow::tripRecordsWanted, tripRecords, &TripRecordLoader::load);
    QObject::connect(tripRecords, &TripRecordLoader::loaded, p.map, &MapShow::setTripRecords);
    QObject::connect(p.queue, &PlayQueue::tripPlaying, p.telemetryPanel,
                     &DisplayMessageView::setTrip);
    // The telemetry overlay follows the size of the video frame.
    QObject::connect(p.videoView, &VideoView::videoViewWindowFrameChange,
                     p.telemetryPanel->messageInfoView(), &MessageInfoView::setVideoArea);
}

// A still of the playing second, captioned as the cut dialog's choice asks.
void captureStill(PlayerTool *bar, PlaybackSession *session, JobQueue *jobs)
{
    // With no record for the playing file, the session's current address is the still's input.
    VideoMessage *record = session->record();
    const QString input = record ? record->path : session->currentUrl();
    // The second is clamped at zero before one is added: second -3 gives 1, second 10 gives 11.
    std::unique_ptr<CmdModel> job = StillJob::make(input, record, qMax(0, session->second()) + 1);
    bar->stillStarted();
    // The raw pointer is kept before ownership passes to the queue, so the lambda can read the
    // job's command and output path when it finishes.
    CmdModel *model = job.get();
    const int id = jobs->enqueue(job.release());
    // A throwaway object per still is the connection's context: deleting it after its own job ends
    // breaks the connection, and as a child of the bar it also dies with the bar.
    auto *watch = new QObject(bar);
    QObject::connect(jobs, &JobQueue::jobFinished, watch,
                     [bar, watch, model, id](int finished, JobQueue::Result result) {
                         // jobFinished is sent for every job the queue runs, cuts included; only
                         // this still's id is handled.
                         if (finished != id)
                             return;
                         const bool isOk = result == JobQueue::Result::Succeeded;
                         // The queue deletes the job only after this signal.
                         if (!isOk) {
                             qDebug() << "剪辑失败命令：" << model->createCmdString();
                             qDebug() << (QFileInfo::exists(model->outputPath)
                                              ? "剪辑失败命令：文件存在"
                                              : "剪辑失败命令：文件不存在");
                         }
                         // The second argument tells the bar whether the program could not be
                         // started at all, as against a run that failed.
                         bar->stillFinished(isOk, result == JobQueue::Result::ProgramNotStarted);
                         watch->deleteLater();
                     });
}

void connectControlBar(const MainPanels &p)
{
    PlaybackSession *session = p.session;
    PlayerTool *bar = p.videoView->playerTool();
    JobQueue *jobs = p.jobs;
    QObject::connect(bar, &PlayerTool::stillRequested, bar,
                     [bar, session, jobs] { captureStill(bar, session, jobs); });
    RenderView *renderView = p.videoView->renderView();
    QObject::connect(bar, &PlayerTool::cutRequested, bar, [bar, session, jobs, renderView] {
        // Playback is paused before the cut dialog opens over it.
        session->pause();
        // Without a host widget the dialog is placed over the bar's top-level window.
        QWidget *host = bar->hostWidget() ? bar->hostWidget() : bar->window();
        bar->adoptCutPopup(
            VideoEdit::openFor(session->record(), jobs, renderView, bar->isEmbedded(), host, bar));
    });
}

void connectPanels(KelmoraWidget *window, const MainPanels &p)
{
    FilesListView *list = p.fileList;
    PlaybackSession *session = p.session;
    connectLibraryToPlayer(p);
    connectTelemetryPanels(p);
    connectControlBar(p);
    // Opening the add-files dialog pauses playback, but only if something is playing.
    QObject::connect(list, &FilesListView::starAddFiles, session, [session] {
        if (session->isPlaying())
            session->pause();
    });
    QObject::connect(window, &KelmoraWidget::closePlayer, session, &PlaybackSession::stop);
    QObject::connect(window, &KelmoraWidget::pathsDropped, list, &FilesListView::openPaths);
    // A new settings dialog is made each time it is asked for.
    QObject::connect(list, &FilesListView::settingsRequested, window,
                     [window] { SetWidget::makeDialog(window)->show(); });
    auto *exporter = new TrackExporter(window, window);
    QObject::connect(list, &FilesListView::exportTrackRequested, exporter,
                     &TrackExporter::exportTrack);
    connectEventKeys(window, session);
}

// Rows stored before clip facts existed, or never read, are read in the
// background so the list can group them into trips; what any read stores
// reaches the list's rows.
void fillClipFacts(const MainPanels &p)
{
    LibraryModel *library = p.library;
    auto *filler = new ClipFactsFiller(p.store, library);
    // Each call asks the library afresh for the rows still lacking clip facts and hands them to
    // the filler.
    const auto fill = [library, filler] { filler->add(library->rowsWithoutClipFacts()); };
    QObject::connect(library, &QAbstractItemModel::modelReset, filler, fill);
    QObject::connect(library, &QAbstractItemModel::rowsInserted, filler, fill);
    QObject::connect(p.store, &RecordStore::factsStored, library, &LibraryModel::setFacts);
    // The library was already reloaded before these connections existed, so its first reset was
    // missed; this call covers the rows loaded then.
    fill();
}

// Files handed over by the list's dialogs, a drop or another start are
// imported; each stored batch shows at once, and at the end the first new
// recording plays.
void connectImport(const MainPanels &p)
{
    ImportJob *import = p.import;
    // The presenter is a child of the import job and is not stored: it lives exactly as long as
    // the job.
    new ImportPresenter(import, p.videoView, import);
    QObject::connect(p.fileList, &FilesListView::importRequested, import, &ImportJob::importPaths);
    QObject::connect(import, &ImportJob::batchStored, p.library, &LibraryModel::addRows);
    // At the end of an import the queue plays the first of the recordings the report names.
    QObject::connect(
        import, &ImportJob::finished, p.queue,
        [queue = p.queue](const ImportReport &report) { queue->playFirstOf(report.toPlay); });
}
} // namespace

void prepareProcess()
{
    Platform::tuneAllocator();
    // Qt reads this attribute only when it is set before the application object is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The log handler is created here, before any window, so early messages are handled too.
    LogHandler::instance();
    HudView::installAsLogPrompt();
    // The player links libav for its thumbnails, so loading it costs nothing.
    LibavProbe::routeLog();
    LibavProbe::load();
}

void nameApplication()
{
    // Registration lets PlayObjectState travel through queued connections between threads.
    qRegisterMetaType<PlayObjectState>("PlayObjectState");
    QCoreApplication::setOrganizationName("Brisdale");
    QCoreApplication::setApplicationName("KelmoraPlayer");
    // Wayland compositors find the window's menu entry, and so its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kelmora.Player"));
    QGuiApplication::setWindowIcon(applicationIcon());
}

MainPanels composeMainWindow(KelmoraWidget *window)
{
    MainPanels panels;
    // Every non-widget part is a child of the window, so all are destroyed with it.
    panels.store = new RecordStore(window);
    panels.library = new LibraryModel(panels.store, window);
    // The library is filled before the queue and the file list are built on it.
    panels.library->reload();
    panels.queue = new PlayQueue(panels.library, window);
    panels.session = new PlaybackSession(panels.store, window);
    panels.import = new ImportJob(panels.store, window);
    panels.import->setObjectName(QStringLiteral("importJob"));
    // One queue runs every cut and still of the program, one after the other.
    panels.jobs = new JobQueue(window);
    panels.jobs->setObjectName(QStringLiteral("jobQueue"));

    auto *leftMain = new QWidget(window);
    leftMain->setObjectName("leftMain");
    auto *leftLayout = new QVBoxLayout(leftMain);
    zeroSpacing(leftLayout);
    // The telemetry panel is made before the video view because the view is given it and the left
    // layout.
    panels.telemetryPanel = new DisplayMessageView(leftMain);

    // Without a parent here, leftTop is reparented to leftMain when it is added to the left layout
    // below.
    auto *leftTop = new QWidget;
    leftTop->setObjectName("left_topMain");
    QPalette background = leftTop->palette();
    background.setColor(QPalette::Window, Palette::videoBackground());
    leftTop->setPalette(background);
    leftTop->setAutoFillBackground(true);
    auto *topLayout = new QHBoxLayout(leftTop);
    zeroSpacing(topLayout);
    panels.videoView
        = new VideoView(panels.session, leftMain, window, panels.telemetryPanel, leftLayout);
    topLayout->addWidget(panels.videoView, 0);
    // Video above telemetry in a 5 to 2 share of the left column's height.
    leftLayout->addWidget(leftTop, 5);
    leftLayout->addWidget(panels.telemetryPanel, 2);

    auto *right = new QWidget;
    right->setObjectName("rightView11");
    auto *rightLayout = new QVBoxLayout(right);
    zeroSpacing(rightLayout);
    // The map gets its parent when it is added to the right layout.
    panels.map = new MapShow;
    panels.fileList = new FilesListView(panels.library, panels.queue, window);
    panels.fileList->setPromptHost(panels.videoView);

    // The connections are made before the window has its layout; nothing in them depends on the
    // geometry.
    connectPanels(window, panels);
    connectMediaControls(window, panels);
    connectImport(panels);
    fillClipFacts(panels);

    rightLayout->addWidget(panels.map, 1);
    rightLayout->addWidget(panels.fileList, 1);
    auto *mainLayout = new QHBoxLayout;
    zeroSpacing(mainLayout);
    // The left and right columns share the width 183 to 94.
    mainLayout->addWidget(leftMain, 183);
    mainLayout->addWidget(right, 94);
    window->setLayout(mainLayout);
    return panels;
}

QString libraryNotice(const DbManager &store)
{
    // Ready gives an empty text, so no notice is shown; the final return also covers any other
    // value.
    switch (store.openState()) {
    case DbManager::OpenState::MovedAside:
        // Only the file name of the moved-aside library is shown, not its folder.
        return QCoreApplication::translate("MainComposition",
                                           "The video library was damaged. It was kept as %1 and a "
                                           "new library was started.")
            .arg(QFileInfo(store.movedAsidePath()).fileName());
    case DbManager::OpenState::CannotSave:
        return QCoreApplication::translate(
            "MainComposition",
            "The video library cannot be saved: the app-data folder cannot be written.");
    case DbManager::OpenState::Ready:
        break;
    }
    return QString();
}

void openFromOutside(KelmoraWidget *window, const MainPanels &panels, const QStringList &paths)
{
    // A minimized window is restored first; raising alone would leave it hidden.
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
    // With no paths the window is only brought forward.
    if (!paths.isEmpty())
        panels.fileList->openPaths(paths);
}

void afterMainWindowShown(const MainPanels &panels)
{
    // Run after show, when the layout has given the video view its real size.
    panels.telemetryPanel->messageInfoView()->setVideoArea(panels.videoView->geometry().size());
    // An empty notice means the library opened normally and nothing is shown.
    const QString notice = libraryNotice(*DbManager::instance());
    if (notice.isEmpty())
        return;
    // The notice is written to the log as well as shown.
    qWarning().noquote() << "library notice shown:" << notice;
    auto *hud = new HudView(0, notice, false, 0);
    hud->setObjectName(QStringLiteral("libraryNotice"));
    hud->show();
}
