#pragma once

#include <QString>
#include <memory>

class CmdModel;
class VideoMessage;

// The still the control bar saves. GUI-free.
namespace StillJob {

// The job saving the picture at `second` of the recording at inputPath.
// record is the recording's telemetry, or null when there is none: with it,
// and the cut dialog's overlay choice on (it is one setting for both), the
// still carries that second's speed, time and position as a cut does.
std::unique_ptr<CmdModel> make(const QString &inputPath, const VideoMessage *record, int second);

} // namespace StillJob
