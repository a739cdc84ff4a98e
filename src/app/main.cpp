#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/scene/Runtime.h"
#include "core/services/Log.h"

int main(int argc, char** argv) {
  int frames = 600;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
  }
  Runtime runtime;
  Log::Write("Carom Keep: headless runtime, " + std::to_string(frames) + " frames");
  runtime.RunFrames(frames, 1.0f / 60.0f);
  Log::Write("Ran " + std::to_string(runtime.FrameCount()) + " frames, " +
             std::to_string(runtime.PhysicsStepCount()) + " physics steps");
  return 0;
}
