#pragma once
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/GlRenderer.h"
#include "engine/window/Window.h"
#include "support/GameScene.h"

// The game's build drawn offscreen at the phone size (SDL's offscreen driver unless one is set),
// read back as a player would see it.
class LevelScreenshotFixture : public GameSceneFixture {
 protected:
  static Window::Def Def() {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Window::Def def;
    def.width = 540, def.height = 960, def.hidden = true, def.vsync = false;
    return def;
  }
  LevelScreenshotFixture() : window(Def()), renderer(runtime) {}

  void Grab() { renderer.ReadPixels(rgb, w, h); }
  // (x, y) with y up from the bottom, as screen positions are.
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(h - 1 - y) * w + x) * 3]; }

  Window window;
  GlRenderer renderer;
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
};
