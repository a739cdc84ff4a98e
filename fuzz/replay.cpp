// A pointer recording (either version): loaded, then played into a pointer input for up to 60
// frames with the deltas it gives.
#include <fstream>
#include <stdexcept>

#include "FuzzSupport.h"
#include "core/scene/Runtime.h"
#include "core/ui/PointerInput.h"
#include "engine/ui/PointerRecording.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Fuzz::CleanDataDir() + "/fuzz.replay";
  // The stream is a temporary, destroyed at the end of this statement; that flushes and closes the
  // file before LoadRecording opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  PointerRecording::Recording recording;
  try {
    recording = PointerRecording::LoadRecording(path);
  } catch (const std::runtime_error& e) {
    // A refusal has to name the full path it was given, and ends the run here, since there is no
    // recording to play.
    if (std::string(e.what()).find(path) == std::string::npos) Fuzz::Abort(std::string("a replay error names no file: ") + e.what());
    return 0;
  } catch (const std::exception& e) {
    Fuzz::Abort(std::string("an error other than the recording's own escaped: ") + e.what());
  }
  Runtime runtime;
  PointerInput input(runtime);
  PointerRecording::Player player(std::move(recording));
  // A short recording ends the loop early through Finished, a long one is cut at 60 frames.
  for (int frame = 1; frame <= 60 && !player.Finished(); ++frame) {
    const float delta = player.BeginFrame(input, runtime.UnscaledTimeSinceStart(), 1.0f / 60.0f);
    // Written as a negated range so that NaN, which fails both comparisons, aborts too.
    if (!(delta >= 0 && delta <= PointerRecording::kMaxFrameDelta)) Fuzz::Abort("a replay gave a frame delta out of range");
    runtime.Frame(delta);
  }
  return 0;
}
