/*
 * Builds a still-capture job for the given second of a recording. When telemetry is given and the
 * shared overlay setting is 1, it also attaches the script for that second.
 */
#include "edit/StillJob.h"

#include "app/AppManager.h"
#include "app/Settings.h"
#include "edit/CutOverlay.h"
#include "library/CmdModel.h"
#include "library/VideoMessage.h"

namespace StillJob {

std::unique_ptr<CmdModel> make(const QString &inputPath, const VideoMessage *record, int second)
{
    auto job = std::make_unique<CmdModel>(CmdModel::Still);
    job->capturePosition = QString::number(second);
    job->inputPath = inputPath;
    if (record && Settings::cutOverlay().get() == 1) {
        AppManager *app = AppManager::instance();
        // The script spans second to second + 1, so a still at 12 carries the telemetry from 12 to
        // 13.
        const QString script
            = CutOverlay::assScript(*record, second, second + 1, choiceNumber(app->speedUnitType()),
                                    choiceNumber(app->longOrLatType()));
        CutOverlay::attachScript(job.get(), script);
    }
    return job;
}

} // namespace StillJob
