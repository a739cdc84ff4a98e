#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AssetsDir.h"
#include "app/ErrorScreen.h"
#include "app/Options.h"
#include "app/SceneStart.h"
#include "app/WindowPacing.h"
#include "app/Wiring.h"
#include "core/audio/Audio.h"
#include "core/render/Picture.h"
#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "core/ui/PointerInput.h"
#include "core/ui/Screen.h"
#include "engine/audio/AudioFrames.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/PointerRecording.h"
#include "scenes/AssetLibrary.h"
#include "engine/window/Window.h"
#include "save/SaveNotice.h"

namespace {
constexpr float kFixedDelta = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

// Frames to run when the command line bounds the run; -1 = until the window closes.
int64_t FrameBudget(const Options& o, const PointerRecording::Player* player) {
  if (o.frames) return *o.frames;
  if (o.seconds) return static_cast<int64_t>(static_cast<double>(*o.seconds) / kFixedDelta + 0.5);
  if (player) return player->FrameCount(kFixedDelta);
  if (o.headless) return 600;
  if (!o.screenshot.empty()) return 1;
  return -1;
}

// Shows broken data on the error screen until the player quits (or, offscreen, for one frame
// written to the screenshot); the program then exits non-zero.
int ShowBrokenData(Runtime& runtime, Window& window, PointerInput& input, GlRenderer& renderer, const Options& o,
                   const std::string& message) {
  ReportBrokenData(message);
  BuildErrorScreen(runtime, message);
  const bool offscreen = !o.screenshot.empty();
  while (window.IsOpen() && !runtime.QuitRequested()) {
    window.PumpEvents(runtime, &input);
    runtime.Frame(kFixedDelta);
    if (offscreen) {
      runtime.Frame(kFixedDelta);  // the broken scene's objects are gone from this frame on
      renderer.WritePng(o.screenshot);
      Log::Write("Screenshot written to " + o.screenshot);
      break;
    }
    window.Swap();
  }
  return kBrokenDataExit;
}

int Run(Options o, const std::string& executable, Clock::time_point started) {
  o.assetsDir = FindAssetsDirectory(o, executable);
  Picture::SetDirectory(o.assetsDir + "/pictures");
  Audio::SetDirectory(o.assetsDir + "/sounds");
  Runtime runtime;
  PointerInput input(runtime);
  AudioFrames audioFrames(runtime);
  runtime.AddSystem(&audioFrames);

  std::unique_ptr<PointerRecording::Player> player;
  if (!o.replay.empty()) {
    player = std::make_unique<PointerRecording::Player>(PointerRecording::LoadRecording(o.replay));
    if (!o.seed && player->Data().Seed) o.seed = *player->Data().Seed;
  }
  // A recording notes the seed it ran with, so its replay draws the same enemies.
  if (!o.record.empty() && !o.seed) o.seed = std::random_device{}();
  WireServices(o);
  // The devices go on every way out, a frame loop that throws included.
  struct Unwire {
    ~Unwire() { UnwireServices(); }
  } unwire;
  std::unique_ptr<PointerRecording::Recorder> recorder;
  if (!o.record.empty())
    recorder = std::make_unique<PointerRecording::Recorder>(input, o.record, static_cast<uint32_t>(*o.seed));
  const int64_t budget = FrameBudget(o, player.get());

  if (o.headless) {
    Screen::SetWindowSize(o.width, o.height);
    NullRenderer renderer(runtime);
    auto library = StartScenes(runtime, o);
    SaveNotice::Create(runtime);
    StartAutoplay(runtime, o);
    Log::Write("Headless run: " + std::to_string(budget) + " frames");
    for (int64_t f = 0; f < budget && !runtime.QuitRequested(); ++f) {
      const float dt = player ? player->BeginFrame(input, runtime.UnscaledTimeSinceStart(), kFixedDelta) : kFixedDelta;
      if (recorder) recorder->BeginFrame(dt);
      runtime.Frame(dt);
      if (runtime.SceneLoadFailure()) throw std::runtime_error(FailureText(runtime.SceneLoadFailure()));
    }
    Log::Write("Ran " + std::to_string(runtime.FrameCount()) + " frames");
    return 0;
  }

  const bool offscreen = !o.screenshot.empty();
  if (offscreen && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Window::Def def;
  def.width = o.width;
  def.height = o.height;
  def.hidden = offscreen;
  // Fixed steps when the run must be reproducible or bounded; the real clock otherwise.
  const bool fixed = player || offscreen || budget >= 0;
  def.vsync = !offscreen && o.fps != 0;
  def.reportHidden = !fixed;  // a pause on hiding would change a reproducible run
  Window window(def);
  GlRenderer renderer(runtime);
  Audio::OpenDevice();
  std::unique_ptr<AssetLibrary> library;
  try {
    library = StartScenes(runtime, o);
  } catch (const std::exception& e) {
    return ShowBrokenData(runtime, window, input, renderer, o, e.what());
  }
  SaveNotice::Create(runtime);
  StartAutoplay(runtime, o);

  // Offscreen runs are screenshots and simulations: as fast as they can, unpaced.
  std::optional<WindowPacing> pacing;
  if (!offscreen) pacing.emplace(window, o.fps);
  Clock::time_point last = Clock::now();
  for (int64_t f = 0; (budget < 0 || f < budget) && window.IsOpen() && !runtime.QuitRequested(); ++f) {
    window.PumpEvents(runtime, player ? nullptr : &input);
    if (pacing && pacing->WaitWhileHidden(runtime, player ? nullptr : &input)) {
      if (!window.IsOpen() || runtime.QuitRequested()) break;
      last = Clock::now();
    }
    float dt = kFixedDelta;
    if (!fixed) {
      Clock::time_point now = Clock::now();
      dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
      last = now;
    }
    if (player) dt = player->BeginFrame(input, runtime.UnscaledTimeSinceStart(), dt);
    if (recorder) recorder->BeginFrame(dt);
    runtime.Frame(dt);
    if (runtime.SceneLoadFailure())
      return ShowBrokenData(runtime, window, input, renderer, o, FailureText(runtime.SceneLoadFailure()));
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
    if (pacing) pacing->AfterSwap();
  }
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
    return Run(options, argv[0], started);
  } catch (const std::exception& e) {
    // Headless, or before a window could show it: the log and standard error.
    ReportBrokenData(e.what());
    return kBrokenDataExit;
  }
}
