#pragma once
#include "core/ui/Rect.h"

// The screen (the window's drawable area) in pixels, y growing upwards from the bottom-left.
// The window sets the size when it opens and when it is resized; headless runs and tests keep
// the default 540 x 960 or set their own. The safe area is the whole screen unless set.
class Screen {
 public:
  static int Width();
  static int Height();
  // Also resets nothing else: a safe area set explicitly stays as set.
  static void SetSize(int width, int height);
  // The part of the screen clear of cut-outs, in pixels.
  static Rect SafeArea();
  static void SetSafeArea(Rect area);
  // Back to "the whole screen", following later size changes.
  static void ResetSafeArea();
};
