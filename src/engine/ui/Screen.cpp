/*
 * Holds the window's size and, centred in it, the play area that the rest of the UI measures in,
 * as state shared by the whole process. SetWindowSize fits the play area to the allowed aspect
 * ratios and sets the offsets, which FromWindow subtracts and SafeArea uses to discount the bars.
 * Both sizes are kept at 1 or more, so callers can divide by them.
 */
#include "core/ui/Screen.h"

#include <algorithm>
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
bool g_hasInsets = false;
float g_insets[4] = {0, 0, 0, 0};  // top, right, bottom, left in window pixels
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
int Screen::WindowWidth() { return g_windowWidth; }
int Screen::WindowHeight() { return g_windowHeight; }

void Screen::SetSize(int width, int height) {
  g_width = g_windowWidth = width > 0 ? width : 1;
  g_height = g_windowHeight = height > 0 ? height : 1;
  // Here the play area is the whole window, so no bars are left from an earlier SetWindowSize.
  g_offsetX = g_offsetY = 0;
}

void Screen::SetWindowSize(int width, int height) {
  g_windowWidth = width > 0 ? width : 1;
  g_windowHeight = height > 0 ? height : 1;
  // Wider than 9 : 16 keeps the full height; from 9 : 16 to 9 : 20 the play area is the whole
  // window; taller still, the full width and 9 : 20 of it.
  const long long w = g_windowWidth, h = g_windowHeight;
  // Ratios are compared by cross products in 64 bits, without rounding. A 1920 x 1080 window gets
  // a 608 wide play area and an x offset of 656; 1080 x 2640 gets a height of 2400 and a y offset
  // of 120.
  if (w * kAspectHeight > h * kAspectWidth) {
    g_height = g_windowHeight;
    g_width = static_cast<int>(std::lround(static_cast<double>(g_windowHeight) * kAspectWidth / kAspectHeight));
  } else if (w * kTallestAspectHeight >= h * kAspectWidth) {
    g_width = g_windowWidth;
    g_height = g_windowHeight;
  } else {
    g_width = g_windowWidth;
    g_height = static_cast<int>(std::lround(static_cast<double>(g_windowWidth) * kTallestAspectHeight / kAspectWidth));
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

bool Screen::Contains(Vec3 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(g_width) && p.y <= static_cast<float>(g_height);
}

Rect Screen::SafeArea() {
  // A rectangle given through SetSafeArea overrides the insets until ResetSafeArea, after which
  // they count again.
  if (g_hasSafeArea) return g_safeArea;
  const float w = static_cast<float>(g_width), h = static_cast<float>(g_height);
  if (!g_hasInsets) return {0, 0, w, h};
  // Each inset less the bar between the window's edge and the play area's, in play-area pixels.
  const float left = std::max(0.0f, g_insets[3] - static_cast<float>(g_offsetX));
  // The far bar is what remains after the offset, as halving an odd difference leaves it one pixel
  // wider. With a top bar of 120, an inset of 150 takes 30 off the play area.
  const float right = std::max(0.0f, g_insets[1] - static_cast<float>(g_windowWidth - g_width - g_offsetX));
  const float bottom = std::max(0.0f, g_insets[2] - static_cast<float>(g_offsetY));
  const float top = std::max(0.0f, g_insets[0] - static_cast<float>(g_windowHeight - g_height - g_offsetY));
  // Insets larger than the play area give an empty rectangle at its edge, not a negative size.
  return {std::min(left, w), std::min(bottom, h), std::max(0.0f, w - left - right), std::max(0.0f, h - bottom - top)};
}
void Screen::SetSafeAreaInsets(float top, float right, float bottom, float left) {
  g_insets[0] = top, g_insets[1] = right, g_insets[2] = bottom, g_insets[3] = left;
  g_hasInsets = top > 0 || right > 0 || bottom > 0 || left > 0;
}
void Screen::SetSafeArea(Rect area) {
  g_safeArea = area;
  g_hasSafeArea = true;
}
void Screen::ResetSafeArea() { g_hasSafeArea = false; }
