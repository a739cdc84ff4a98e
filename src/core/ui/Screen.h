#pragma once
#include "core/math/Vec3.h"
#include "core/ui/Rect.h"

// The screen the game sees, in pixels, y growing upwards from the bottom-left: the play area.
// The game is laid out for a portrait 9 : 16 screen. A taller window up to 9 : 20 (the phones held
// upright) is all play area: the same width, more height, the camera seeing more above and below
// (Camera::VerticalStretch). In a window of any other shape the play area is the largest 9 : 16
// (or, taller still, 9 : 20) rectangle centred in it, and the bars beside it belong to no one.
// The window sets its size when it opens and when it is resized; headless runs and tests keep
// the default 540 x 960 or set their own. The safe area is the whole play area unless set.
class Screen {
 public:
  static constexpr int kAspectWidth = 9;
  static constexpr int kAspectHeight = 16;
  // The tallest shape that is all play area: 9 : 20.
  static constexpr int kTallestAspectHeight = 20;

  // The play area's size.
  static int Width();
  static int Height();
  // A window that is all play area (whatever its shape). Also resets nothing else: a safe area
  // set explicitly stays as set.
  static void SetSize(int width, int height);
  // The window's drawable size: the play area becomes the whole of it, or its centred 9 : 16 or
  // 9 : 20 part.
  static void SetWindowSize(int width, int height);
  static int WindowWidth();
  static int WindowHeight();
  // The play area inside the window, in window pixels.
  static Rect PlayArea();
  // Window pixels to play-area pixels (outside the play area they fall outside 0..Width, 0..Height).
  static Vec3 FromWindow(Vec3 windowPixel);
  static bool Contains(Vec3 screenPixel);
  // The part of the play area clear of cut-outs, in play-area pixels.
  static Rect SafeArea();
  static void SetSafeArea(Rect area);
  // The cut-outs as insets from the window's edges in window pixels, kept across size changes:
  // the safe area is the play area less what of them reaches into it.
  static void SetSafeAreaInsets(float top, float right, float bottom, float left);
  // Back to "the whole screen", following later size changes.
  static void ResetSafeArea();
};
