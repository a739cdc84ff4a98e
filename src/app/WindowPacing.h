#pragma once
#include <chrono>

#include "engine/window/FramePacer.h"

class PointerInput;
class Runtime;
class Window;

// The window run's pacing around its frame loop: waits out the rest of each frame where the swap
// does not (see FramePacer), and while the window is hidden runs no frames and sleeps on events.
// Logs how frames are paced at the start and whenever that changes, and the frame intervals at
// the end. Offscreen runs go without: they run as fast as they can.
class WindowPacing {
 public:
  WindowPacing(Window& window, int fpsCap);
  ~WindowPacing();
  WindowPacing(const WindowPacing&) = delete;
  WindowPacing& operator=(const WindowPacing&) = delete;

  // After the frame's events: while the window is hidden, waits on events and pumps them until it
  // shows again, closes or the program is asked to quit. Returns whether it waited (the caller's
  // frame clock then starts afresh, so the hidden time never reaches the game).
  bool WaitWhileHidden(Runtime& runtime, PointerInput* input);
  // Right after the swap: waits until the next frame is due.
  void AfterSwap();

 private:
  double Now() const;

  Window& _window;
  FramePacer _pacer;
  FrameIntervals _intervals;
  std::chrono::steady_clock::time_point _start;
};
