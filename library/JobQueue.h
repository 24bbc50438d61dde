#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <deque>
#include <functional>

class CmdModel;
class QTimer;

// Runs the ffmpeg jobs of cuts and stills one after the other, in the order
// queued. Each job is a QProcess driven by its signals: nothing waits on
// ffmpeg but the destructor, and that for a bounded time. A job succeeded
// when ffmpeg ended normally with exit code 0 and left a non-empty file;
// one still running after the time limit is killed and failed. Progress is
// read from ffmpeg's -progress lines on standard output. A cut with a
// caption burnt in is encoded with a fast x264 preset. Lives on the GUI
// thread and emits its signals there; one queue serves the whole program.
class JobQueue final : public QObject
{
    Q_OBJECT

public:
    enum class Result {
        Succeeded,
        Failed,
        Cancelled,
        ProgramNotStarted, // ffmpeg is missing or not executable
    };
    Q_ENUM(Result)

    static constexpr int TimeLimitMs = 600000;
    static constexpr int StopWaitMs = 3000;

    explicit JobQueue(QObject *parent = nullptr);
    // Kills a running job (waiting StopWaitMs at most) and removes its
    // partial output; queued jobs are dropped. Emits nothing.
    ~JobQueue() override;

    // Takes ownership of job and returns its id (above 0). afterSuccess,
    // when given, runs on this thread once ffmpeg succeeded, just before
    // jobFinished. Nothing is emitted for the job before this returns; the
    // job is deleted after its jobFinished, so slots may still read it.
    int enqueue(CmdModel *job, std::function<void()> afterSuccess = {});
    // Drops a queued job at once (jobFinished Cancelled); kills a running
    // one, whose jobFinished comes once ffmpeg has ended and its partial
    // output is removed. Unknown ids are ignored.
    void cancel(int id);
    void cancelAll();
    // A job runs or waits.
    bool isBusy() const;
    void setTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }

    // Output sizes of 2 GiB and more count too.
    static bool isOutputWritten(const QString &path);
    // The prompt for a job that ended with ProgramNotStarted.
    static QString programNotFoundText();

signals:
    // The job's turn came. Every job ends with one jobFinished; a job
    // cancelled while queued gets no jobStarted.
    void jobStarted(int id);
    // Fraction 0 to 1 of the job's length written; cuts only.
    void jobProgress(int id, double fraction);
    void jobFinished(int id, JobQueue::Result result);
    void busyChanged(bool busy);

private:
    struct Job
    {
        int id = 0;
        CmdModel *model = nullptr; // child of the queue
        std::function<void()> afterSuccess;
    };

    void scheduleNext();
    void startNext();
    void readProgress();
    void onProcessError(QProcess::ProcessError error);
    void onProcessFinished(int exitCode, QProcess::ExitStatus status);
    void onTimeLimit();
    void finish(Result result);
    void removePartialOutput();
    void updateBusy();

    std::deque<Job> m_waiting;
    Job m_running; // id 0: none
    QProcess *m_process = nullptr; // the running job's
    QTimer *m_timeLimit = nullptr;
    int m_timeLimitMs = TimeLimitMs;
    double m_lengthSeconds = 0; // of the running job's output; 0: no progress
    double m_lastFraction = -1;
    bool m_cancelled = false;
    bool m_timedOut = false;
    bool m_startPending = false;
    bool m_busy = false; // as last announced by busyChanged
    int m_lastId = 0;
};
