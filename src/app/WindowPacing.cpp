/*
 * Keeps the frame loop to the pacer's schedule, on a clock of seconds counted from construction.
 * After a swap the pacer says when the next frame is due, the thread sleeps until then and the
 * interval is recorded.
 */
#include "app/WindowPacing.h"

#include <thread>

#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "engine/window/Window.h"

namespace {
// Short enough that a close or a quit request while hidden is seen at once anyway.
constexpr int kHiddenWaitMs = 250;
}  // namespace

WindowPacing::WindowPacing(Window& window, int fpsCap)
    : _window(window),
      _pacer(FramePacer::Def{window.RefreshRate(), fpsCap, window.HasVsync()}),
      _start(std::chrono::steady_clock::now()) {
  // Now needs _start, which is declared last and so is set after _pacer; the first restart
  // therefore waits for the body.
  _pacer.Restart(Now());
  Log::Write(_pacer.Describe());
}

WindowPacing::~WindowPacing() {
  if (_intervals.Count() > 0) Log::Write(_intervals.Describe());
}

double WindowPacing::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

bool WindowPacing::WaitWhileHidden(Runtime& runtime, PointerInput* input) {
  if (!_window.IsHidden()) return false;
  Log::Write("Window hidden: drawing stops until it is shown again");
  while (_window.IsHidden() && _window.IsOpen() && !runtime.QuitRequested()) {
    _window.WaitForEvent(kHiddenWaitMs);
    _window.PumpEvents(runtime, input);
  }
  Log::Write("Window shown again");
  _pacer.Restart(Now());
  // Keeps the hidden time from being counted as one long frame.
  _intervals.Break();
  return true;
}

void WindowPacing::AfterSwap() {
  // FrameEnd can change the way of pacing, so the state before it is kept and only a change is
  // logged.
  const bool waited = _pacer.Waits();
  const double now = Now();
  const double due = _pacer.FrameEnd(now);
  if (_pacer.Waits() != waited) Log::Write(_pacer.Describe());
  if (due > now)
    std::this_thread::sleep_until(_start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(due)));
  _intervals.Add(Now());
}
