#pragma once
#include "core/Signal.h"

// Program-wide notifications from the platform.
class Application {
 public:
  // Raised with true when the app loses focus (paused, e.g. the window is minimised or another
  // app comes to the front) and with false when it gets focus back. Raised between frames, from
  // the window's event pump, before the frame's pointer events. Class-wide: outlives scenes.
  static inline Signal<bool> OnApplicationPause;

  // Raised with true when the window goes out of sight (minimised or hidden: the program draws
  // nothing and runs no frames until it is back) and with false when it shows again. Raised
  // between frames like OnApplicationPause; focus alone does not raise it.
  static inline Signal<bool> OnApplicationHidden;

  // The platform reports the app paused (true) or resumed (false). OnApplicationPause is raised
  // only when that changes: a minimise also loses the focus and a restore also gains it back,
  // and each is one pause and one resume.
  static void ReportPause(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    OnApplicationPause.Raise(paused);
  }
  static bool IsPaused() { return _paused; }

 private:
  static inline bool _paused = false;
};
