#pragma once
#include <cstdlib>

#include "engine/window/Window.h"

// A hidden window of the given size for drawing offscreen (SDL's offscreen driver unless one is set).
inline Window::Def OffscreenWindow(int width, int height) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Window::Def def;
  def.width = width, def.height = height, def.hidden = true, def.vsync = false;
  return def;
}
