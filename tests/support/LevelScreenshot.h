#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/GlRenderer.h"
#include "engine/window/Window.h"
#include "support/GameScene.h"
#include "support/OffscreenWindow.h"

// The game's build drawn offscreen at the phone size (or another window shape) (SDL's offscreen driver unless one is set),
// read back as a player would see it.
class LevelScreenshotFixture : public GameSceneFixture {
 protected:
  // A window of another shape: the play area is its centred 9 : 16 part.
  LevelScreenshotFixture(int width, int height) : window(OffscreenWindow(width, height)), renderer(runtime) {}
  LevelScreenshotFixture() : LevelScreenshotFixture(540, 960) {}
  ~LevelScreenshotFixture() override { Screen::SetSize(540, 960); }

  void Grab() { renderer.ReadPixels(rgb, w, h); }
  // (x, y) with y up from the bottom, as screen positions are.
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(h - 1 - y) * w + x) * 3]; }
  // Pixels of the box [x0, x1) x [y0, y1), as far as it lies in the picture, that pass `test`.
  template <class F>
  int CountPixels(int x0, int y0, int x1, int y1, F test) const {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
  // Within `tolerance` of the colour in every channel.
  static auto Near(int r, int g, int b, int tolerance = 40) {
    return [=](const uint8_t* p) {
      return std::abs(p[0] - r) < tolerance && std::abs(p[1] - g) < tolerance && std::abs(p[2] - b) < tolerance;
    };
  }

  Window window;
  GlRenderer renderer;
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
};
