/*
 * Creates one view per channel of the playing group and keeps them arranged and wired.
 * showChannels clears the old views, creates the new ones, lays them out, connects them and
 * returns where each channel's frames must go. m_views and m_aspects are parallel lists in which
 * index 0 is the main view; only that view holds the control bar, and swapToMain reorders both
 * lists when a thumbnail is clicked. Full-screen state is kept only as a saved geometry, set by
 * enterFullScreenGeometry and cleared by restoreGeometry.
 */
#include "render/RenderView.h"

#include "app/AppManager.h"
#include "controls/Palette.h"
#include "render/AVView.h"
#include "render/ControlBarInterface.h"
#include "render/RenderViewLayout.h"
#include "render/VideoRender.h"

#include <QDebug>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

RenderView::RenderView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("RenderView");
    // The primary screen's size is kept for enterFullScreenGeometry; without a primary screen both
    // values stay 0.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        m_screenWidth = screen->geometry().width();
        m_screenHeight = screen->geometry().height();
    }
}

RenderView::~RenderView()
{
    qDebug() << "RenderView close";
}

void RenderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Palette::videoBackground());
}

void RenderView::resizeEvent(QResizeEvent *event)
{
    // Views are placed for the new size before the base handler runs.
    layoutViews();
    QWidget::resizeEvent(event);
}

void RenderView::setCallbacks(const FullScreenCallback &fullScreen, const ToggleCallback &toggle)
{
    m_fullScreenCallback = fullScreen;
    m_toggleCallback = toggle;
}

QList<ChannelOutput> RenderView::showChannels(const QList<ChannelView> &channels)
{
    // isFullScreen holds while a geometry is saved, so a group started in full screen keeps the
    // bar hidden.
    if (m_controlBar && isFullScreen())
        m_controlBar->hide();
    clearViews();
    for (int i = 0; i < channels.size(); ++i)
        createView(channels.at(i), i);
    layoutViews();
    // All views are created and laid out before any is connected; the outputs come back in channel
    // order because no swap has reordered m_views yet.
    for (int i = 0; i < m_views.size(); ++i)
        connectView(m_views.at(i), i);
    return channelOutputs();
}

void RenderView::createView(const ChannelView &channel, int index)
{
    const bool native = AppManager::instance()->playerType() == PlayerType::NativeWindow;
    QWidget *view = nullptr;
    // Channel 0 sets the bar's buttons: a panoramic channel enables the panorama button, a flat
    // native view also disables zoom, and a flat OpenGL view leaves zoom as it is.
    if (channel.panorama) {
        if (index == 0 && m_controlBar)
            m_controlBar->setPanoramaButtonEnabled(true);
        if (native) {
            auto *av = new AVView(this);
            av->setIs360Video(true);
            view = av;
        } else {
            auto *render
                = new VideoRender(choiceNumber(AppManager::instance()->panoramaModelType()), this);
            render->setPadScale(m_scale);
            render->setValueIS3DVideo(true);
            view = render;
        }
    } else if (native) {
        if (index == 0 && m_controlBar) {
            m_controlBar->setZoomButtonsEnabled(false);
            m_controlBar->setPanoramaButtonEnabled(false);
        }
        view = new AVView(this);
    } else {
        if (index == 0 && m_controlBar)
            m_controlBar->setPanoramaButtonEnabled(false);
        auto *render = new VideoRender(this, 3);
        render->setPadScale(m_scale);
        view = render;
    }
    m_views.append(view);
    // m_aspects runs parallel to m_views index for index; swapToMain swaps both to keep it so.
    m_aspects.append(channel.aspect);
}

void RenderView::connectView(QWidget *view, int index)
{
    view->setObjectName(QString("widget%1").arg(index));
    if (auto *av = qobject_cast<AVView *>(view)) {
        // Only the main view gets the bar, but every view follows its scale changes, and a click
        // on any view calls swapToMain, which returns at once for the main view.
        if (index == 0)
            av->setControlBar(m_controlBar);
        if (m_controlBar)
            connect(m_controlBar, &ControlBarInterface::scaleChange, av, &AVView::scaleChange);
        connect(av, &AVView::playViewShowChange, this, [this, av] { swapToMain(av); });
        connect(av, &AVView::postFullSignals, this, [this](bool full) {
            // A callback that was never set is skipped.
            if (m_fullScreenCallback)
                m_fullScreenCallback(full);
        });
        connect(av, &AVView::keyControlVideoPauseOrPlay, this, [this] {
            if (m_toggleCallback)
                m_toggleCallback();
        });
    } else if (auto *render = qobject_cast<VideoRender *>(view)) {
        // Counts OpenGL views so channelsDrawn knows how many must report a frame.
        m_glViewCount += 1;
        if (index == 0)
            render->setControlBar(m_controlBar);
        if (m_controlBar)
            connect(m_controlBar, &ControlBarInterface::scaleChange, render,
                    &VideoRender::scaleChange);
        connect(render, &VideoRender::tapViewCloseControlView, this, &RenderView::closePopupViews);
        connect(render, &VideoRender::playViewShowChange, this,
                [this, render] { swapToMain(render); });
        connect(render, &VideoRender::postFullSignals, this, [this](bool full) {
            if (m_fullScreenCallback)
                m_fullScreenCallback(full);
        });
        connect(render, &VideoRender::keyControlVideoPauseOrPlay, this, [this] {
            if (m_toggleCallback)
                m_toggleCallback();
        });
    }
    view->show();
}

QList<ChannelOutput> RenderView::channelOutputs() const
{
    QList<ChannelOutput> outputs;
    for (QWidget *view : m_views) {
        ChannelOutput output;
        // winId() gives the AVView a native window if it has none, so there is a handle to draw
        // into.
        if (auto *render = qobject_cast<VideoRender *>(view))
            output.sink = render;
        else if (qobject_cast<AVView *>(view))
            output.nativeWindow = quintptr(view->winId());
        outputs << output;
    }
    return outputs;
}

void RenderView::clearViews()
{
    for (QWidget *view : qAsConst(m_views)) {
        view->close();
        // Deleted later: a view may be clearing the group from its own event handler.
        view->hide();
        view->deleteLater();
    }
    qDebug() << "播放下一个视频前，销毁上一个渲染层";
    m_glViewCount = 0;
    m_views.clear();
    m_aspects.clear();
}

void RenderView::layoutViews()
{
    if (m_views.isEmpty())
        return;
    // The layout depends on the widget size, the panorama model number and each channel's aspect.
    const RenderViewLayout::Layout layout = RenderViewLayout::compute(
        size(), choiceNumber(AppManager::instance()->panoramaModelType()), m_aspects);
    QWidget *main = m_views.first();
    // The main view fills the whole widget with its zoom reset and keyboard focus, and is lowered
    // so the thumbnails raised below stay on top of it.
    main->setGeometry(rect());
    if (auto *render = qobject_cast<VideoRender *>(main))
        render->setScaleFactorZero();
    else if (auto *av = qobject_cast<AVView *>(main))
        av->setScaleFactorZero();
    main->setFocus();
    main->lower();
    // Thumbnail i-1 places view i; if the layout yields fewer thumbnails than there are extra
    // views, the rest keep their old geometry.
    for (int i = 1; i < m_views.size() && i - 1 < layout.thumbnails.size(); ++i) {
        const RenderViewLayout::Thumbnail &thumb = layout.thumbnails.at(i - 1);
        qDebug() << "originalRate:::::::::" << layout.widgetRate
                 << ":::::::currentRate::::::::::::" << layout.mainRate
                 << ":::::::showRate::" << thumb.showRate;
        if (thumb.wideHalves || thumb.geometry.y() > 0)
            qDebug() << "111111111111111111111111111111222222222222222:" << thumb.geometry.width()
                     << "  " << thumb.geometry.height();
        else
            qDebug() << "111111111111111111111111111111:" << thumb.geometry.width() << "  "
                     << thumb.geometry.height();
        m_views.at(i)->setGeometry(thumb.geometry);
        m_views.at(i)->raise();
    }
}

void RenderView::setMainControlBar(QWidget *view, QWidget *bar)
{
    if (auto *render = qobject_cast<VideoRender *>(view))
        render->setControlBar(bar);
    else if (auto *av = qobject_cast<AVView *>(view))
        av->setControlBar(bar);
}

void RenderView::swapToMain(QWidget *clicked)
{
    const int k = m_views.indexOf(clicked);
    // -1 (not a view of this group) and 0 (already the main view) leave everything as is.
    if (k <= 0)
        return;
    setMainControlBar(m_views.first(), nullptr);
    setMainControlBar(clicked, m_controlBar);
    if (m_controlBar) {
        bool panoramic = false;
        if (auto *render = qobject_cast<VideoRender *>(clicked))
            panoramic = render->is360Video();
        else if (auto *av = qobject_cast<AVView *>(clicked))
            panoramic = av->is360Video();
        m_controlBar->setPanoramaButtonEnabled(panoramic);
    }
    // With views A, B, C and C clicked (k = 2) the order becomes C, B, A: C fills the widget and A
    // takes the thumbnail slot C had.
    m_aspects.swapItemsAt(0, k);
    m_views.swapItemsAt(0, k);
    layoutViews();
}

void RenderView::set360Mode(double mode)
{
    // Only the first panoramic OpenGL view takes the mode, truncated to int (2.7 gives 2); native
    // views are passed over, and with none nothing happens.
    for (QWidget *view : qAsConst(m_views)) {
        auto *render = qobject_cast<VideoRender *>(view);
        if (!render || !render->is360Video())
            continue;
        layoutViews();
        render->setPanoramaMode(int(mode));
        return;
    }
}

bool RenderView::channelsDrawn() const
{
    // With native views frame readiness is not tracked and counts as drawn; otherwise every OpenGL
    // view must have taken a frame, so a group with none reads as drawn (0 equals 0).
    if (AppManager::instance()->playerType() == PlayerType::NativeWindow)
        return true;
    int ready = 0;
    for (QWidget *view : m_views) {
        auto *render = qobject_cast<VideoRender *>(view);
        if (render && render->framesTaken() > 0)
            ++ready;
    }
    return ready == m_glViewCount;
}

void RenderView::closePopupViews()
{
    // findChildren searches all descendants, so popups nested inside views are found too; the bar
    // then drops its references to the popups being deleted.
    for (QWidget *popup : findChildren<QWidget *>("closeView")) {
        popup->close();
        popup->deleteLater();
    }
    if (m_controlBar)
        m_controlBar->clearPopupReferences();
}

void RenderView::enterFullScreenGeometry()
{
    // rect() has its origin at 0,0, so only the size is kept; a non-zero saved width is also what
    // isFullScreen reads.
    m_savedGeometry = rect();
    setGeometry(0, 0, m_screenWidth, m_screenHeight);
}

void RenderView::restoreGeometry()
{
    // A zero width means full screen was never entered; clearing the rectangle ends isFullScreen
    // in either case.
    if (m_savedGeometry.width() != 0)
        setGeometry(m_savedGeometry);
    m_savedGeometry = QRect(0, 0, 0, 0);
}
