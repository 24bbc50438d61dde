/*
 * Builds the playback area and wires its parts together: the render view above the control bar,
 * each holding the other, with the session drawing its channels through the render view. The
 * session's signals show or hide the logo and raise a HUD when a group cannot play. Full screen is
 * switched by turning this widget into a top-level window and placing the control bar by hand
 * while the layout is disabled. Leaving full screen restores the saved flags, geometry and layout
 * in reverse.
 */
#include "playback/VideoView.h"

#include "controls/HudView.h"
#include "controls/Palette.h"
#include "playback/PlaybackSession.h"
#include "playback/PlayerTool.h"
#include "render/RenderView.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

VideoView::VideoView(PlaybackSession *session,
                     QWidget *parent,
                     QWidget *mainWindow,
                     DisplayMessageView *telemetryPanel,
                     QVBoxLayout *leftLayout)
    : QWidget(parent)
    , m_session(session)
    , m_savedWindowFlags(windowFlags())
    , m_leftLayout(leftLayout)
    , m_telemetryPanel(telemetryPanel)
    , m_mainWindow(mainWindow)
    , m_parent(parent)
{
    if (objectName().isEmpty())
        setObjectName("VideoView");
    // The minimum width matches the control bar's minimum of 732, so the layout can always give
    // the bar its full width.
    resize(732, 495);
    setMinimumSize(732, 495);
    setWindowTitle(tr("Form"));
    m_layout = new QVBoxLayout;
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);

    // Both start without a parent; the layout below adopts them.
    m_playerTool = new PlayerTool(m_session);
    m_playerTool->setMinimumWidth(732);
    m_playerTool->setMinimumHeight(83);
    // The picture takes the height; the bar keeps its own.
    m_playerTool->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_renderView = new RenderView(nullptr);
    // Bar and render view reference each other: the bar opens its embedded popups in the render
    // view, and the render view's main channel view answers to the bar.
    m_playerTool->setRenderView(m_renderView);
    m_renderView->setControlBar(m_playerTool);
    m_renderView->setCallbacks([this](bool on) { setFullScreen(on); },
                               [this] { m_session->togglePlayPause(); });
    // The session draws each group's channels through the render view; the destructor withdraws it
    // again.
    m_session->setViews(m_renderView);
    m_layout->addWidget(m_renderView, 0);
    m_layout->addWidget(m_playerTool, 0);
    setLayout(m_layout);

    setupLogo();
    // In a window the bar's popups are hosted by the main window; setFullScreen switches the host
    // to this widget and back.
    m_playerTool->setHostWidget(m_mainWindow);
    connectControlBar();
    connectSession();
}

VideoView::~VideoView()
{
    // The views go with this widget; the session must not draw into them.
    m_session->setViews(nullptr);
}

void VideoView::setupLogo()
{
    // A layout on the render view keeps the 250 by 50 logo centred however the area is resized;
    // the session hides it when a group starts and shows it when cleared.
    auto *logoLayout = new QHBoxLayout(m_renderView);
    m_logo = new QLabel(m_renderView);
    m_logo->setObjectName("logo");
    m_logo->setScaledContents(true);
    m_logo->setPixmap(QPixmap(":/Resources/PlayTool/logoBig.png"));
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setFixedSize(m_logoWidth, m_logoHeight);
    logoLayout->addWidget(m_logo, 0, Qt::AlignCenter);
}

void VideoView::connectControlBar()
{
    connect(m_playerTool, &PlayerTool::postFullSignals, this, &VideoView::setFullScreen);
    connect(m_playerTool, &PlayerTool::set3DPlayType, m_renderView, &RenderView::set360Mode);
}

void VideoView::connectSession()
{
    connect(m_session, &PlaybackSession::groupStarting, m_logo, &QWidget::hide);
    connect(m_session, &PlaybackSession::cleared, m_logo, &QWidget::show);
    connect(m_session, &PlaybackSession::nothingToPlay, this, &VideoView::showNothingToPlay);
    connect(m_session, &PlaybackSession::playFailed, this, &VideoView::showPlayError);
}

void VideoView::showNothingToPlay()
{
    m_logo->show();
    // Leaving full screen first shows the main window again, which full screen had hidden.
    if (isFullScreen())
        setFullScreen(false);
    //: 选择文件不存在
    auto *hud = new HudView(1, tr("select_files_No_Has"), false, 0, m_renderView);
    hud->show();
}

void VideoView::showPlayError()
{
    //: the chosen recording is damaged or not a video
    auto *hud = new HudView(1, tr("video_cannot_play"), false, 0, m_renderView);
    hud->show();
}

void VideoView::setFullScreen(bool on)
{
    // Open popups were placed for the current geometry and container kind, so they are closed
    // before either changes.
    m_renderView->closePopupViews();
    if (on) {
        qDebug() << "开始全屏";
        isFull = true;
        m_playerTool->setEmbedded(true);
        m_playerTool->setHostWidget(this);
        // With the layout disabled the bar's hand-set geometry below holds; Qt::Window turns this
        // child into a top-level window that can fill the screen.
        m_layout->setEnabled(false);
        setWindowFlags(Qt::Window);
        showFullScreen();
        // Without a window manager that honours the full-screen state (a bare
        // X server, some kiosks) the window would keep its old size.
        if (QScreen *screen = this->screen())
            setGeometry(screen->geometry());
        m_renderView->enterFullScreenGeometry();
        const int barHeight = m_playerTool->height();
        // On a 1920 by 1080 primary screen with an 83-pixel bar, the bar sits at x 10, y 982, 1900
        // wide, 15 pixels above the bottom edge.
        m_playerTool->setGeometry(10, m_renderView->height() - barHeight - 15,
                                  m_renderView->width() - 20, barHeight);
        // The bar starts hidden; showChannels also keeps it hidden when a new group starts in full
        // screen.
        m_playerTool->hide();
        if (m_mainWindow)
            m_mainWindow->hide();
        return;
    }
    isFull = false;
    m_playerTool->setEmbedded(false);
    m_playerTool->uncheckFullButton();
    m_playerTool->setHostWidget(m_mainWindow);
    // Restoring the saved flags makes the widget a child again before showNormal; the bar goes
    // back across the bottom and the re-enabled layout then takes over placement.
    setWindowFlags(m_savedWindowFlags);
    showNormal();
    m_renderView->restoreGeometry();
    const int barHeight = m_playerTool->height();
    m_playerTool->setGeometry(0, height() - barHeight, width(), barHeight);
    m_playerTool->show();
    m_layout->setEnabled(true);
    if (m_mainWindow)
        m_mainWindow->show();
}

void VideoView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The info page's "Display size" follows the area, full screen included.
    emit videoViewWindowFrameChange(size());
}

void VideoView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Palette::videoBackground());
}
