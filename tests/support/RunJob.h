#pragma once

#include "library/CmdModel.h"
#include "library/JobQueue.h"

#include <QElapsedTimer>
#include <QTest>
#include <optional>

// Runs a copy of model on a job queue of its own, as the player runs its
// cuts and stills, and waits for its end: nothing when it never ended within
// boundMs. model's outputPath is then the file the copy wrote.
inline std::optional<JobQueue::Result> runJob(CmdModel &model, int boundMs = 120000)
{
    JobQueue queue;
    std::optional<JobQueue::Result> result;
    const int id = queue.enqueue(model.clone());
    QObject::connect(&queue, &JobQueue::jobFinished, &queue, [&](int finished, JobQueue::Result r) {
        if (finished == id)
            result = r;
    });
    QElapsedTimer clock;
    clock.start();
    while (!result && clock.elapsed() < boundMs)
        QTest::qWait(20);
    model.getSavePath();
    return result;
}
