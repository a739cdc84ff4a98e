#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <functional>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/Options.h"
#include "app/SceneStart.h"
#include "app/Wiring.h"
#include "core/render/Picture.h"
#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "core/ui/PointerInput.h"
#include "core/ui/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/PointerRecording.h"
#include "scenes/AssetLibrary.h"
#include "engine/window/Window.h"

namespace {
constexpr float kFixedDelta = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

// Frames to run when the command line bounds the run; -1 = until the window closes.
int FrameBudget(const Options& o, const PointerRecording::Player* player) {
  if (o.frames) return *o.frames;
  if (o.seconds) return static_cast<int>(*o.seconds / kFixedDelta + 0.5f);
  if (player) return static_cast<int>((player->LastTime() + 1.0f) / kFixedDelta) + 1;
  if (o.headless) return 600;
  if (!o.screenshot.empty()) return 1;
  return -1;
}

int Run(const Options& o, Clock::time_point started) {
  if (!o.assetsDir.empty()) Picture::SetDirectory(o.assetsDir + "/pictures");
  Runtime runtime;
  PointerInput input(runtime);
  WireServices(o);

  std::unique_ptr<PointerRecording::Player> player;
  if (!o.replay.empty()) player = std::make_unique<PointerRecording::Player>(PointerRecording::Load(o.replay));
  std::unique_ptr<PointerRecording::Recorder> recorder;
  if (!o.record.empty()) recorder = std::make_unique<PointerRecording::Recorder>(input, o.record);
  const int budget = FrameBudget(o, player.get());

  if (o.headless) {
    Screen::SetSize(o.width, o.height);
    NullRenderer renderer(runtime);
    auto library = StartScenes(runtime, o);
    StartAutoplay(runtime, o);
    Log::Write("Headless run: " + std::to_string(budget) + " frames");
    for (int f = 0; f < budget && !runtime.QuitRequested(); ++f) {
      if (player) player->Feed(input, runtime.UnscaledTimeSinceStart() + kFixedDelta);
      runtime.Frame(kFixedDelta);
    }
    Log::Write("Ran " + std::to_string(runtime.FrameCount()) + " frames");
    UnwireServices();
    return 0;
  }

  const bool offscreen = !o.screenshot.empty();
  if (offscreen && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Window::Def def;
  def.width = o.width;
  def.height = o.height;
  def.hidden = offscreen;
  def.vsync = !offscreen;
  Window window(def);
  GlRenderer renderer(runtime);
  auto library = StartScenes(runtime, o);
  StartAutoplay(runtime, o);

  // Fixed steps when the run must be reproducible or bounded; the real clock otherwise.
  const bool fixed = player || offscreen || budget >= 0;
  Clock::time_point last = Clock::now();
#ifdef __EMSCRIPTEN__
  struct Loop { std::function<void()> step; };
  auto* loop = new Loop{[&, f = 0]() mutable {
    window.PumpEvents(runtime, player ? nullptr : &input);
    float dt = kFixedDelta;
    if (!fixed) {
      Clock::time_point now = Clock::now();
      dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
      last = now;
    }
    if (player) player->Feed(input, runtime.UnscaledTimeSinceStart() + dt);
    runtime.Frame(dt);
    if (f++ == 0) Log::Write("First frame drawn");
  }};
  emscripten_set_main_loop_arg([](void* l) { static_cast<Loop*>(l)->step(); }, loop, 0, false);
  emscripten_exit_with_live_runtime();
#endif
  for (int f = 0; (budget < 0 || f < budget) && window.IsOpen() && !runtime.QuitRequested(); ++f) {
    window.PumpEvents(runtime, player ? nullptr : &input);
    float dt = kFixedDelta;
    if (!fixed) {
      Clock::time_point now = Clock::now();
      dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
      last = now;
    }
    if (player) player->Feed(input, runtime.UnscaledTimeSinceStart() + dt);
    runtime.Frame(dt);
    if (f == 0) {
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
      char buf[64];
      std::snprintf(buf, sizeof buf, "First frame drawn after %.0f ms", ms);
      Log::Write(buf);
    }
    const bool lastFrame = budget >= 0 && f + 1 == budget;
    if (lastFrame && offscreen) {
      renderer.WritePng(o.screenshot);
      Log::Write("Screenshot written to " + o.screenshot);
    }
    window.Swap();
  }
  UnwireServices();
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point started = Clock::now();
  Options options;
  try {
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "carom-keep: %s\n", e.what());
    return 2;
  }
  if (options.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (options.headless && !options.screenshot.empty()) {
    std::fprintf(stderr, "carom-keep: option --screenshot needs rendering; it cannot be used with --headless\n");
    return 2;
  }
  try {
    return Run(options, started);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "carom-keep: %s\n", e.what());
    return 1;
  }
}
