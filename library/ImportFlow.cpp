/*
 * Imports files and folders in queued requests, one at a time. Each request's paths are searched
 * on a separate thread, recordings the library already lists are dropped, and the new ones go to a
 * loading panel in a dialog over the host, which stores them. Problems from the search and from
 * the panel feed one report at the end, and importFinished names what should play before the next
 * waiting request starts.
 */
#include "library/ImportFlow.h"

#include "controls/HudDialog.h"
#include "controls/PromptBox.h"
#include "library/AddLoadWidget.h"
#include "library/DbManager.h"
#include "library/DbModel.h"
#include "library/ThumbnailMaker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

ImportFlow::ImportFlow(QObject *parent)
    : QObject(parent)
{
}

ImportFlow::~ImportFlow() = default;

void ImportFlow::importPaths(const QStringList &paths, bool play)
{
    // A request arriving while another runs only waits in the queue; finish starts it later.
    m_queue.append({paths, play});
    if (!m_busy)
        startNext();
}

void ImportFlow::startNext()
{
    if (m_queue.isEmpty())
        return;
    m_busy = true;
    m_current = m_queue.takeFirst();
    m_problems.clear();
    qDebug() << "import requested:" << m_current.paths.size() << "paths";
    auto result = std::make_shared<RecordingScan::Result>();
    m_scan = result;
    // The thread gets its own copy of the paths and the shared result, so it never reads this
    // object's members.
    const QStringList paths = m_current.paths;
    m_scanThread.reset(QThread::create([result, paths] {
        *result = RecordingScan::collect(
            paths, [] { return QThread::currentThread()->isInterruptionRequested(); });
    }));
    // The thread emits finished from itself, so scanFinished runs queued on this object's thread
    // after collect has written the result.
    connect(m_scanThread.get(), &QThread::finished, this, &ImportFlow::scanFinished);
    m_scanThread->start();
}

void ImportFlow::scanFinished()
{
    for (const auto &problem : qAsConst(m_scan->problems)) {
        // Any search problem other than Unreadable is reported as not a recording.
        const ThumbnailResult why = problem.second == RecordingScan::Problem::Unreadable
            ? ThumbnailResult::Unreadable
            : ThumbnailResult::NotRecording;
        m_problems.append({problem.first, ThumbnailMaker::reasonText(why)});
    }
    // The store calls back at once, before it frees the models.
    QStringList fresh;
    DbManager::instance()->selectDbModels(DbTableKind::LoadFiles, 0, {}, {"time"},
                                          [this, &fresh](QList<DbModel *> listed, bool) {
                                              // fresh holds every recording found minus each path
                                              // the library lists, compared exactly.
                                              fresh = m_scan->recordings;
                                              for (const DbModel *entry : listed)
                                                  fresh.removeAll(entry->path);
                                          });
    // Without a file to play, the new row the list shows first plays, as
    // after every import.
    m_fresh = fresh;
    // Ordered by file name alone, so ".../z/a.mp4" comes before ".../a/b.mp4".
    std::sort(m_fresh.begin(), m_fresh.end(), [](const QString &a, const QString &b) {
        return QFileInfo(a).fileName() < QFileInfo(b).fileName();
    });
    qDebug() << "import found:" << m_scan->recordings.size() << "recordings," << fresh.size()
             << "new";
    if (fresh.isEmpty()) {
        // With play set and recordings found, those recordings play even when none is new, so
        // nothingNew is not sent.
        if (m_scan->recordings.isEmpty() || !m_current.play)
            emit nothingNew();
        finish();
        return;
    }
    auto *panel = new AddLoadWidget(
        QCoreApplication::translate("FilesListView", "Video is loading", "视频加载中"), fresh);
    m_panel = panel;
    connect(panel, &AddLoadWidget::batchStored, this, &ImportFlow::rowsStored);
    auto *dialog = new HudDialog(panel, m_host);
    connect(dialog, &HudDialog::sendLoadingFinished, this, &ImportFlow::panelFinished);
    dialog->show();
}

void ImportFlow::panelFinished()
{
    if (m_panel) {
        // Failures the panel met while storing join the search's problems, so one report covers
        // both.
        for (const auto &failure : m_panel->failures())
            m_problems.append({failure.first, ThumbnailMaker::reasonText(failure.second)});
    }
    finish();
}

void ImportFlow::finish()
{
    if (!m_problems.isEmpty())
        showReport();
    // With play, every recording found is handed on; otherwise only the new ones, in file-name
    // order.
    emit importFinished(m_current.play ? m_scan->recordings : m_fresh);
    m_fresh.clear();
    m_panel = nullptr;
    m_busy = false;
    if (!m_queue.isEmpty())
        startNext();
}

void ImportFlow::showReport()
{
    QStringList lines;
    for (const auto &problem : qAsConst(m_problems))
        lines.append(
            QStringLiteral("%1 — %2").arg(QDir::toNativeSeparators(problem.first), problem.second));
    qWarning().noquote() << "not imported:" << lines.join(QStringLiteral("; "));
    auto *report = new PromptBox(tr("Files that could not be added: %1").arg(m_problems.size()), 1,
                                 m_host, lines);
    report->setObjectName(QStringLiteral("importReport"));
    report->show();
}
