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
#include "app/ReplayStart.h"
#include "app/SceneStart.h"
#include "app/StopSignals.h"
#include "app/UnsavedProgress.h"
#include "app/WindowPacing.h"
#include "app/Wiring.h"
#include "core/audio/Audio.h"
#include "core/render/Picture.h"
#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "core/services/Storage.h"
#include "core/ui/PointerInput.h"
#include "core/ui/Screen.h"
#include "engine/audio/AudioFrames.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/PointerRecording.h"
#include "scenes/AssetLibrary.h"
#include "engine/window/Window.h"
#include "save/SaveNotice.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/platform/Browser.h"
#endif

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

// The broken data the runtime found while running, naming the scene that ran when the failure
// was not its own load's.
std::string DataFailureText(const Runtime& runtime, AssetLibrary* library) {
  std::string text = FailureText(runtime.DataFailure());
  if (runtime.DataFailure() == runtime.SceneLoadFailure() || !library) return text;
  const std::vector<std::string>& scenes = library->Build().scenes;
  const int index = runtime.ActiveSceneIndex();
  if (index >= 0 && index < static_cast<int>(scenes.size()))
    text = library->ScenePath(scenes[static_cast<size_t>(index)]) + ", while it ran: " + text;
  return text;
}

// What every run holds: the runtime, its pointer input, and a replay or a recording.
struct Session {
  Session(Options options, const std::string& executable) : o(std::move(options)) {
    o.assetsDir = FindAssetsDirectory(o, executable);
    Picture::SetDirectory(o.assetsDir + "/pictures");
    Audio::SetDirectory(o.assetsDir + "/sounds");
    runtime.AddSystem(&audioFrames);
    if (!o.replay.empty()) {
      player = std::make_unique<PointerRecording::Player>(PointerRecording::LoadRecording(o.replay));
      if (!o.seed && player->Data().Seed) o.seed = *player->Data().Seed;
    }
    // A recording notes the seed it ran with, so its replay draws the same enemies.
    if (!o.record.empty() && !o.seed) o.seed = std::random_device{}();
    WireServices(o);
    if (player) PrepareReplayStart(player->Data(), o.replay, o);
    if (!o.record.empty())
      recorder = std::make_unique<PointerRecording::Recorder>(input, o.record, static_cast<uint32_t>(*o.seed),
                                                              RecordingStart(o));
    budget = FrameBudget(o, player.get());
    if (player) {
      char line[160];
      std::snprintf(line, sizeof line, "Replaying %lld frames (%.0f s of play)", static_cast<long long>(budget),
                    static_cast<double>(budget) * kFixedDelta);
      Log::Write(line);
    }
  }

  Options o;
  Runtime runtime;
  PointerInput input{runtime};
  AudioFrames audioFrames{runtime};
  std::unique_ptr<PointerRecording::Player> player;
  std::unique_ptr<PointerRecording::Recorder> recorder;
  int64_t budget = -1;
};

int RunHeadless(Session& s) {
  Runtime& runtime = s.runtime;
  Screen::SetWindowSize(s.o.width, s.o.height);
  NullRenderer renderer(runtime);
  auto library = StartScenes(runtime, s.o);
  SaveNotice::Create(runtime);
  StartAutoplay(runtime, s.o);
  Log::Write("Headless run: " + std::to_string(s.budget) + " frames");
  for (int64_t f = 0; f < s.budget && !runtime.QuitRequested() && !StopSignals::Requested(); ++f) {
    const float dt = s.player ? s.player->BeginFrame(s.input, runtime.UnscaledTimeSinceStart(), kFixedDelta) : kFixedDelta;
    if (s.recorder) s.recorder->BeginFrame(dt);
    runtime.Frame(dt);
    if (runtime.DataFailure()) throw std::runtime_error(DataFailureText(runtime, library.get()));
  }
  if (StopSignals::Requested()) Log::Write(std::string("Stopped by ") + StopSignals::Name());
  Log::Write("Ran " + std::to_string(runtime.FrameCount()) + " frames");
  return SettleUnsavedProgress(0);
}

bool PrepareOffscreen(const Options& o) {
  const bool offscreen = !o.screenshot.empty();
  if (offscreen && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return offscreen;
}

Window::Def WindowDef(const Options& o, bool offscreen, bool fixed) {
  Window::Def def;
  def.width = o.width;
  def.height = o.height;
  def.hidden = offscreen;
  def.vsync = !offscreen && o.fps != 0;
  def.reportHidden = !fixed;  // a pause on hiding would change a reproducible run
  return def;
}

// A run in a window (or offscreen, for a screenshot), one Step a frame.
class WindowRun {
 public:
  WindowRun(Session& s, Clock::time_point started)
      : _s(s),
        _offscreen(PrepareOffscreen(s.o)),
        // Fixed steps when the run must be reproducible or bounded; the real clock otherwise.
        _fixed(s.player || _offscreen || s.budget >= 0),
        _window(WindowDef(s.o, _offscreen, _fixed)),
        _renderer(s.runtime),
        _started(started) {}

  // Loads the first scene. Returns -1 to go on, or the exit code of a run that cannot start.
  int Start() {
    Audio::OpenDevice();
    try {
      _library = StartScenes(_s.runtime, _s.o);
    } catch (const std::exception& e) {
      return BrokenData(e.what());
    }
    SaveNotice::Create(_s.runtime);
    StartAutoplay(_s.runtime, _s.o);
    // Offscreen runs are screenshots and simulations: as fast as they can, unpaced. The browser
    // paces its frames itself.
#ifndef __EMSCRIPTEN__
    if (!_offscreen) _pacing.emplace(_window, _s.o.fps);
#endif
    _last = Clock::now();
    return -1;
  }

  // One frame; false once the run is over.
  bool Step() {
    Runtime& runtime = _s.runtime;
    if (StopSignals::Requested()) {
      Log::Write(std::string("Stopped by ") + StopSignals::Name());
      return false;
    }
    if (!((_s.budget < 0 || _frame < _s.budget) && _window.IsOpen() && !runtime.QuitRequested())) return false;
    PointerInput* input = _s.player ? nullptr : &_s.input;
    _window.PumpEvents(runtime, input);
    if (_pacing && _pacing->WaitWhileHidden(runtime, input)) {
      if (!_window.IsOpen() || runtime.QuitRequested()) return false;
      _last = Clock::now();
    }
    float dt = kFixedDelta;
    if (!_fixed) {
      Clock::time_point now = Clock::now();
      dt = std::min(0.1f, std::chrono::duration<float>(now - _last).count());
      _last = now;
    }
    if (_s.player) dt = _s.player->BeginFrame(_s.input, runtime.UnscaledTimeSinceStart(), dt);
    if (_s.recorder) _s.recorder->BeginFrame(dt);
    runtime.Frame(dt);
    if (runtime.DataFailure()) {
      BrokenData(DataFailureText(runtime, _library.get()));
      return false;
    }
    if (_frame == 0) {
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - _started).count();
      char buf[64];
      std::snprintf(buf, sizeof buf, "First frame drawn after %.0f ms", ms);
      Log::Write(buf);
    }
    const bool lastFrame = _s.budget >= 0 && _frame + 1 == _s.budget;
    if (lastFrame && _offscreen) {
      _renderer.WritePng(_s.o.screenshot);
      Log::Write("Screenshot written to " + _s.o.screenshot);
    }
    _window.Swap();
    if (_pacing) _pacing->AfterSwap();
    ++_frame;
    return true;
  }

  // Ends the run; returns its exit code.
  int Finish() {
    _pacing.reset();
    return SettleUnsavedProgress(_exit);
  }

 private:
  // Shows broken data on the error screen until the player quits (or, offscreen, for one frame
  // written to the screenshot); the program then exits non-zero. The browser shows it on the page.
  int BrokenData(const std::string& message) {
#ifdef __EMSCRIPTEN__
    ReportBrokenData(message);
    Browser::ShowError(message);
#else
    Runtime& runtime = _s.runtime;
    ReportBrokenData(message);
    BuildErrorScreen(runtime, message);
    while (_window.IsOpen() && !runtime.QuitRequested() && !StopSignals::Requested()) {
      _window.PumpEvents(runtime, &_s.input);
      runtime.Frame(kFixedDelta);
      if (_offscreen) {
        runtime.Frame(kFixedDelta);  // the broken scene's objects are gone from this frame on
        _renderer.WritePng(_s.o.screenshot);
        Log::Write("Screenshot written to " + _s.o.screenshot);
        break;
      }
      _window.Swap();
    }
#endif
    _exit = kBrokenDataExit;
    return _exit;
  }

  Session& _s;
  bool _offscreen, _fixed;
  Window _window;
  GlRenderer _renderer;
  std::unique_ptr<AssetLibrary> _library;
  std::optional<WindowPacing> _pacing;
  Clock::time_point _started, _last;
  int64_t _frame = 0;
  int _exit = 0;
};

#ifdef __EMSCRIPTEN__
// The browser's frame loop: one Step per animation frame, with the game's share of each frame
// logged every 600 frames.
struct BrowserLoop {
  std::unique_ptr<Session> session;
  std::unique_ptr<WindowRun> run;
  double windowStart = 0, stepMs = 0;
  int frames = 0;
};

void BrowserFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  const double before = emscripten_get_now();
  if (loop->windowStart == 0) loop->windowStart = before;
  bool more = false;
  try {
    more = loop->run->Step();
  } catch (const std::exception& e) {
    ReportBrokenData(e.what());
    Browser::ShowError(e.what());
  }
  loop->stepMs += emscripten_get_now() - before;
  if (++loop->frames == 600) {
    const double seconds = (emscripten_get_now() - loop->windowStart) / 1000.0;
    char line[128];
    std::snprintf(line, sizeof line, "Browser frames: %.1f a second, %.2f ms of game time each (last %d)",
                  loop->frames / seconds, loop->stepMs / loop->frames, loop->frames);
    Log::Write(line);
    loop->frames = 0;
    loop->stepMs = 0;
    loop->windowStart = emscripten_get_now();
  }
  if (!more) {
    emscripten_cancel_main_loop();
    loop->run->Finish();
    UnwireServices();
  }
}
#endif

int Run(const Options& options, const std::string& executable, Clock::time_point started) {
  auto session = std::make_unique<Session>(options, executable);
  // The devices go on every way out, a frame loop that throws included; the browser's frame loop
  // outlives Run and lets them go itself.
  struct Unwire {
    bool armed = true;
    ~Unwire() {
      if (armed) UnwireServices();
    }
  } unwire;
  if (session->o.headless) return RunHeadless(*session);
  auto run = std::make_unique<WindowRun>(*session, started);
  if (run->Start() >= 0) return run->Finish();
#ifdef __EMSCRIPTEN__
  // The page's loop outlives main: the run lives on the heap for as long as the page.
  unwire.armed = false;
  auto* loop = new BrowserLoop{std::move(session), std::move(run)};
  emscripten_set_main_loop_arg(BrowserFrame, loop, 0, true);
  return 0;
#else
  while (run->Step()) {
  }
  return run->Finish();
#endif
}
}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point started = Clock::now();
  Options options;
  try {
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "carom-keep: %s\n", e.what());
    return kBadOptionExit;
  }
  if (options.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (options.headless && !options.screenshot.empty()) {
    std::fprintf(stderr, "carom-keep: option --screenshot needs rendering; it cannot be used with --headless\n");
    return kBadOptionExit;
  }
  StopSignals::Install();
  try {
    return Run(options, argv[0], started);
  } catch (const DataDirectoryInUse& e) {
    std::fprintf(stderr, "carom-keep: %s\n", e.what());
    if (!options.headless && options.screenshot.empty()) Window::ShowMessageBox("Carom Keep is already running", e.what());
    return kDataDirectoryInUseExit;
  } catch (const std::exception& e) {
    // Headless, or before a window could show it: the log and standard error.
    ReportBrokenData(e.what());
    return SettleUnsavedProgress(kBrokenDataExit);
  }
}
