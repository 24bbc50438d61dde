#include "library/ThreadPtr.h"

#include <QDebug>
#include <QThread>

namespace {
// A thread that would not stop in time deletes itself once it ends.
void letThreadFinish(QThread *thread)
{
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // It may have ended before the connection was made; a second request is harmless.
    if (thread->isFinished())
        thread->deleteLater();
}
} // namespace

void ThreadDeleter::operator()(QThread *thread) const
{
    if (!thread)
        return;
    thread->requestInterruption();
    thread->quit();
    if (thread->wait(StopWaitMs)) {
        delete thread;
        return;
    }
    qDebug() << "worker thread still running after" << StopWaitMs << "ms; it goes when it ends";
    letThreadFinish(thread);
}
