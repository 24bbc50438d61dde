#pragma once

#include "library/DbModel.h"
#include "library/ImportReport.h"
#include "library/RecordingScan.h"
#include "library/ThreadPtr.h"
#include "library/ThumbnailMaker.h"

#include <QAtomicInt>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <memory>
#include <vector>

class QThread;
class RecordStore;

// Brings files and folders into the library, whoever hands them over (the add
// dialogs, the command line, another start of the program, a drop). Folders
// are searched off the GUI thread, what the store already holds is skipped,
// and the rest is imported in batches of at most BatchSize: thumbnails made on
// a pool of one worker per core, then one row per file with a thumbnail stored
// in one transaction and announced, while the next batch runs. Requests
// arriving while one runs wait their turn. A cancel abandons the files under
// way at once and stores nothing more; rows already stored stay. Every import
// ends with finished() and its report. GUI thread; nothing here waits on the
// workers except the destructor, for the moment a cancelled decode takes.
class ImportJob final : public QObject
{
    Q_OBJECT
public:
    explicit ImportJob(RecordStore *store, QObject *parent = nullptr);
    ~ImportJob() override;

    static constexpr int BatchSize = 300;

    // With play, the report's files to play are the recordings found, even
    // when the library held all of them already.
    void importPaths(const QStringList &paths, bool play);
    // Ends the running import; requests waiting their turn still run.
    void cancel();

    bool isBusy() const { return m_busy; }
    // Files processed and files to import in the running import.
    int doneCount() const { return m_done; }
    int totalCount() const { return int(m_files.size()); }
    // The last finished import's report.
    const ImportReport &lastReport() const { return m_lastReport; }

    // Thumbnails made at the same time; 0 or less: one per core.
    void setWorkerCount(int workers);
    int workerCount() const { return m_pool.maxThreadCount(); }

    // Paths that are not in listed (exact comparison), in the order given.
    static QStringList newPaths(const QStringList &picked, const QList<DbModel> &listed);
    // The library row of one imported path, stamped with the import's time.
    static DbModel rowFor(const QString &path, const QString &importTime);

signals:
    // The search is done and total new files are being imported.
    void importStarted(int total);
    // Not after a cancel.
    void progress(int done, int total);
    // The rows of one batch, as stored; not sent for a batch that stored none.
    void batchStored(const QList<DbModel> &rows);
    void finished(const ImportReport &report);

private:
    struct Request
    {
        QStringList paths;
        bool play = false;
    };
    void startNext();
    void scanFinished();
    void startBatch();
    void fileDone(int index, ThumbnailResult result);
    void completeBatch();
    void finish();
    QString noticeText() const;

    RecordStore *m_store;
    // Every batch of every import: the workers outlive a batch.
    QThreadPool m_pool;
    QList<Request> m_queue;
    Request m_current;
    bool m_busy = false;
    bool m_cancelled = false;
    ThreadPtr<QThread> m_scanThread;
    // Shared with the scan thread, which may outlive this object.
    std::shared_ptr<RecordingScan::Result> m_scan;
    // Read by the workers of the running import.
    std::shared_ptr<QAtomicInt> m_stop;
    QStringList m_files; // the new files, in import order
    QString m_importTime;
    int m_batchStart = 0; // index in m_files of the running batch's first file
    std::vector<ThumbnailResult> m_batchResults;
    int m_batchPending = 0; // files of the running batch not yet reported
    int m_done = 0;
    int m_wanted = 0; // files with a thumbnail that still existed when stored
    ImportReport m_report;
    ImportReport m_lastReport;
};
