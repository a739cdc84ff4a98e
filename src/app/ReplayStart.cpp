/*
 * Ties a replay to the state its recording began from. RecordingStart takes the snapshot, and
 * PrepareReplayStart holds it against the options and the data directory. The level and the
 * snapshot itself are checked before anything is written to the directory.
 */
#include "app/ReplayStart.h"

#include <stdexcept>

#include "core/services/Log.h"
#include "core/services/Storage.h"
#include "save/StartingProgress.h"

PointerRecording::Start RecordingStart(const Options& options) {
  PointerRecording::Start start;
  start.Level = options.level;
  start.Saves = StartingProgress::Capture();
  return start;
}

void PrepareReplayStart(const PointerRecording::Recording& recording, const std::string& file, Options& options) {
  if (!recording.StartedFrom) {
    Log::Write("The recording " + file + " notes no starting progress: it replays on this data directory's progress");
    return;
  }
  const PointerRecording::Start& start = *recording.StartedFrom;
  const auto levelText = [](const std::optional<int>& level) {
    return level ? "with --level " + std::to_string(*level) : std::string("without --level");
  };
  // Only an explicit level can clash: for a recording of level 3, --level 4 is refused, while no
  // --level takes 3. A recording made without a level refuses any.
  if (options.level && options.level != start.Level)
    throw std::runtime_error("the recording " + file + " was made " + levelText(start.Level) +
                             "; it cannot replay " + levelText(options.level));
  options.level = start.Level;
  // Must come before Restore, so that damaged saves never reach the directory.
  if (std::string problem = StartingProgress::Problem(start.Saves); !problem.empty())
    throw std::runtime_error("the recording " + file + " has a damaged starting progress: " + problem);
  if (StartingProgress::IsFresh()) {
    if (start.Saves.empty()) return;
    StartingProgress::Restore(start.Saves);
    std::string names;
    for (const auto& [name, text] : start.Saves) names += (names.empty() ? "" : ", ") + name;
    Log::Write("Replay: the data directory starts from the recorded progress (" + names + ")");
    return;
  }
  // No difference means the directory already matches, and it is left untouched.
  if (std::string difference = StartingProgress::Difference(start.Saves); !difference.empty())
    throw std::runtime_error("the recording " + file + " started from other progress than the data directory " +
                             Storage::DataDirectory() + " holds (" + difference +
                             "); replay it with a fresh --data-dir, where it starts from the recorded progress");
}
