#pragma once

#include "library/JobQueue.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class CmdModel;
class CutProgressPanel;
class HudDialog;
class RangeHandle;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QToolButton;
class VideoMessage;

// The cut dialog: the user picks a range of the playing recording with two
// handles, the tracks to keep and the resolution, each with a size estimate;
// confirming queues the cut on the program's job queue under a layer that
// shows its progress and offers to cancel it, and reports the result in a
// HUD prompt (a cancelled cut needs none). Two options add the telemetry:
// speed, time and position burnt into the picture, and the range's track
// (GPX, CSV) beside the cut, written even when the dialog is closed before
// the cut ends. The control bar creates it for the playing record and shows
// it in its host; nothing else is needed. Main thread only.
class VideoEdit final : public QWidget
{
    Q_OBJECT

public:
    // record: the recording to cut, not owned, must outlive the dialog.
    // queue: runs the cut; without one, confirming does nothing.
    // owner: parent of the loading HUD and the result prompt (when a widget).
    VideoEdit(VideoMessage *record, JobQueue *queue, QObject *owner, QWidget *parent = nullptr);
    ~VideoEdit() override;

    // Opens the dialog for the record: inside the render view when the
    // player is in full screen (embedded), else as a modal window centred
    // over host. Returns the container, which deletes itself once closed.
    static QWidget *openFor(VideoMessage *record,
                            JobQueue *queue,
                            QWidget *renderView,
                            bool embedded,
                            QWidget *host,
                            QWidget *dialogParent);

    CmdModel *cutModel() const { return m_model; }
    bool isBusy() const { return m_jobId != 0; }

signals:
    // true when a cut starts, false when it has ended (whatever the result).
    void isCuting(bool cut);
    // The cut's end, just before isCuting(false).
    void cutFinished(JobQueue::Result result);

public slots:
    void on_cancelButton_clicked();
    void on_sureButton_clicked();
    QString createdResolutionButtonStyleString(bool isSelected);
    void createdCutSizeShowTextForOriginalButton(int second);
    void createdCutSizeShowTextFor720PButton(int second);
    void on_audioButton_clicked();
    void on_videoButton_clicked();
    // Stops the cut under way: ffmpeg is killed and its partial file removed.
    void cancelCut();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    QWidget *buildRangeRow();
    QWidget *buildTrackRow();
    QWidget *buildResolutionRow();
    QWidget *buildTelemetryRow();
    QWidget *buildActionRow();
    QLabel *separator(const QString &name, int height);
    void setupModel();
    void setupConnections();
    void refreshSizes();
    void updateTrackIcons();
    // Hands the job its overlay script; returns the track writer to run
    // once the cut succeeded, when asked for (else an empty step).
    std::function<void()> addTelemetry(CmdModel *job);
    void onResolutionChosen(QAbstractButton *button);
    void onCutProgress(int id, double fraction);
    void onCutFinished(int id, JobQueue::Result result);
    void releaseWindow();

    VideoMessage *m_record;
    QPointer<JobQueue> m_queue;
    QPointer<QObject> m_owner;
    CmdModel *m_model = nullptr;
    double m_rate720 = 0;
    int m_duration = 0;

    QLabel *m_startLabel = nullptr;
    QLabel *m_endLabel = nullptr;
    QWidget *m_progressWidget = nullptr;
    QWidget *m_bar = nullptr;
    RangeHandle *m_left = nullptr;
    RangeHandle *m_right = nullptr;
    QToolButton *m_videoButton = nullptr;
    QToolButton *m_audioButton = nullptr;
    QToolButton *m_overlayButton = nullptr;
    QToolButton *m_trackButton = nullptr;
    QButtonGroup *m_resolutionGroup = nullptr;
    QPushButton *m_buttonOriginal = nullptr;
    QPushButton *m_button720 = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_sureButton = nullptr;

    int m_jobId = 0; // the cut under way on the queue
    QPointer<HudDialog> m_loadingHud;
    QPointer<CutProgressPanel> m_progressPanel;
    QPointer<QWidget> m_blockedWindow;
};
