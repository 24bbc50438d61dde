#pragma once

#include "controls/PopupPanel.h"

class QProgressBar;
class QPushButton;

// What a running cut shows over the window: the dialog's title, how much of
// the cut is written and a cancel. It only shows and asks: the cut dialog
// feeds it the job queue's progress and turns its cancel into the queue's.
// Hosted by a HudDialog, which closes once it reports the cut ended. Main
// thread only.
class CutProgressPanel final : public PopupPanel
{
    Q_OBJECT

public:
    explicit CutProgressPanel(const QString &title, QWidget *parent = nullptr);

signals:
    // The user asked to stop the cut; asked once.
    void cancelRequested();
    // The cut ended, whatever its result; the hosting layer closes.
    void sendLoadingCompleted();

public slots:
    // fraction of the cut written, 0 to 1.
    void setFraction(double fraction);
    void finish();

private:
    void on_cancelButton_clicked();

    QProgressBar *m_progressBar = nullptr;
    QPushButton *m_cancelButton = nullptr;
    bool m_finished = false;
};
