#pragma once

#include "library/ClipFacts.h"

class VideoMessage;

// What the library keeps of a read recording beside its cached record: the
// clock, the trip facts and the count of driving events. Pure functions of
// the record; any thread.
namespace RecordAnalysis {

struct Summary
{
    ClipFacts clip;
    int eventCount = 0; // with the default limits, so the list needs no settings
};

// The trip facts of a record whose clock is set.
ClipFacts clipFacts(const VideoMessage &record);

// Sets the clock of a record read before it existed, then sums it up.
Summary analyse(VideoMessage &record);

} // namespace RecordAnalysis
