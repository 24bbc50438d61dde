/*
 * Builds the cut dialog's rows in code, fills a working CmdModel from the recording, and wires the
 * range handles, track toggles, resolution group and action buttons to that model so that each
 * change rewrites the two size estimates. Confirming clones the model, adds the overlay script and
 * an optional track-writing step, and enqueues the clone on the JobQueue. m_jobId then ties the
 * queue's progress and finish signals back to this dialog. While a cut runs, the active window
 * ignores the mouse and a HUD with a progress panel is shown; onCutFinished or the destructor
 * removes both. openFor decides whether the dialog lives inside the render view or in its own
 * modal window.
 */
#include "edit/VideoEdit.h"

#include "app/AppManager.h"
#include "app/Helpers.h"
#include "app/Settings.h"
#include "controls/HudDialog.h"
#include "controls/HudView.h"
#include "controls/Palette.h"
#include "controls/RoundedDialog.h"
#include "controls/StyleSheets.h"
#include "edit/CutOverlay.h"
#include "edit/CutProgressPanel.h"
#include "edit/CutSizeEstimate.h"
#include "edit/RangeHandle.h"
#include "library/CmdModel.h"
#include "library/VideoMessage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDebug>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Height of the handle bar and of each range handle; showEvent centres the handles vertically
// against it.
const int HandleHeight = 70;
} // namespace

// The order matters: setupModel writes into widgets that buildForm creates, and setupConnections
// connects to them, so building comes first.
VideoEdit::VideoEdit(VideoMessage *record, JobQueue *queue, QObject *owner, QWidget *parent)
    : QWidget(parent)
    , m_record(record)
    , m_queue(queue)
    , m_owner(owner)
{
    buildForm();
    setupModel();
    setupConnections();
}

VideoEdit::~VideoEdit()
{
    // m_jobId is nonzero only between enqueue and the matching finish, so this cleanup runs only
    // for a cut still in flight.
    if (m_jobId) {
        // A cut still running goes on, with its copy of the job, until ffmpeg
        // ends; the window must not stay deaf to the mouse after the dialog is gone.
        releaseWindow();
        // The loading HUD is parented to the owner or the blocked window rather than to this
        // widget, so it needs an explicit close here.
        if (m_loadingHud)
            m_loadingHud->close();
    }
    // m_model is created in setupModel without a parent argument, so the dialog disposes of it
    // here, deferred to the event loop.
    m_model->deleteLater();
    qDebug() << "VideoEdit销毁";
}

QWidget *VideoEdit::openFor(VideoMessage *record,
                            JobQueue *queue,
                            QWidget *renderView,
                            bool embedded,
                            QWidget *host,
                            QWidget *dialogParent)
{
    // Embedded mode needs a render view as host; without one the function falls back to the modal
    // dialog even when embedded is true.
    if (embedded && renderView) {
        qDebug() << "ghuihujhuijhuihjuj:::::";
        // Same size as the form's fixed minimum in buildForm, so the backing picture and the form
        // line up.
        const QSize size(595, 372);
        // Named as every popup of the render view, which closes them all at once.
        auto *container = new QLabel(renderView);
        container->setObjectName(QStringLiteral("closeView"));
        container->resize(size);
        container->setScaledContents(true);
        container->setPixmap(QPixmap(QStringLiteral(":/Resources/PlayTool/cutImage.png")));
        // The render view doubles as owner, so the loading HUD and the result prompt appear over
        // the video; the label is the widget's parent and is what gets returned.
        auto *edit = new VideoEdit(record, queue, renderView, container);
        edit->resize(size);
        // Centred in the render view: a 1280x720 view puts the container at (342, 174).
        container->move((renderView->width() - size.width()) / 2,
                        (renderView->height() - size.height()) / 2);
        container->show();
        return container;
    }
    // Modal path: the widget fills a frameless dialog with a zero-margin layout.
    auto *dialog = new RoundedDialog(dialogParent);
    // A dialog, not a popup: a popup closes as soon as the cut's loading layer
    // takes the focus, and the cut's result would never be reported.
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::NoDropShadowWindowHint);
    dialog->setModal(true);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // The dialog is both owner and parent, so the HUD and the prompt attach to it in this mode.
    auto *edit = new VideoEdit(record, queue, dialog, dialog);
    layout->addWidget(edit);
    // adjustSize must run before the centring below, which reads the dialog's width and height.
    dialog->adjustSize();
    // Once the dialog finishes, it and this child widget are deleted on a later pass of the event
    // loop.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // A top-level host's pos() is already in screen coordinates; a child host has to be mapped to
    // the screen first.
    const QPoint origin = host->isWindow() ? host->pos() : host->mapToGlobal(QPoint(0, 0));
    // Example: a host at (100, 50), 1000x700, and a dialog of 595x400 give x = 100 + 202 = 302 and
    // y = 50 + 150 = 200.
    const int x = origin.x() + (host->width() - dialog->width()) / 2;
    const int y = origin.y() + (host->height() - dialog->height()) / 2;
    qDebug() << x << "::::::" << y;
    dialog->move(x, y);
    // open() shows the dialog and returns at once, without running a nested event loop as exec()
    // would.
    dialog->open();
    return dialog;
}

// Stacks the rows top to bottom: title, range, tracks, resolution, telemetry options and actions,
// with picture separators between the groups.
void VideoEdit::buildForm()
{
    setObjectName(QStringLiteral("VideoEdit"));
    setWindowTitle(tr("Form"));
    resize(595, 372);
    // The fixed 595x372 matches the size openFor gives the embedded container and its background
    // picture.
    setMinimumSize(595, 372);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(StyleSheets::fontRules(StyleSheets::pageFamily()));

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(tr("视频编辑"), this);
    title->setObjectName(QStringLiteral("title"));
    title->setStyleSheet(StyleSheets::fontSize(21));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(buildRangeRow());
    layout->addWidget(separator(QStringLiteral("label"), 2));
    layout->addWidget(buildTrackRow());
    layout->addWidget(separator(QStringLiteral("label_2"), 2));
    layout->addWidget(buildResolutionRow());
    layout->addWidget(buildTelemetryRow());
    layout->addWidget(separator(QStringLiteral("label_3"), 2));
    layout->addWidget(buildActionRow());
}

QLabel *VideoEdit::separator(const QString &name, int height)
{
    auto *line = new QLabel(this);
    line->setObjectName(name);
    line->setFixedHeight(height);
    line->setPixmap(QPixmap(QStringLiteral(":/Resources/PlayTool/line.png")));
    line->setScaledContents(true);
    return line;
}

// Lays out the start label, the handle bar and the end label. The start label shows 00:00 from the
// first; setupModel fills the end label once the duration is known.
QWidget *VideoEdit::buildRangeRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    const QString labelStyle = StyleSheets::text(Palette::withAlpha(Palette::popupText(), 180), 12);
    m_startLabel = new QLabel(tr("00:00"), row);
    m_startLabel->setObjectName(QStringLiteral("starLabel"));
    m_endLabel = new QLabel(row);
    m_endLabel->setObjectName(QStringLiteral("endLabel"));
    for (QLabel *label : {m_startLabel, m_endLabel}) {
        label->setMinimumWidth(60);
        label->setMaximumWidth(100);
        label->setStyleSheet(labelStyle);
        label->setAlignment(Qt::AlignCenter);
    }

    m_progressWidget = new QWidget(row);
    m_progressWidget->setObjectName(QStringLiteral("progressWidget"));
    // The bar area is exactly as tall as a handle, so the handles cover it top to bottom.
    m_progressWidget->setFixedHeight(HandleHeight);
    // The handles are free children laid over the bar: they set their own
    // geometry while dragged, which a layout would undo.
    auto *barLayout = new QHBoxLayout(m_progressWidget);
    barLayout->setContentsMargins(10, 0, 10, 0);
    m_bar = new QWidget(m_progressWidget);
    m_bar->setObjectName(QStringLiteral("widget_12"));
    m_bar->setFixedHeight(20);
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(QStringLiteral("background: %1;").arg(StyleSheets::highlightGradient()));
    barLayout->addWidget(m_bar, 1);

    // The handles are created before the layout gives the bar its width; showEvent places them and
    // hands them the track width once the layout has settled.
    m_left = new RangeHandle(RangeHandle::Side::Left, m_progressWidget);
    m_right = new RangeHandle(RangeHandle::Side::Right, m_progressWidget);
    for (RangeHandle *handle : {m_left, m_right}) {
        // Width may grow while a handle is dragged (the left one widens rightwards, the right one
        // leftwards), but the height stays HandleHeight.
        handle->setMinimumSize(36, HandleHeight);
        handle->setMaximumSize(QWIDGETSIZE_MAX, HandleHeight);
        handle->setGeometry(0, 0, 36, HandleHeight);
    }

    layout->addWidget(m_startLabel);
    layout->addWidget(m_progressWidget, 1);
    layout->addWidget(m_endLabel);
    return row;
}

// Both toggles start checked, so a cut keeps video and audio unless setupModel finds a stream
// missing or the user drops one.
QWidget *VideoEdit::buildTrackRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QVBoxLayout(row);
    auto *videoTitle = new QLabel(tr("视频轨迹"), row);
    videoTitle->setObjectName(QStringLiteral("videoTitle"));
    videoTitle->setStyleSheet(StyleSheets::fontSize(21));
    layout->addWidget(videoTitle);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(50);
    m_videoButton = new QToolButton(row);
    m_videoButton->setObjectName(QStringLiteral("videoButton"));
    m_videoButton->setText(tr("  视频轨道"));
    m_audioButton = new QToolButton(row);
    m_audioButton->setObjectName(QStringLiteral("audioButton"));
    m_audioButton->setText(tr("  音频轨道"));
    for (QToolButton *button : {m_videoButton, m_audioButton}) {
        button->setCheckable(true);
        button->setChecked(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setStyleSheet(StyleSheets::borderlessText(12));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // At this point m_overlayButton and m_trackButton are still null, because the telemetry row is
    // built later; updateTrackIcons skips them.
    updateTrackIcons();
    return row;
}

QWidget *VideoEdit::buildResolutionRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    // The dialog's fixed height leaves the row no more than the buttons' own.
    const QMargins sides = layout->contentsMargins();
    layout->setContentsMargins(sides.left(), 0, sides.right(), 0);
    m_buttonOriginal = new QPushButton(row);
    m_buttonOriginal->setObjectName(QStringLiteral("buttonOriginal"));
    m_button720 = new QPushButton(row);
    m_button720->setObjectName(QStringLiteral("button720"));
    m_button720->setFocusPolicy(Qt::NoFocus);
    // Grouping lets onResolutionChosen receive either button's click and restyle every button in
    // the group from one slot.
    m_resolutionGroup = new QButtonGroup(this);
    m_resolutionGroup->setObjectName(QStringLiteral("buttonGroupResolution"));
    for (QPushButton *button : {m_buttonOriginal, m_button720}) {
        button->setMinimumSize(244, 50);
        button->setFixedHeight(50);
        m_resolutionGroup->addButton(button);
        layout->addWidget(button);
    }
    // Original is styled as selected at the start, matching setupModel, which gives the model the
    // recording's own bit rate.
    m_buttonOriginal->setStyleSheet(createdResolutionButtonStyleString(true));
    m_button720->setStyleSheet(createdResolutionButtonStyleString(false));
    return row;
}

QWidget *VideoEdit::buildTelemetryRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QVBoxLayout(row);
    m_overlayButton = new QToolButton(row);
    m_overlayButton->setObjectName(QStringLiteral("overlayButton"));
    //: cut option: burn speed, time and position into the picture
    m_overlayButton->setText(tr("Show speed, time and position on the video"));
    m_trackButton = new QToolButton(row);
    m_trackButton->setObjectName(QStringLiteral("trackButton"));
    //: cut option: write GPX and CSV of the range next to the cut
    m_trackButton->setText(tr("Save the track beside the cut"));
    for (QToolButton *button : {m_overlayButton, m_trackButton}) {
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setStyleSheet(StyleSheets::borderlessText(12));
        layout->addWidget(button);
    }
    // The overlay toggle starts from the shared setting (1 means on); the track toggle starts
    // unchecked on every opening.
    m_overlayButton->setChecked(Settings::cutOverlay().get() == 1);
    return row;
}

QWidget *VideoEdit::buildActionRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    m_cancelButton = new QPushButton(row);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setIcon(QIcon(QStringLiteral(":/Resources/PlayTool/cancel.png")));
    m_sureButton = new QPushButton(row);
    m_sureButton->setObjectName(QStringLiteral("sureButton"));
    m_sureButton->setIcon(QIcon(QStringLiteral(":/Resources/PlayTool/sure.png")));
    auto *line = new QLabel(row);
    line->setFixedWidth(2);
    line->setPixmap(QPixmap(QStringLiteral(":/Resources/PlayTool/line3.png")));
    line->setScaledContents(true);
    for (QPushButton *button : {m_cancelButton, m_sureButton}) {
        button->setMaximumSize(80, 45);
        button->setIconSize(QSize(60, 30));
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(StyleSheets::noBorder());
    }
    // The matching stretches on both sides keep cancel, divider and confirm centred in the row.
    layout->addStretch(1);
    layout->addWidget(m_cancelButton);
    layout->addWidget(line);
    layout->addWidget(m_sureButton);
    layout->addStretch(1);
    return row;
}

// Seeds the working cut with the recording's path, its source bit rate and an end at the full
// duration, then locks the toggles for streams the recording lacks.
void VideoEdit::setupModel()
{
    m_model = new CmdModel(CmdModel::Cut);
    m_model->inputPath = m_record->path;
    // The duration is truncated to whole seconds; a value that does not convert gives 0.
    m_duration = m_record->duration.toInt();
    m_model->endSecond = m_duration;
    m_model->bitRate = m_record->videoBitRate;
    // The 720P rate is computed once from the source bit rate and width; onResolutionChosen later
    // rounds it into the job's bitRate.
    m_rate720 = CutSizeEstimate::rate720(m_record->videoBitRate, m_record->width);

    m_endLabel->setText(formatPlayTime(m_duration));
    // An empty audio bit rate means there is no audio stream, so the audio toggle is locked off
    // and the cut drops audio.
    if (m_record->audioBitRate.isEmpty()) {
        m_audioButton->setEnabled(false);
        m_audioButton->setChecked(false);
        m_model->hasAudio = false;
    }
    // Without a video bit rate every picture-related control is disabled: the video toggle, both
    // resolutions and the overlay.
    if (m_record->videoBitRate.isEmpty()) {
        m_videoButton->setEnabled(false);
        m_videoButton->setChecked(false);
        m_buttonOriginal->setEnabled(false);
        m_button720->setEnabled(false);
        m_overlayButton->setEnabled(false);
        m_model->hasVideo = false;
    }
    // Icons and size texts are refreshed last so they reflect the toggles just changed.
    updateTrackIcons();
    refreshSizes();
}

void VideoEdit::setupConnections()
{
    // Each handle reports its second at every paint, so the model and both estimates follow a drag
    // continuously.
    connect(m_left, &RangeHandle::scrollChangeVaule, this, [this](int second) {
        m_model->startSecond = second;
        refreshSizes();
    });
    connect(m_right, &RangeHandle::scrollChangeVaule, this, [this](int second) {
        m_model->endSecond = second;
        refreshSizes();
    });
    // Each handle's release tells the other where it stopped, which the other uses to keep the
    // minimum segment between them.
    connect(m_left, &RangeHandle::scrollFinish, m_right, &RangeHandle::scrollFinishSlots);
    connect(m_right, &RangeHandle::scrollFinish, m_left, &RangeHandle::scrollFinishSlots);
    // Without a queue, progress and finish are never connected, and on_sureButton_clicked refuses
    // to start a cut anyway.
    if (m_queue) {
        // The queue signals for every job it runs; both slots filter on m_jobId.
        connect(m_queue, &JobQueue::jobProgress, this, &VideoEdit::onCutProgress);
        connect(m_queue, &JobQueue::jobFinished, this, &VideoEdit::onCutFinished);
    }
    // QOverload selects the buttonClicked(QAbstractButton *) form of the overloaded signal.
    connect(m_resolutionGroup, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &VideoEdit::onResolutionChosen);
    connect(m_videoButton, &QToolButton::clicked, this, &VideoEdit::on_videoButton_clicked);
    connect(m_audioButton, &QToolButton::clicked, this, &VideoEdit::on_audioButton_clicked);
    connect(m_overlayButton, &QToolButton::clicked, this, [this](bool checked) {
        // The still of the control bar follows the same choice.
        Settings::cutOverlay().set(checked ? 1 : 0);
        updateTrackIcons();
    });
    connect(m_trackButton, &QToolButton::clicked, this, [this] { updateTrackIcons(); });
    connect(m_cancelButton, &QPushButton::clicked, this, &VideoEdit::on_cancelButton_clicked);
    connect(m_sureButton, &QPushButton::clicked, this, &VideoEdit::on_sureButton_clicked);
}

// The handles are placed at each show rather than at construction, because only now has the layout
// given the bar area its real width.
void VideoEdit::showEvent(QShowEvent *event)
{
    // activate() forces the pending layout pass, so the width read next is the final one and not a
    // default.
    m_progressWidget->layout()->activate();
    const int width = m_progressWidget->width();
    // With equal heights (70 and 70), y is 0; it only shifts if the bar area is taller than a
    // handle.
    const int y = (m_progressWidget->height() - m_left->height()) / 2;
    for (RangeHandle *handle : {m_left, m_right}) {
        // Each show puts both handles back at their 36-pixel minimum width, at the two ends of the
        // bar.
        handle->resize(36, HandleHeight);
        handle->setDuration(m_duration);
    }
    m_left->move(0, y);
    // The right handle's x is the area's width minus its own: a 500-pixel area puts it at 464.
    m_right->move(width - m_right->width(), y);
    m_left->setTrackWidth(width);
    m_right->setTrackWidth(width);
    QWidget::showEvent(event);
}

// Both estimates use the selected span: start 10 and end 70 give 60 seconds.
void VideoEdit::refreshSizes()
{
    const int seconds = m_model->endSecond - m_model->startSecond;
    createdCutSizeShowTextForOriginalButton(seconds);
    createdCutSizeShowTextFor720PButton(seconds);
}

// One pair of pictures serves all four toggles, one for checked and one for unchecked.
void VideoEdit::updateTrackIcons()
{
    for (QToolButton *button : {m_videoButton, m_audioButton, m_overlayButton, m_trackButton}) {
        if (!button)
            continue; // still being built
        button->setIcon(QIcon(button->isChecked()
                                  ? QStringLiteral(":/Resources/PlayTool/selected.png")
                                  : QStringLiteral(":/Resources/PlayTool/selecting.png")));
    }
}

// Selected uses one background image with accent text; unselected uses the other image with popup
// text.
QString VideoEdit::createdResolutionButtonStyleString(bool isSelected)
{
    return isSelected
        ? StyleSheets::imageButton(QStringLiteral(":/Resources/PlayTool/buttonImage.png"),
                                   Palette::accentText(), 12)
        : StyleSheets::imageButton(QStringLiteral(":/Resources/PlayTool/buttonImahe1.png"),
                                   Palette::popupText(), 12);
}

// The original-resolution estimate comes from the recording's bit rates, file size and duration,
// together with the streams kept and the span in seconds.
void VideoEdit::createdCutSizeShowTextForOriginalButton(int second)
{
    const QString value = CutSizeEstimate::originalText(
        m_record->videoBitRate, m_record->audioBitRate, m_record->size, m_duration,
        m_model->hasVideo, m_model->hasAudio, second);
    // Spaced as the 720P button: "Original Resolution 116.3Mb".
    m_buttonOriginal->setText(
        QStringLiteral("%1 %2Mb").arg(tr("Original Resolution", "原始解析度 "), value));
}

// The 720P estimate takes the source width in place of file size and duration; the Mb suffix
// follows the number.
void VideoEdit::createdCutSizeShowTextFor720PButton(int second)
{
    const QString value
        = CutSizeEstimate::text720(m_record->videoBitRate, m_record->audioBitRate, m_record->width,
                                   m_model->hasVideo, m_model->hasAudio, second);
    m_button720->setText(QStringLiteral("720P %1").arg(value) + QStringLiteral("Mb"));
}

// Example: unchecking audio sets hasAudio to false and disables the video toggle, so video cannot
// be dropped as well; checking audio again frees it.
void VideoEdit::on_audioButton_clicked()
{
    m_model->hasAudio = m_audioButton->isChecked();
    // Never both tracks off: dropping one locks the other.
    if (!m_record->videoBitRate.isEmpty())
        m_videoButton->setEnabled(m_model->hasAudio);
    updateTrackIcons();
    refreshSizes();
}

// Mirrors on_audioButton_clicked and also disables the overlay option while video is dropped. The
// overlay keeps its checked state, but addTelemetry ignores it when the job has no video.
void VideoEdit::on_videoButton_clicked()
{
    m_model->hasVideo = m_videoButton->isChecked();
    // No picture, nothing to write on.
    m_overlayButton->setEnabled(m_model->hasVideo);
    if (!m_record->audioBitRate.isEmpty())
        m_audioButton->setEnabled(m_model->hasVideo);
    updateTrackIcons();
    refreshSizes();
}

// The choice is recognised by object name, so a click on any button not named button720 selects
// the original resolution.
void VideoEdit::onResolutionChosen(QAbstractButton *button)
{
    if (button->objectName() == QLatin1String("button720")) {
        m_model->is720P = true;
        // The stored 720P rate is rounded to a whole number: 1999.6 becomes "2000".
        m_model->bitRate = QString::number(qint64(std::round(m_rate720)));
        qDebug() << "720P bitRate" << m_model->bitRate;
    } else {
        m_model->bitRate = m_record->videoBitRate;
        m_model->is720P = false;
    }
    // Every button in the group is restyled, so exactly the clicked one looks selected.
    const auto buttons = m_resolutionGroup->buttons();
    for (QAbstractButton *each : buttons)
        each->setStyleSheet(createdResolutionButtonStyleString(each == button));
}

// Closes the container this widget sits in: the modal dialog, the embedded label in the render
// view, or the widget itself when it has no parent.
void VideoEdit::on_cancelButton_clicked()
{
    QWidget *host = parentWidget();
    if (auto *dialog = qobject_cast<QDialog *>(host))
        dialog->close();
    else if (host)
        host->close();
    else
        close();
}

// Starts one cut. The active window stops taking clicks, the model is cloned, telemetry is
// attached, the progress HUD is shown, and then the job is enqueued.
void VideoEdit::on_sureButton_clicked()
{
    if (m_jobId)
        return; // one cut at a time
    if (!m_queue) {
        qDebug() << "no job queue: the cut is not run";
        return;
    }
    // The window active at confirm time is remembered, so releaseWindow can restore its mouse
    // input later, even after focus moves to the HUD.
    m_blockedWindow = QApplication::activeWindow();
    if (m_blockedWindow)
        m_blockedWindow->setAttribute(Qt::WA_TransparentForMouseEvents, true);

    // The queue runs a copy: the range handles and buttons go on writing the
    // dialog's own model while ffmpeg runs.
    CmdModel *job = m_model->clone();
    // Telemetry goes onto the clone only, so the overlay script never reaches the dialog's own
    // model and a later cut starts without it.
    std::function<void()> writeTrack = addTelemetry(job);
    // m_owner is a QPointer: a destroyed or non-widget owner reads as null here, and the HUD falls
    // back to the blocked window.
    auto *ownerWidget = qobject_cast<QWidget *>(m_owner.data());
    auto *panel = new CutProgressPanel(tr("视频编辑"));
    connect(panel, &CutProgressPanel::cancelRequested, this, &VideoEdit::cancelCut);
    m_progressPanel = panel;
    m_loadingHud = new HudDialog(panel, ownerWidget ? ownerWidget : m_blockedWindow.data());
    // In full screen, the dialog's container is hidden and the HUD is reparented into the
    // full-screen window with its own flags, so it shows above the video.
    if (m_blockedWindow && m_blockedWindow->isFullScreen()) {
        if (parentWidget())
            parentWidget()->hide();
        m_loadingHud->setParent(m_blockedWindow, m_loadingHud->windowFlags());
    }
    m_loadingHud->show();

    // Listeners hear isCuting(true) before the job enters the queue.
    emit isCuting(true);
    // A nonzero m_jobId marks the dialog as busy (isBusy) and lets the progress and finish slots
    // match this job.
    m_jobId = m_queue->enqueue(job, std::move(writeTrack));
}

// Speed unit and coordinate format are read from the application's current choices; only the
// overlay uses them.
std::function<void()> VideoEdit::addTelemetry(CmdModel *job)
{
    AppManager *app = AppManager::instance();
    const int unit = choiceNumber(app->speedUnitType());
    const int format = choiceNumber(app->longOrLatType());
    // The overlay needs both the checked option and video in the job; an audio-only cut skips it.
    if (m_overlayButton->isChecked() && job->hasVideo) {
        const QString script
            = CutOverlay::assScript(*m_record, job->startSecond, job->endSecond, unit, format);
        // A failed attach is only logged, and the cut proceeds without the overlay.
        if (!CutOverlay::attachScript(job, script))
            qDebug() << "overlay script not written: the cut goes without it";
    }
    if (!m_trackButton->isChecked())
        return {};
    // The queue keeps the step with the job, so the track is written even
    // when the dialog is closed before the cut ends.
    const VideoMessage record = *m_record;
    const int start = job->startSecond;
    const int end = job->endSecond;
    // The output path is read from the job now and handed to the writer, so the track files follow
    // that path.
    const QString video = job->getSavePath();
    return [record, start, end, video] {
        const QString error = CutOverlay::writeTrack(record, start, end, video);
        // Writer errors are only logged; they do not change the cut's reported result.
        if (!error.isEmpty())
            qDebug().noquote() << error;
    };
}

// Does nothing when no cut is running or the queue is gone. The end of the cut is still handled in
// onCutFinished when the queue reports it.
void VideoEdit::cancelCut()
{
    if (m_jobId && m_queue)
        m_queue->cancel(m_jobId);
}

// Progress for other jobs on the shared queue is ignored, as is progress arriving after the panel
// is gone.
void VideoEdit::onCutProgress(int id, double fraction)
{
    if (id == m_jobId && m_progressPanel)
        m_progressPanel->setFraction(fraction);
}

// Only the finish of this dialog's job is handled; any other id returns at once.
void VideoEdit::onCutFinished(int id, JobQueue::Result result)
{
    if (id != m_jobId)
        return;
    // Cleared before anything else, so isBusy() is already false when cutFinished and
    // isCuting(false) are emitted.
    m_jobId = 0;
    releaseWindow();
    if (m_progressPanel)
        m_progressPanel->finish();
    if (m_loadingHud)
        m_loadingHud->close();

    // Each result maps to at most one message: cancelled gives none, success and failure get their
    // own texts, and a program that never started gets the queue's text.
    QString message;
    if (result == JobQueue::Result::Cancelled) {
        qDebug() << "cut cancelled";
    } else if (result == JobQueue::Result::Succeeded) {
        message = tr("cutVideo_Success", "剪辑成功");
        qDebug() << "剪辑成功";
    } else if (result == JobQueue::Result::ProgramNotStarted) {
        message = JobQueue::programNotFoundText();
    } else {
        message = tr("cutVideo_Fail", "剪辑失败");
        qDebug() << "剪辑失败";
    }
    // The user asked for the stop: nothing to tell.
    if (!message.isEmpty()) {
        auto *ownerWidget = qobject_cast<QWidget *>(m_owner.data());
        // The prompt goes over the owner when it is a widget, and over this dialog's window
        // otherwise.
        auto *prompt = new HudView(1, message, false, 0, ownerWidget ? ownerWidget : window());
        prompt->show();
    }
    // cutFinished comes first and isCuting(false) last, the order the header promises.
    emit cutFinished(result);
    emit isCuting(false);
}

// The pointer is cleared after mouse input is restored, so a repeated call does nothing.
void VideoEdit::releaseWindow()
{
    if (m_blockedWindow)
        m_blockedWindow->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_blockedWindow = nullptr;
}
