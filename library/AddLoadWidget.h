#pragma once

#include "controls/PopupPanel.h"
#include <QPointer>

class ImportJob;
class QLabel;
class QProgressBar;
class QPushButton;

// The import panel: shows an ImportJob's progress behind one progress bar and
// one cancel, which it sends to the job. When the job's import ends it emits
// sendLoadingCompleted() exactly once, so the layer hosting it closes.
// Without a job it shows an empty progress. Main thread only.
class AddLoadWidget final : public PopupPanel
{
    Q_OBJECT

public:
    AddLoadWidget(const QString &title, ImportJob *job, QWidget *parent = nullptr);
    ~AddLoadWidget() override;

signals:
    void sendLoadingCompleted();

public slots:
    void createConnectText(int num, int sort);
    void on_cancelButton_clicked();

private:
    void buildForm(const QString &title);
    void completeImport();

    QPointer<ImportJob> m_job;
    bool m_cancelled = false;
    bool m_completed = false;
    QLabel *m_titleLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_connectLable = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
