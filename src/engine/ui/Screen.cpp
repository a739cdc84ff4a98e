/*
 * Holds one process-wide record of the window size, the play area size and the offset that centres
 * the play area in the window. SetSize makes the play area fill the window, while SetWindowSize
 * fits one of fixed proportions into it. FromWindow then shifts window points into play area
 * pixels, the space that Contains tests.
 */
#include "core/ui/Screen.h"

#include <cmath>

namespace {
int g_width = 540;
int g_height = 960;
int g_windowWidth = 540;
int g_windowHeight = 960;
int g_offsetX = 0;
int g_offsetY = 0;
bool g_hasSafeArea = false;
Rect g_safeArea;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
int Screen::WindowWidth() { return g_windowWidth; }
int Screen::WindowHeight() { return g_windowHeight; }

void Screen::SetSize(int width, int height) {
  g_width = g_windowWidth = width > 0 ? width : 1;
  g_height = g_windowHeight = height > 0 ? height : 1;
  g_offsetX = g_offsetY = 0;
}

void Screen::SetWindowSize(int width, int height) {
  g_windowWidth = width > 0 ? width : 1;
  g_windowHeight = height > 0 ? height : 1;
  // Wider than 9 : 16 keeps the full height, narrower the full width.
  if (static_cast<long long>(g_windowWidth) * kAspectHeight > static_cast<long long>(g_windowHeight) * kAspectWidth) {
    g_height = g_windowHeight;
    g_width = static_cast<int>(std::lround(static_cast<double>(g_windowHeight) * kAspectWidth / kAspectHeight));
  } else {
    g_width = g_windowWidth;
    g_height = static_cast<int>(std::lround(static_cast<double>(g_windowWidth) * kAspectHeight / kAspectWidth));
  }
  if (g_width < 1) g_width = 1;
  if (g_height < 1) g_height = 1;
  g_offsetX = (g_windowWidth - g_width) / 2;
  g_offsetY = (g_windowHeight - g_height) / 2;
}

Rect Screen::PlayArea() {
  return {static_cast<float>(g_offsetX), static_cast<float>(g_offsetY), static_cast<float>(g_width),
          static_cast<float>(g_height)};
}

Vec3 Screen::FromWindow(Vec3 p) { return {p.x - static_cast<float>(g_offsetX), p.y - static_cast<float>(g_offsetY), p.z}; }

// Expects a point already passed through FromWindow; one on the side bars then lies below 0 or
// beyond the size.
bool Screen::Contains(Vec3 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(g_width) && p.y <= static_cast<float>(g_height);
}

Rect Screen::SafeArea() {
  // An area that was set stays through later resizes until ResetSafeArea; without one the result
  // follows the current size.
  if (g_hasSafeArea) return g_safeArea;
  return {0, 0, static_cast<float>(g_width), static_cast<float>(g_height)};
}
void Screen::SetSafeArea(Rect area) {
  g_safeArea = area;
  g_hasSafeArea = true;
}
void Screen::ResetSafeArea() { g_hasSafeArea = false; }
