#include "library/ImportJob.h"

#include "app/AppManager.h"
#include "app/Helpers.h"
#include "library/CmdModel.h"
#include "library/DbManager.h"
#include "library/RecordStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <algorithm>

ImportJob::ImportJob(RecordStore *store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
    qRegisterMetaType<QList<DbModel>>("QList<DbModel>");
    qRegisterMetaType<ImportReport>("ImportReport");
    setWorkerCount(0);
}

ImportJob::~ImportJob()
{
    // The workers post to this object: none may be left when it goes. A
    // cancelled decode ends at its next read or packet.
    if (m_stop)
        m_stop->storeRelaxed(1);
    m_pool.clear();
    m_pool.waitForDone();
}

void ImportJob::setWorkerCount(int workers)
{
    m_pool.setMaxThreadCount(workers > 0 ? workers : qMax(1, QThread::idealThreadCount()));
}

QStringList ImportJob::newPaths(const QStringList &picked, const QList<DbModel> &listed)
{
    QStringList paths = picked;
    for (const DbModel &entry : listed)
        paths.removeAll(entry.path);
    return paths;
}

DbModel ImportJob::rowFor(const QString &path, const QString &importTime)
{
    DbModel model;
    model.fileName = QFileInfo(path).fileName();
    model.size = fileSizeText(path, 2);
    model.path = path;
    model.time = importTime;
    model.width = QStringLiteral("0");
    model.height = QStringLiteral("0");
    // Whether it is panoramic depends on its telemetry, read on first play.
    model.is3DVideo = false;
    model.thumbnail = CmdModel::thumbnailName(path);
    return model;
}

void ImportJob::importPaths(const QStringList &paths, bool play)
{
    m_queue.append({paths, play});
    if (!m_busy)
        startNext();
}

void ImportJob::cancel()
{
    if (!m_busy || m_cancelled)
        return;
    m_cancelled = true;
    // The workers drop their decodes at the next read or packet and report
    // at once; the import ends when the last of them has.
    if (m_stop)
        m_stop->storeRelaxed(1);
    if (m_scanThread)
        m_scanThread->requestInterruption();
}

void ImportJob::startNext()
{
    if (m_queue.isEmpty())
        return;
    m_busy = true;
    m_cancelled = false;
    m_current = m_queue.takeFirst();
    m_report = ImportReport();
    m_files.clear();
    m_done = 0;
    m_wanted = 0;
    m_stop = std::make_shared<QAtomicInt>(0);
    qDebug() << "import requested:" << m_current.paths.size() << "paths";
    auto result = std::make_shared<RecordingScan::Result>();
    m_scan = result;
    const QStringList paths = m_current.paths;
    m_scanThread.reset(QThread::create([result, paths] {
        *result = RecordingScan::collect(
            paths, [] { return QThread::currentThread()->isInterruptionRequested(); });
    }));
    connect(m_scanThread.get(), &QThread::finished, this, &ImportJob::scanFinished);
    m_scanThread->start();
}

void ImportJob::scanFinished()
{
    for (const auto &problem : qAsConst(m_scan->problems)) {
        const ThumbnailResult why = problem.second == RecordingScan::Problem::Unreadable
            ? ThumbnailResult::Unreadable
            : ThumbnailResult::NotRecording;
        m_report.problems.append({problem.first, ThumbnailMaker::reasonText(why)});
    }
    if (m_cancelled) {
        finish();
        return;
    }
    const QStringList fresh = newPaths(m_scan->recordings, m_store->rows());
    qDebug() << "import found:" << m_scan->recordings.size() << "recordings," << fresh.size()
             << "new";
    if (fresh.isEmpty()) {
        m_report.nothingNew = m_scan->recordings.isEmpty() || !m_current.play;
        finish();
        return;
    }
    m_files = fresh;
    m_report.newCount = int(fresh.size());
    // Read back with the C locale's digits (CustomListItem).
    m_importTime
        = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyyMMddhhmmsszzz"));
    m_batchStart = 0;
    emit importStarted(int(m_files.size()));
    startBatch();
}

void ImportJob::startBatch()
{
    qDebug() << "准备开启获取缩略图线程";
    qDebug() << "MyThread star";
    const QStringList batch = m_files.mid(m_batchStart, BatchSize);
    m_batchResults.assign(size_t(batch.size()), ThumbnailResult::Interrupted);
    m_batchPending = int(batch.size());
    const std::shared_ptr<QAtomicInt> stop = m_stop;
    for (int index = 0; index < batch.size(); ++index) {
        const QString path = batch.at(index);
        m_pool.start([this, stop, path, index] {
            const auto cancelled = [&stop] { return stop->loadRelaxed() != 0; };
            // Files still queued at a cancel are reported without being opened.
            ThumbnailResult result = ThumbnailResult::Interrupted;
            if (!cancelled())
                result = ThumbnailMaker::make(path, cancelled);
            if (ThumbnailMaker::isFailure(result))
                qDebug().noquote()
                    << "no thumbnail for" << path << ":" << ThumbnailMaker::reasonText(result);
            QMetaObject::invokeMethod(
                this, [this, index, result] { fileDone(index, result); }, Qt::QueuedConnection);
        });
    }
}

void ImportJob::fileDone(int index, ThumbnailResult result)
{
    m_batchResults[size_t(index)] = result;
    if (!m_cancelled && result != ThumbnailResult::Interrupted) {
        ++m_done;
        if (ThumbnailMaker::isFailure(result))
            qDebug() << "接收到一个失败的：" + QString::number(m_done) + "  " + "文件名："
                    + m_files.at(m_batchStart + index);
        emit progress(m_done, int(m_files.size()));
    }
    if (--m_batchPending == 0)
        completeBatch();
}

void ImportJob::completeBatch()
{
    qDebug() << "MyThread finish";
    qDebug() << "MyThread sended finish signal";
    // At a cancel the files already finished are stored too: their pictures
    // were made, and the user saw them counted.
    QList<DbModel> rows;
    for (size_t i = 0; i < m_batchResults.size(); ++i) {
        const QString &path = m_files.at(m_batchStart + int(i));
        const ThumbnailResult result = m_batchResults[i];
        if (result == ThumbnailResult::Made || result == ThumbnailResult::Reused)
            rows.append(rowFor(path, m_importTime));
        else if (ThumbnailMaker::isFailure(result))
            m_report.problems.append({path, ThumbnailMaker::reasonText(result)});
    }
    qDebug() << "本次新获取缩略图文件数量:" << rows.size();
    AppManager::instance()->logThreadInfo(3, QStringLiteral("缩略图线程任务完成信息检测线程情况"));

    for (const DbModel &row : qAsConst(rows))
        m_wanted += fileExists(row.path);
    // One transaction: a crash stores all of the batch or none of it.
    QList<DbModel> stored;
    m_report.storedCount += m_store->addRows(rows, &stored);
    if (!stored.isEmpty())
        emit batchStored(stored);

    m_batchStart += BatchSize;
    if (!m_cancelled && m_batchStart < m_files.size()) {
        startBatch();
        return;
    }
    finish();
}

QString ImportJob::noticeText() const
{
    // A store that cannot be written loses the files whose thumbnails failed
    // for the same reason: the whole import is reported, not only the rows.
    const int total = int(m_files.size());
    const int stored = m_report.storedCount;
    const bool cannotSave = m_store->database()->openState() == DbManager::OpenState::CannotSave;
    if (stored >= m_wanted && !(cannotSave && total > stored))
        return QString();
    qWarning().noquote() << "import failed:" << total - stored << "of" << total
                         << "files not stored";
    // The catalogues hold the notice under the import panel that showed it first.
    return QCoreApplication::translate(
               "AddLoadWidget", "The library cannot be saved: %1 of %2 files were not added.")
        .arg(total - stored)
        .arg(total);
}

void ImportJob::finish()
{
    m_report.cancelled = m_cancelled;
    if (!m_files.isEmpty())
        m_report.notice = noticeText();
    if (m_current.play) {
        m_report.toPlay = m_scan->recordings;
    } else {
        // Without a file to play, the new row the list shows first plays.
        m_report.toPlay = m_files;
        std::sort(m_report.toPlay.begin(), m_report.toPlay.end(),
                  [](const QString &a, const QString &b) {
                      return QFileInfo(a).fileName() < QFileInfo(b).fileName();
                  });
    }
    if (!m_report.problems.isEmpty())
        qWarning().noquote() << "not imported:"
                             << m_report.problemLines().join(QStringLiteral("; "));
    m_lastReport = m_report;
    emit finished(m_lastReport);
    m_busy = false;
    if (!m_queue.isEmpty())
        startNext();
}
