#pragma once
#include <string>

#include "app/Options.h"
#include "engine/ui/PointerRecording.h"

// Where a recorded run starts: the progress in the data directory and the --level it ran with.
// A recording notes both; its replay starts from the same, or does not start.

// What a recording made now notes: the data directory's progress (WireServices has set it) and
// the options' --level.
PointerRecording::Start RecordingStart(const Options& options);

// Before a replay's first frame. A fresh data directory (no progress in it) gets the recorded
// progress; one holding the same progress plays on; one holding other progress, or options that
// ask for another level, are refused with a std::runtime_error naming the recording, what differs
// and what to do. The recorded --level becomes the options' own. An older recording that notes
// no start replays on the directory as it is, saying so in the log.
void PrepareReplayStart(const PointerRecording::Recording& recording, const std::string& file, Options& options);
