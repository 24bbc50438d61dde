#pragma once

#include <QObject>
#include <QPointer>

class AddLoadWidget;
class HudDialog;
class ImportJob;
struct ImportReport;
class QWidget;

// Shows an import job's work to the user: while it imports, the import panel
// in a layer over the host; at the end the notice when the library could not
// be written ("importNotice") and the report of the files that were not added
// ("importReport"). Only shows: the job does the work. GUI thread.
class ImportPresenter final : public QObject
{
    Q_OBJECT
public:
    ImportPresenter(ImportJob *job, QWidget *host, QObject *parent = nullptr);
    ~ImportPresenter() override;

    // The running import's panel, null between imports.
    AddLoadWidget *panel() const;

private:
    void showPanel();
    void showEnd(const ImportReport &report);
    void showReport(const ImportReport &report);

    ImportJob *m_job;
    QPointer<QWidget> m_host;
    QPointer<HudDialog> m_layer;
    QPointer<AddLoadWidget> m_panel;
};
