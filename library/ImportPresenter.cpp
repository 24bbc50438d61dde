#include "library/ImportPresenter.h"

#include "controls/HudDialog.h"
#include "controls/HudView.h"
#include "controls/PromptBox.h"
#include "library/AddLoadWidget.h"
#include "library/ImportJob.h"

#include <QCoreApplication>

ImportPresenter::ImportPresenter(ImportJob *job, QWidget *host, QObject *parent)
    : QObject(parent)
    , m_job(job)
    , m_host(host)
{
    connect(job, &ImportJob::importStarted, this, &ImportPresenter::showPanel);
    connect(job, &ImportJob::finished, this, &ImportPresenter::showEnd);
}

ImportPresenter::~ImportPresenter() = default;

AddLoadWidget *ImportPresenter::panel() const
{
    return m_panel;
}

void ImportPresenter::showPanel()
{
    auto *panel = new AddLoadWidget(
        QCoreApplication::translate("FilesListView", "Video is loading", "视频加载中"), m_job);
    m_panel = panel;
    m_layer = new HudDialog(panel, m_host);
    m_layer->show();
}

void ImportPresenter::showEnd(const ImportReport &report)
{
    if (report.nothingNew) {
        // Everything handed over was in the library already.
        auto *known = new HudView(
            0, QCoreApplication::translate("FilesListView", "selectFiles_Added"), false, 0);
        known->show();
    }
    if (!report.notice.isEmpty()) {
        // Shown over the main window, which outlives the layer.
        auto *notice = new HudView(0, report.notice, false, 0);
        notice->setObjectName(QStringLiteral("importNotice"));
        notice->show();
    }
    // The layer goes before the report: the report covers the window, not the layer.
    if (m_layer)
        m_layer->finishLoading();
    m_panel = nullptr;
    if (!report.problems.isEmpty())
        showReport(report);
}

void ImportPresenter::showReport(const ImportReport &report)
{
    // The catalogues hold the heading under the class that showed it first.
    auto *box = new PromptBox(
        QCoreApplication::translate("ImportFlow", "Files that could not be added: %1")
            .arg(report.problems.size()),
        1, m_host, report.problemLines());
    box->setObjectName(QStringLiteral("importReport"));
    box->show();
}
