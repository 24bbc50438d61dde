/*
 * A two-row control bar for a PlaybackSession: the top row is a time label, a seek slider with
 * event marks, and a total-time label; the bottom row is a row of flat icon buttons. Button
 * presses are turned into session commands (play, pause, seek, rate, volume, repeat, next,
 * previous) or into signals for the host (zoom, full screen, cut, still capture, panorama mode).
 * Session signals drive the slider, the labels, the event marks and whether the buttons are
 * enabled. Speed, volume, colour and panorama panels open either as QLabels inside the render view
 * (embedded mode) or as separate popup dialogs. The embedded ones are tracked through QPointer
 * references, so a press can close an open panel instead of acting.
 */
#include "playback/PlayerTool.h"

#include "app/AppManager.h"
#include "app/Settings.h"
#include "controls/ChangeColorWidget.h"
#include "controls/HudView.h"
#include "controls/Palette.h"
#include "controls/RoundedDialog.h"
#include "controls/SpeedPlayWidget.h"
#include "controls/StyleSheets.h"
#include "controls/Video360ModelType.h"
#include "controls/VideoSlider.h"
#include "controls/VolumeWidget.h"
#include "library/JobQueue.h"
#include "playback/PlaybackSession.h"
#include "render/RenderView.h"
#include "telemetry/EventTimeline.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Qt::Popup makes a dialog close when the user clicks outside it; the other flags keep it
// frameless, on top and without a shadow.
constexpr Qt::WindowFlags PopupFlags
    = Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint;

// Builds the icon for a bar button from the PlayTool resources. The "on" image is shown when a
// checkable button is checked. An empty name gives a one-image icon.
QIcon twoStateIcon(const QString &off, const QString &on)
{
    QIcon icon;
    icon.addFile(":/Resources/PlayTool/" + off, QSize(), QIcon::Normal, QIcon::Off);
    if (!on.isEmpty())
        icon.addFile(":/Resources/PlayTool/" + on, QSize(), QIcon::Normal, QIcon::On);
    return icon;
}
} // namespace

// The order matters. setupForm creates m_buttonRow before setupButtons fills it, and retranslate
// (run from setupButtons) reads m_session, which the initializer list has already set.
PlayerTool::PlayerTool(PlaybackSession *session, QWidget *parent, QWidget *hostWidget)
    : ControlBarInterface(parent)
    , m_session(session)
    , m_hostWidget(hostWidget)
{
    setupForm();
    setupButtons();
    const int items = m_buttonRow->count();
    // This shrinks the margins when the buttons would not fit. With the form's 732 px width and 13
    // buttons, 732-30 = 702 < 13*55+185 = 900, so side = (732-715-15)/2 = 1 px and the spacing
    // becomes 15.
    if (width() - 30 < items * 55 + 185) {
        const int side = (width() - items * 55 - 15) / 2;
        m_buttonRow->setContentsMargins(side, 0, side, 0);
        m_buttonRow->setSpacing(15);
    }
    setStyleSheet(StyleSheets::toolTip(StyleSheets::ToolTipFrame::Native));
    setupSession();
    // With the native-window player the zoom buttons stay hidden from the start;
    // playerTypeSwitched shows or hides them later.
    if (AppManager::instance()->playerType() == PlayerType::NativeWindow)
        setZoomButtonsHidden(true);
}

PlayerTool::~PlayerTool() = default;

// Builds the fixed 732x83 form in code: a vertical layout holding the time/slider row and then the
// button row.
void PlayerTool::setupForm()
{
    setObjectName("PlayerTool");
    resize(732, 83);
    setMinimumSize(732, 83);
    setBaseSize(732, 83);
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName("verticalLayout");
    vertical->setContentsMargins(15, 4, 15, 8);
    vertical->setSpacing(0);

    auto *rowOne = new QWidget(this);
    rowOne->setObjectName("widgetTwo");
    auto *top = new QHBoxLayout(rowOne);
    top->setObjectName("horizontalLayout_2");
    top->setSpacing(5);
    top->setContentsMargins(0, 0, 0, 0);
    const QString labelStyle = StyleSheets::text(Palette::panelForeground(), 12);
    m_starLabel = new QLabel(rowOne);
    m_starLabel->setObjectName("starLabel");
    m_starLabel->setFixedSize(45, 25);
    m_starLabel->setStyleSheet(labelStyle);
    m_slider = new VideoSlider(rowOne);
    m_slider->setObjectName("slider");
    m_slider->setOrientation(Qt::Horizontal);
    m_slider->setFixedHeight(25);
    // The slider stays disabled until changeAllState(true) runs when playback reaches Playing.
    m_slider->setEnabled(false);
    m_endLabel = new QLabel(rowOne);
    m_endLabel->setObjectName("endLabel");
    // The form's maximum is narrower than its minimum; Qt lets the minimum win.
    m_endLabel->setMinimumSize(45, 25);
    m_endLabel->setMaximumSize(40, 25);
    m_endLabel->setStyleSheet(labelStyle);
    top->addWidget(m_starLabel);
    top->addWidget(m_slider);
    top->addWidget(m_endLabel);
    vertical->addWidget(rowOne);

    auto *rowTwo = new QWidget(this);
    rowTwo->setObjectName("widget");
    rowTwo->setStyleSheet(StyleSheets::noBorder());
    rowTwo->setMinimumHeight(40);
    m_buttonRow = new QHBoxLayout(rowTwo);
    m_buttonRow->setObjectName("horizontalLayout");
    m_buttonRow->setSpacing(10);
    // These 100 px side margins can be replaced by the constructor's fit check.
    m_buttonRow->setContentsMargins(100, 0, 100, 0);
    vertical->addWidget(rowTwo);
}

// One table drives every button, so the table's order is also the order of the buttons in the row,
// of m_buttons, and of the tooltips in retranslate.
void PlayerTool::setupButtons()
{
    struct ButtonDef
    {
        const char *name;
        QPushButton **member;
        const char *icon;
        const char *checkedIcon;
    };
    const ButtonDef definitions[] = {
        {"scaleSmall", &m_scaleSmall, "zoomsmall.png", ""},
        {"scaleBig", &m_scaleBig, "zoombigwhite.png", ""},
        {"imageButton", &m_imageButton, "image.png", ""},
        {"cutButton", &m_cutButton, "cut.png", ""},
        {"colorButton", &m_colorButton, "changeColoe.png", ""},
        {"replayButton", &m_replayButton, "Repeat.png", "Repeat1.png"},
        {"previousButton", &m_previousButton, "previous.png", ""},
        {"playButton", &m_playButton, "play.png", "pause.png"},
        {"nextButton", &m_nextButton, "next.png", ""},
        {"volumeButton", &m_volumeButton, "volume.png", ""},
        {"playSpeedButton", &m_playSpeedButton, "1X.png", ""},
        {"fullButton", &m_fullButton, "fullclose.png", "outFull.png"},
        {"play360", &m_play360, "model32.png", ""},
    };
    QWidget *row = m_buttonRow->parentWidget();
    for (const ButtonDef &def : definitions) {
        auto *button = new QPushButton(row);
        button->setObjectName(def.name);
        button->setMinimumSize(40, 30);
        button->setFlat(true);
        button->setIcon(twoStateIcon(def.icon, def.checkedIcon));
        button->setIconSize(button == m_play360 || QLatin1String(def.name) == "play360"
                                ? QSize(25, 25)
                                : QSize(35, 35));
        // Only entries with a checked icon are checkable (replay, play, full screen); their
        // checked state selects the "on" image.
        button->setCheckable(*def.checkedIcon != 0);
        // Every button starts disabled, like the slider, until a group plays.
        button->setEnabled(false);
        button->setFocusPolicy(Qt::NoFocus);
        *def.member = button;
        m_buttons << button;
        m_buttonRow->addWidget(button);
    }
    retranslate();
    connect(m_scaleSmall, &QPushButton::clicked, this, &PlayerTool::on_scaleSmall_clicked);
    connect(m_scaleBig, &QPushButton::clicked, this, &PlayerTool::on_scaleBig_clicked);
    connect(m_imageButton, &QPushButton::clicked, this, &PlayerTool::on_imageButton_clicked);
    connect(m_cutButton, &QPushButton::clicked, this, &PlayerTool::on_cutButton_clicked);
    connect(m_colorButton, &QPushButton::clicked, this, &PlayerTool::on_colorButton_clicked);
    connect(m_replayButton, &QPushButton::clicked, this, &PlayerTool::on_replayButton_clicked);
    connect(m_previousButton, &QPushButton::clicked, this, &PlayerTool::on_previousButton_clicked);
    connect(m_playButton, &QPushButton::clicked, this, &PlayerTool::on_playButton_clicked);
    connect(m_nextButton, &QPushButton::clicked, this, &PlayerTool::on_nextButton_clicked);
    connect(m_volumeButton, &QPushButton::clicked, this, &PlayerTool::on_volumeButton_clicked);
    connect(m_playSpeedButton, &QPushButton::clicked, this,
            &PlayerTool::on_playSpeedButton_clicked);
    connect(m_fullButton, &QPushButton::clicked, this, &PlayerTool::on_fullButton_clicked);
    connect(m_play360, &QPushButton::clicked, this, &PlayerTool::on_play360_clicked);
}

// Wires the session's progress signals to the bar and the slider's drag signals back to the
// session. Playback failure and clearing both disable every control.
void PlayerTool::setupSession()
{
    PlaybackSession *session = m_session;
    connect(session, &PlaybackSession::groupStarting, this, &PlayerTool::resetProgress);
    connect(session, &PlaybackSession::stateChanged, this, &PlayerTool::showState);
    connect(session, &PlaybackSession::positionChanged, this, &PlayerTool::showPosition);
    connect(session, &PlaybackSession::durationChanged, this, &PlayerTool::showDuration);
    connect(session, &PlaybackSession::rateChanged, this, &PlayerTool::showRate);
    connect(session, &PlaybackSession::eventsFound, this, &PlayerTool::markEvents);
    connect(session, &PlaybackSession::playFailed, this, [this] { changeAllState(false); });
    connect(session, &PlaybackSession::cleared, this, [this] { changeAllState(false); });
    connect(session, &PlaybackSession::playerTypeSwitched, this, [this](int type) {
        // The zoom buttons are visible only for the OpenGL player type.
        setZoomButtonsHidden(static_cast<PlayerType>(type) != PlayerType::OpenGL);
    });
    connect(m_slider, &QSlider::sliderMoved, this, &PlayerTool::sliderMoved);
    connect(m_slider, &VideoSlider::orbsliderPressed, this, &PlayerTool::sliderPressed);
    connect(m_slider, &VideoSlider::orbsliderReleased, this, &PlayerTool::sliderReleased);
    // Speeding peaks are shown in the speed unit.
    connect(AppManager::instance(), &AppManager::changeSpeedUnitType, this,
            &PlayerTool::markEvents);
}

// Sets the tooltips by index into m_buttons, so the tips array must follow the button table's
// order and length. It runs once at setup and again on every language change.
void PlayerTool::retranslate()
{
    setWindowTitle(tr("Form"));
    const QString tips[] = {
        tr("<html><head/><body><p><span style=\" color:#ffffff;\">缩小</span></p></body></html>"),
        tr("<html><head/><body><p><span style=\" color:#ffffff;\">放大</span></p></body></html>"),
        tr("<html><head/><body><p><span style=\" color:#ffffff;\">抓图</span></p></body></html>"),
        tr("<html><head/><body><p><span style=\" "
           "color:#ffffff;\">视频编辑</span></p></body></html>"),
        tr("<html><head/><body><p><span style=\" color:#ffffff;\">调色</span></p></body></html>"),
        tr("<html><head/><body><p><span style=\" "
           "color:#ffffff;\">循环播放</span></p></body></html>"),
        tr("<html><head/><body><p><span style=\" color:#ffffff;\">上一段</span></p></body></html>"),
        tr("<html><head/><body><p><span style=\" "
           "color:#ffffff;\">播放/暂停</span></p></body></html>"),
        tr("<html><head/><body><p><span style=\" color:#ffffff;\">下一段</span></p></body></html>"),
        tr("<html><head/><body><p><span style=\" color:#ffffff;\">音量</span></p></body></html>"),
        tr("<html><head/><body><p><span style=\" "
           "color:#ffffff;\">播放速度</span></p></body></html>"),
        tr("<html><head/><body><p><span style=\" "
           "color:#ffffff;\">全屏/退出全屏</span></p></body></html>"),
        tr("<html><head/><body><p><span style=\" "
           "color:#ffffff;\">全景模式</span></p></body></html>"),
    };
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setToolTip(tips[i]);
    // The loop button's tip says what it does now once the user has chosen.
    if (m_replayButton->isChecked())
        m_replayButton->setToolTip(tr("one_play"));
    // The time labels are reset only while nothing with a duration is loaded, so a language change
    // during playback keeps the shown times.
    if (m_starLabel->text().isEmpty() || m_session->duration() == 0) {
        m_starLabel->setText(tr("00:00"));
        m_endLabel->setText(tr("00:00"));
    }
}

// This splits milliseconds into zero-padded minutes and seconds. For example, 125000 ms gives
// minutes 2 and seconds 125-120 = 5, so "02:05". Minutes are not capped, so 100 minutes or more
// shows three digits.
QString PlayerTool::timeText(qint64 milliseconds)
{
    const qint64 minutes = milliseconds / 60000;
    const qint64 seconds = milliseconds / 1000 - minutes * 60;
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QChar('0')).arg(seconds, 2, 10, QChar('0'));
}

bool PlayerTool::hasOpenChannel() const
{
    return m_session->hasChannels();
}

// The QPointer checks in the lambda also treat a deleted panel as not shown.
bool PlayerTool::hasEmbeddedPopup() const
{
    // A popup hidden under the bar's feet (the cut dialog hides its own in full
    // screen) is not open: a press must not be spent closing it.
    const auto shown = [](const QPointer<QWidget> &popup) { return popup && !popup->isHidden(); };
    return shown(m_panoramaPopup) || shown(m_speedPopup) || shown(m_soundPopup)
        || shown(m_cutPopup);
}

// Both zoom buttons always change together.
void PlayerTool::setZoomButtonsHidden(bool hidden)
{
    m_scaleBig->setHidden(hidden);
    m_scaleSmall->setHidden(hidden);
}

void PlayerTool::setZoomButtonsEnabled(bool enabled)
{
    m_scaleBig->setEnabled(enabled);
    m_scaleSmall->setEnabled(enabled);
}

void PlayerTool::setPanoramaButtonEnabled(bool enabled)
{
    m_play360->setEnabled(enabled);
}

// This only forgets the panels; it does not close or delete them.
void PlayerTool::clearPopupReferences()
{
    m_panoramaPopup = nullptr;
    m_speedPopup = nullptr;
    m_soundPopup = nullptr;
    m_cutPopup = nullptr;
}

// Called when a group starts, so the previous group's position and marks do not carry over.
void PlayerTool::resetProgress()
{
    m_slider->setValue(0);
    m_starLabel->setText("00:00");
    // The next group's record brings its own events.
    m_slider->setMarks({});
}

void PlayerTool::uncheckFullButton()
{
    m_fullButton->setChecked(false);
}

// Embedded mode decides where panels open and how translucent the bar paints itself.
void PlayerTool::setEmbedded(bool embedded)
{
    m_embedded = embedded;
    update();
}

// Disabling turns off every button. Enabling skips the panorama button, whose enabled state is set
// only through setPanoramaButtonEnabled. Focus is stripped so that keyboard input is not taken by
// the bar.
void PlayerTool::changeAllState(bool state)
{
    for (QPushButton *button : qAsConst(m_buttons)) {
        if (button != m_play360 || !state)
            button->setEnabled(state);
        button->setFocusPolicy(Qt::NoFocus);
        button->clearFocus();
    }
    m_slider->setEnabled(state);
    m_slider->setFocusPolicy(Qt::NoFocus);
    m_slider->clearFocus();
}

// Unlike hasEmbeddedPopup, this counts any panel still referenced, even a hidden one.
bool PlayerTool::holdsPopup() const
{
    return m_panoramaPopup || m_speedPopup || m_soundPopup || m_cutPopup;
}

// Closes embedded panels before a button acts; panels that were opened as dialogs are left alone.
void PlayerTool::closeEmbeddedPopups()
{
    if (holdsPopup() && m_renderView)
        m_renderView->closePopupViews();
}

// Returns true when the press only closed a visible embedded panel, and the caller must then stop.
// Hidden or window-mode panels do not stop the press: the references are cleared, hideShowHud is
// emitted and false is returned.
bool PlayerTool::popupPressCloses()
{
    const bool anyShown = hasEmbeddedPopup();
    if (m_embedded && holdsPopup()) {
        if (m_renderView)
            m_renderView->closePopupViews();
        clearPopupReferences();
        if (anyShown)
            return true;
    }
    emit hideShowHud();
    return false;
}

// The message shows over the render view when there is one, otherwise over the top-level window.
// The HudView is parented to that host.
void PlayerTool::showPrompt(const QString &text)
{
    QWidget *host = m_renderView ? static_cast<QWidget *>(m_renderView) : window();
    auto *hud = new HudView(1, text, false, 0, host);
    hud->show();
}

// The save folder counts as usable only if the setting is non-empty and names an existing
// directory.
bool PlayerTool::saveFolderUsable()
{
    const QString folder = Settings::saveFolder().get();
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

void PlayerTool::checkSavePath()
{
    //: 文件保存路径不存在,请再次设置路径
    showPrompt(tr("saveFilePath_noSet"));
}

// An embedded panel is a QLabel child of the render view, optionally with a scaled background
// image. The render view's closePopupViews closes it.
QLabel *PlayerTool::embeddedContainer(const QSize &size, const QString &background)
{
    auto *label = new QLabel(m_renderView);
    label->setObjectName("closeView");
    label->resize(size);
    if (!background.isEmpty()) {
        label->setScaledContents(true);
        label->setPixmap(QPixmap(":/Resources/PlayTool/" + background));
    }
    return label;
}

// A window-mode panel is a popup RoundedDialog owned by the bar.
QDialog *PlayerTool::windowContainer(const QString &name,
                                     const QSize &size,
                                     bool withBackground,
                                     const QString &background)
{
    auto *dialog = new RoundedDialog(this);
    dialog->setObjectName(name);
    dialog->setWindowFlags(PopupFlags);
    dialog->resize(size);
    if (withBackground) {
        auto *label = new QLabel(dialog);
        label->setScaledContents(true);
        label->setPixmap(QPixmap(":/Resources/PlayTool/" + background));
        label->resize(size);
    }
    // Each dialog deletes itself once it finishes, so a new one can be made on every press without
    // piling up.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    return dialog;
}

// Places a window-mode panel centred on the button's right edge, offset by the window's x. The
// colour panel goes above the bar in full screen and otherwise below it. When the bar's x is
// positive, every panel sits right above the bar in the bar's parent coordinates.
QPoint PlayerTool::windowPosition(QPushButton *button, const QSize &panel, bool colour) const
{
    const QWidget *w = window();
    const QPoint b = button->mapTo(this, QPoint(0, 0));
    const bool full = w->isFullScreen();
    const int t = full ? 0 : style()->pixelMetric(QStyle::PM_TitleBarHeight);
    int x = b.x() + button->width() + w->x() - panel.width() / 2;
    int y;
    if (colour) {
        y = full ? w->y() + this->y() - panel.height() : w->y() + t + this->y() + height();
        if (this->x() > 0)
            y = this->y() - panel.height();
    } else if (this->x() <= 0) {
        // Right above the bar, measured on the screen: a guessed title-bar
        // height put the panel over the bar where the frame differs.
        x = button->mapToGlobal(QPoint(button->width(), 0)).x() - panel.width() / 2;
        y = mapToGlobal(QPoint(0, 0)).y() - panel.height();
    } else {
        y = this->y() - panel.height();
    }
    return {x, y};
}

// Embedded panels are centred on the button's right edge and raised 20 px above the bar. For
// example, the speed panel in a 720 px render view with the 83 px bar gets y = 720-83-260-20 =
// 357. The colour panel is measured against the top window instead.
QPoint PlayerTool::embeddedPosition(QPushButton *button, const QSize &panel, bool colour) const
{
    const QPoint b = button->mapTo(this, QPoint(0, 0));
    int x = b.x() + button->width() - panel.width() / 2;
    const int area = colour ? window()->height() : (m_renderView ? m_renderView->height() : 0);
    if (colour)
        x += window()->x();
    return {x, area - height() - panel.height() - 20};
}

// Opens the rate chooser, seeded with the session's current rate. A choice goes to the session,
// whose rateChanged signal then updates this button's icon.
void PlayerTool::on_playSpeedButton_clicked()
{
    if (!hasOpenChannel() || popupPressCloses())
        return;
    const QSize size(90, 260);
    const double rate = m_session->rate();
    QWidget *container;
    if (m_embedded && m_renderView) {
        container = embeddedContainer(size, "beishu.png");
        container->move(embeddedPosition(m_playSpeedButton, size, false));
        // Only embedded panels are tracked; dialogs close themselves.
        m_speedPopup = container;
    } else {
        container = windowContainer("speedHUD", size, true, "beishu.png");
        container->move(windowPosition(m_playSpeedButton, size, false));
    }
    auto *panel = new SpeedPlayWidget(rate, container);
    panel->resize(size);
    connect(panel, &SpeedPlayWidget::speedPlayChangedNotification, this, &PlayerTool::speedChosen);
    container->show();
}

void PlayerTool::speedChosen(double value)
{
    m_session->setRate(value);
}

// The comparisons are exact. Only 0.25, 0.5, 2 and 4 get their own icon; any other rate shows the
// 1X icon.
void PlayerTool::showRate(double value)
{
    QString icon = "1X.png";
    if (value == 0.5)
        icon = "0.5X.png";
    else if (value == 0.25)
        icon = "0.25X.png";
    else if (value == 2)
        icon = "2X.png";
    else if (value == 4)
        icon = "4X.png";
    m_playSpeedButton->setIcon(QIcon(":/Resources/PlayTool/" + icon));
}

// The volume panel has no background image; embedded, it is drawn as a rounded block in the popup
// colour. Its changes go straight to the session's setVolume.
void PlayerTool::on_volumeButton_clicked()
{
    if (!hasOpenChannel() || popupPressCloses())
        return;
    const double volume = m_session->volume();
    QWidget *container;
    if (m_embedded && m_renderView) {
        const QSize size(70, 262);
        container = embeddedContainer(size, QString());
        container->setStyleSheet(QStringLiteral("background: %1; border-radius: 15px;")
                                     .arg(Palette::css(Palette::popupBackground())));
        container->move(embeddedPosition(m_volumeButton, size, false));
        m_soundPopup = container;
    } else {
        const QSize size(70, 262);
        container = windowContainer("soundHUD", size, false, QString());
        container->move(windowPosition(m_volumeButton, size, false));
    }
    auto *panel = new VolumeWidget(volume, container);
    panel->resize(container->size());
    connect(panel, &VolumeWidget::valuePlayChangedNotification, m_session,
            &PlaybackSession::setVolume);
    container->show();
}

// The colour panel is built directly, with no player state passed in. Embedded, its container is
// kept in the volume panel's reference, so press checks and closing treat it as that panel. In
// window mode the panel is a child of the bar and is not tracked.
void PlayerTool::on_colorButton_clicked()
{
    if (!hasOpenChannel() || popupPressCloses())
        return;
    const QSize size(270, 165);
    if (m_embedded && m_renderView) {
        QLabel *container = embeddedContainer(size, QString());
        auto *panel = new ChangeColorWidget(container);
        panel->setWindowFlags(Qt::Widget);
        panel->setObjectName("colorHUD");
        container->move(embeddedPosition(m_colorButton, size, true));
        m_soundPopup = container;
        container->show();
        panel->show();
        return;
    }
    auto *panel = new ChangeColorWidget(this);
    panel->setObjectName("colorHUD");
    panel->move(windowPosition(m_colorButton, size, true));
    panel->show();
}

// With the native-window player, panorama modes are refused with a message before any panel check.
void PlayerTool::on_play360_clicked()
{
    if (AppManager::instance()->playerType() == PlayerType::NativeWindow) {
        showPrompt(tr("userTapToolButtonChangeModel"));
        return;
    }
    if (!hasOpenChannel() || popupPressCloses())
        return;
    const QSize size(90, 280);
    QWidget *container;
    if (m_embedded && m_renderView) {
        container = embeddedContainer(size, "beishu.png");
        container->move(embeddedPosition(m_play360, size, false));
        m_panoramaPopup = container;
    } else {
        container = windowContainer("speedHUD", size, true, "beishu.png");
        container->move(windowPosition(m_play360, size, false));
    }
    auto *panel = new Video360ModelType(choiceNumber(AppManager::instance()->panoramaModelType()),
                                        container);
    panel->resize(size);
    connect(panel, &Video360ModelType::Video360ModelTypeChangedNotification, this,
            &PlayerTool::panoramaChosen);
    container->show();
}

// Maps the chosen mode to the button icon. Modes 1 to 3 use "model<n>2.png", so mode 2 gives
// "model22.png". Mode 4 gets a wider 40x30 icon, and any other mode falls back to model02. The
// mode is then stored in AppManager and sent to the host.
void PlayerTool::panoramaChosen(double value)
{
    qDebug() << "设置360模式播放";
    const int mode = int(value);
    QString icon = "model02.png";
    QSize size(25, 25);
    if (mode >= 1 && mode <= 3) {
        icon = QStringLiteral("model") + QString::number(mode) + QStringLiteral("2.png");
    } else if (mode == 4) {
        icon = "model42.png";
        size = QSize(40, 30);
    }
    m_play360->setIcon(QIcon(":/Resources/PlayTool/" + icon));
    m_play360->setIconSize(size);
    AppManager::instance()->setPanoramaModelType(static_cast<PanoramaMode>(mode));
    emit set3DPlayType(value);
}

// Cutting needs a usable save folder and a record whose duration is known. record() is null before
// that, so an early press does nothing.
void PlayerTool::on_cutButton_clicked()
{
    if (popupPressCloses())
        return;
    if (!saveFolderUsable()) {
        checkSavePath();
        return;
    }
    if (m_session->record())
        emit cutRequested();
}

void PlayerTool::on_imageButton_clicked()
{
    closeEmbeddedPopups();
    if (!saveFolderUsable()) {
        checkSavePath();
        return;
    }
    // Capture also works from the current URL alone, before the record is ready.
    if (!m_imageButton->isEnabled() || (!m_session->record() && m_session->currentUrl().isEmpty()))
        return;
    emit stillRequested();
}

// While a still is being taken, the button stays disabled and the bar's parent ignores the mouse,
// so no second capture or other click can start. stillFinished restores both.
void PlayerTool::stillStarted()
{
    m_imageButton->setEnabled(false);
    if (parentWidget())
        parentWidget()->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

// Restores the button and mouse input, then reports success, a missing external program, or
// failure.
void PlayerTool::stillFinished(bool isOk, bool programMissing)
{
    m_imageButton->setEnabled(true);
    if (parentWidget())
        parentWidget()->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (isOk) {
        //: 抓图成功
        showPrompt(tr("cutimage_Success"));
    } else if (programMissing) {
        showPrompt(JobQueue::programNotFoundText());
    } else {
        //: 抓图失败
        showPrompt(tr("cutimage_fail"));
    }
}

// The button's checked state has already flipped when this runs. showState sets it back to match
// the real state.
void PlayerTool::on_playButton_clicked(bool checked)
{
    closeEmbeddedPopups();
    if (checked) {
        m_session->play();
        qDebug() << "点击后需要播放";
    } else {
        m_session->pause();
        qDebug() << "点击后需要暂停";
    }
}

void PlayerTool::on_replayButton_clicked(bool checked)
{
    closeEmbeddedPopups();
    //: 单曲播放 / 顺序播放
    m_replayButton->setToolTip(checked ? tr("one_play") : tr("list_play"));
    m_session->setRepeatOne(checked);
}

void PlayerTool::on_previousButton_clicked()
{
    closeEmbeddedPopups();
    // A slider at zero means no position has arrived yet, so previous and next are ignored.
    if (m_slider->value() > 0)
        m_session->previous();
}

void PlayerTool::on_nextButton_clicked()
{
    closeEmbeddedPopups();
    if (m_slider->value() > 0)
        m_session->next();
}

void PlayerTool::on_scaleBig_clicked()
{
    closeEmbeddedPopups();
    emit scaleChange(true);
}

void PlayerTool::on_scaleSmall_clicked()
{
    closeEmbeddedPopups();
    emit scaleChange(false);
}

void PlayerTool::on_fullButton_clicked(bool checked)
{
    closeEmbeddedPopups();
    emit postFullSignals(checked);
}

// QSlider holds an int, so durations are clamped to INT_MAX ms (about 24.8 days).
void PlayerTool::showDuration(qint64 duration)
{
    m_slider->setMaximum(int(qMin<qint64>(duration, INT_MAX)));
}

void PlayerTool::showPosition(qint64 progress)
{
    // While the user drags, playback updates must not pull the thumb away from the finger.
    if (m_slider->isSliderDown())
        return;
    m_slider->setValue(int(qMin<qint64>(progress, INT_MAX)));
    updateDurationInfo(progress);
}

void PlayerTool::updateDurationInfo(qint64 currentInfo)
{
    m_starLabel->setText(timeText(currentInfo));
    m_endLabel->setText(timeText(m_session->duration()));
}

// Rebuilds the slider marks from the session's events: each event's second is turned into
// milliseconds in 64 bits and then clamped. Tooltips use the current speed unit, which is why a
// unit change also calls this.
void PlayerTool::markEvents()
{
    const int unit = choiceNumber(AppManager::instance()->speedUnitType());
    QVector<VideoSlider::Mark> marks;
    for (const TelemetryEvent &event : m_session->events())
        marks.append({int(qMin<qint64>(qint64(event.second) * 1000, INT_MAX)),
                      Palette::eventMark(int(event.kind)), EventTimeline::toolTip(event, unit)});
    m_slider->setMarks(marks);
}

// Only Playing enables the controls and only Error disables them. Stopped just rewinds the
// display, and other states leave the controls as they are. The play button is checked exactly
// when the state is Playing.
void PlayerTool::showState(PlayObjectState state)
{
    switch (state) {
    case Playing:
        changeAllState(true);
        break;
    case Stopped:
        m_slider->setValue(0);
        m_starLabel->setText("00:00");
        break;
    case Error:
        changeAllState(false);
        break;
    default:
        break;
    }
    m_playButton->setChecked(state == Playing);
}

// Pressing the slider pauses playback and makes the panels show the second under the thumb.
// sliderReleased later seeks and resumes.
void PlayerTool::sliderPressed()
{
    m_session->pause();
    m_session->showSecond(m_slider->sliderPosition() / 1000);
    updateDurationInfo(m_slider->sliderPosition());
}

void PlayerTool::sliderMoved(int value)
{
    m_session->showSecond(value / 1000);
    updateDurationInfo(value);
}

// One seek at the release position both moves every channel and restarts playback.
void PlayerTool::sliderReleased()
{
    qDebug() << "seekUser:" << m_slider->sliderPosition();
    m_session->seekAndPlay(m_slider->sliderPosition());
}

void PlayerTool::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Embedded, the bar lies over the video and lets some of it through.
    const QColor background = Palette::videoBackground();
    // Alpha 204 of 255 makes the embedded bar about 80% opaque.
    painter.fillRect(rect(), m_embedded ? Palette::withAlpha(background, 204) : background);
    ControlBarInterface::paintEvent(event);
}

// Re-applies the tooltips and labels when the UI language changes, then lets the base class handle
// the event.
void PlayerTool::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    ControlBarInterface::changeEvent(event);
}
