/*
 * Sends every Qt log message, stamped with the local time, to a UTF-8 log file opened for
 * appending, as well as to stderr. The constructor names and opens the one shared file and
 * installs the handler only when the file opens; the destructor flushes and closes it. Every use
 * of the file and its stream takes one mutex, so any thread may log.
 */
#include "app/LogToFile.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QLocale>
#include <QMutex>
#include <QTextStream>

namespace {
// The log file, its stream and the lock are shared by every thread that logs.
struct LogSink
{
    QFile file;
    QTextStream stream {&file};
    QMutex mutex;
};

LogSink &sink()
{
    // Built on first use; a function-local static is initialised once even when threads race.
    static LogSink instance;
    return instance;
}

void messageHandler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.isEmpty())
        return;
    const QString stamp
        = QLocale::c().toString(QDateTime::currentDateTime(), "yyyy-MM-dd hh:mm:ss.zzz");
    // Inside the installed handler qDebug() prints straight to stderr.
    qDebug().noquote() << stamp + ":" + message;

    LogSink &log = sink();
    QMutexLocker locker(&log.mutex);
    // After a failed open or write the message still reached stderr above; only the file copy is
    // dropped.
    if (!log.file.isOpen() || log.stream.status() != QTextStream::Ok) {
        qDebug() << "QTextStream状态错误";
        return;
    }
    log.stream << QString("%1 : %2").arg(stamp, message) << Qt::endl;
}
} // namespace

LogToFile::LogToFile(const QString &path)
{
    LogSink &log = sink();
    {
        QMutexLocker locker(&log.mutex);
        log.file.setFileName(path);
        log.stream.setCodec("UTF-8");
        if (log.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            // Clears an error a stream may hold from an earlier file.
            log.stream.resetStatus();
            // The handler takes this same mutex, so it is released before any message can reach
            // the handler.
            locker.unlock();
            qInstallMessageHandler(messageHandler);
            return;
        }
    }
    qDebug() << "日志文件打开失败";
}

LogToFile::~LogToFile()
{
    // Logged before the lock is taken: the handler is still installed and needs the mutex, and the
    // file is still open, so this line reaches the file too.
    qDebug() << "LogToFile is close LogToFile destroy";
    LogSink &log = sink();
    QMutexLocker locker(&log.mutex);
    if (log.file.isOpen()) {
        log.stream.flush();
        log.file.close();
    }
}

bool LogToFile::isOpen() const
{
    LogSink &log = sink();
    QMutexLocker locker(&log.mutex);
    return log.file.isOpen();
}
