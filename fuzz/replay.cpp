// A pointer recording: loaded, then played into a pointer input over its first second.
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
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::vector<PointerSample> samples;
  try {
    samples = PointerRecording::Load(path);
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).find(path) == std::string::npos) Fuzz::Abort(std::string("a replay error names no file: ") + e.what());
    return 0;
  } catch (const std::exception& e) {
    Fuzz::Abort(std::string("an error other than the recording's own escaped: ") + e.what());
  }
  Runtime runtime;
  PointerInput input(runtime);
  PointerRecording::Player player(std::move(samples));
  for (int frame = 1; frame <= 60 && !player.Finished(); ++frame) {
    player.Feed(input, frame / 60.0f);
    runtime.Frame(1.0f / 60.0f);
  }
  return 0;
}
