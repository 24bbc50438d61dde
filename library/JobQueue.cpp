#include "library/JobQueue.h"

#include "app/Settings.h"
#include "library/CmdModel.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <vector>

namespace {
// A -progress block is a handful of short lines; anything longer without a
// line end is not ffmpeg's and is dropped rather than kept.
constexpr qint64 LongestLine = 4096;

// A cut with the telemetry burnt in is encoded again. x264's default preset
// makes that slower than real time on noisy 1080p footage; "veryfast" needs
// 30 to 55 % less processor time and, at the rate the size estimate assumes
// (-b:v), keeps the caption within a fraction of a decibel of the default:
// the text is large and outlined. A CRF would make the size stray from the
// estimate the dialog showed.
QStringList encoderOptions(const CmdModel &model)
{
    if (model.cmdType != CmdModel::Cut || !model.hasVideo || model.subtitlePath.isEmpty())
        return {};
    return {QStringLiteral("-preset"), QStringLiteral("veryfast")};
}
} // namespace

JobQueue::JobQueue(QObject *parent)
    : QObject(parent)
    , m_timeLimit(new QTimer(this))
{
    // For queued connections and signal spies.
    qRegisterMetaType<JobQueue::Result>();
    m_timeLimit->setSingleShot(true);
    connect(m_timeLimit, &QTimer::timeout, this, &JobQueue::onTimeLimit);
}

JobQueue::~JobQueue()
{
    if (!m_process)
        return;
    disconnect(m_process, nullptr, this, nullptr);
    if (m_process->state() != QProcess::NotRunning) {
        qDebug() << "ffmpeg stopped: the job was let go";
        m_process->kill();
        m_process->waitForFinished(StopWaitMs);
    }
    removePartialOutput();
}

bool JobQueue::isOutputWritten(const QString &path)
{
    return QFileInfo(path).size() > 0;
}

QString JobQueue::programNotFoundText()
{
    //: cut or still failed: the ffmpeg program could not be started
    return tr("ffmpeg_not_found");
}

int JobQueue::enqueue(CmdModel *job, std::function<void()> afterSuccess)
{
    job->setParent(this);
    const int id = ++m_lastId;
    m_waiting.push_back({id, job, std::move(afterSuccess)});
    updateBusy();
    scheduleNext();
    return id;
}

void JobQueue::cancel(int id)
{
    if (id == m_running.id && m_process) {
        if (!m_cancelled) {
            qDebug() << "ffmpeg stopped: the job was let go";
            m_cancelled = true;
            m_process->kill();
        }
        return;
    }
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if (it->id != id)
            continue;
        CmdModel *model = it->model;
        m_waiting.erase(it);
        emit jobFinished(id, Result::Cancelled);
        model->deleteLater();
        updateBusy();
        return;
    }
}

void JobQueue::cancelAll()
{
    std::vector<int> ids;
    for (const Job &job : m_waiting)
        ids.push_back(job.id);
    for (int id : ids)
        cancel(id);
    if (m_running.id)
        cancel(m_running.id);
}

bool JobQueue::isBusy() const
{
    return m_running.id != 0 || !m_waiting.empty();
}

void JobQueue::updateBusy()
{
    if (m_busy == isBusy())
        return;
    m_busy = isBusy();
    emit busyChanged(m_busy);
}

void JobQueue::scheduleNext()
{
    // Never from inside enqueue or a finished job's signal: callers get the
    // id before the job's first signal, and slots run before the next job.
    if (m_startPending || m_running.id || m_waiting.empty())
        return;
    m_startPending = true;
    QMetaObject::invokeMethod(this, &JobQueue::startNext, Qt::QueuedConnection);
}

void JobQueue::startNext()
{
    m_startPending = false;
    if (m_running.id || m_waiting.empty())
        return;
    m_running = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_cancelled = false;
    m_timedOut = false;
    m_lastFraction = -1;
    CmdModel *model = m_running.model;
    m_lengthSeconds
        = model->cmdType == CmdModel::Cut ? double(model->endSecond - model->startSecond) : 0.0;
    emit jobStarted(m_running.id);

    const QString command = model->createCmdString();
    qDebug().noquote() << "cut for video save path:" << command << ":::::::" << model->inputPath;
    // Without a save folder the target would land in the file system's root.
    if (Settings::saveFolder().get().isEmpty()) {
        qDebug() << "saveFilePath is not set";
        finish(Result::Failed);
        return;
    }

    m_process = new QProcess(this);
    // ffmpeg's chatter goes nowhere; its progress lines are read as they come.
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process, &QProcess::readyReadStandardOutput, this, &JobQueue::readProgress);
    connect(m_process, &QProcess::errorOccurred, this, &JobQueue::onProcessError);
    connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &JobQueue::onProcessFinished);
    QStringList arguments = QStringList {QStringLiteral("-progress"), QStringLiteral("pipe:1"),
                                         QStringLiteral("-nostats")}
        + model->arguments();
    // Output options go before the output, the command's last argument.
    const QStringList encoder = encoderOptions(*model);
    if (!encoder.isEmpty()) {
        qDebug().noquote() << "encoder options:" << encoder.join(QLatin1Char(' '));
        const QString output = arguments.takeLast();
        arguments << encoder << output;
    }
    m_timeLimit->start(m_timeLimitMs);
    m_process->start(model->program(), arguments, QIODevice::ReadOnly);
}

void JobQueue::readProgress()
{
    while (m_process->canReadLine()) {
        const QByteArray line = m_process->readLine().trimmed();
        const int equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 1);
        double fraction = -1;
        // out_time_ms is in microseconds too, despite its name.
        if (key == "out_time_us" || key == "out_time_ms") {
            bool ok = false;
            const qint64 microseconds = value.toLongLong(&ok);
            if (ok && m_lengthSeconds > 0)
                fraction = qBound(0.0, microseconds / 1e6 / m_lengthSeconds, 1.0);
        } else if (key == "progress" && value == "end" && m_lengthSeconds > 0) {
            fraction = 1.0;
        }
        if (fraction >= 0 && fraction != m_lastFraction) {
            m_lastFraction = fraction;
            emit jobProgress(m_running.id, fraction);
        }
    }
    if (m_process->bytesAvailable() > LongestLine)
        m_process->readAll();
}

void JobQueue::onProcessError(QProcess::ProcessError error)
{
    // Other errors are followed by finished.
    if (error != QProcess::FailedToStart)
        return;
    qDebug() << "ffmpeg did not start:" << m_process->errorString();
    finish(m_cancelled ? Result::Cancelled : Result::ProgramNotStarted);
}

void JobQueue::onTimeLimit()
{
    if (!m_process || m_cancelled)
        return;
    qDebug() << "ffmpeg timed out";
    m_timedOut = true;
    m_process->kill();
}

void JobQueue::onProcessFinished(int exitCode, QProcess::ExitStatus status)
{
    readProgress();
    if (status != QProcess::NormalExit)
        qDebug() << "进程异常结束的处理：" << status;
    Result result = Result::Failed;
    if (m_cancelled || m_timedOut) {
        // Whatever part of the file was written is of no use.
        removePartialOutput();
        result = m_cancelled ? Result::Cancelled : Result::Failed;
    } else if (status != QProcess::NormalExit || exitCode != 0) {
        qDebug() << "ffmpeg failed, exit code" << exitCode;
    } else if (isOutputWritten(m_running.model->outputPath)) {
        result = Result::Succeeded;
    }
    finish(result);
}

void JobQueue::removePartialOutput()
{
    const QString output = m_running.model ? m_running.model->outputPath : QString();
    if (!output.isEmpty() && QFile::exists(output))
        QFile::remove(output);
}

void JobQueue::finish(Result result)
{
    m_timeLimit->stop();
    if (m_process) {
        disconnect(m_process, nullptr, this, nullptr);
        m_process->deleteLater(); // this may run inside one of its signals
        m_process = nullptr;
    }
    const Job job = std::move(m_running);
    m_running = Job();
    if (result == Result::Succeeded && job.afterSuccess)
        job.afterSuccess();
    emit jobFinished(job.id, result);
    job.model->deleteLater();
    scheduleNext();
    updateBusy();
}
