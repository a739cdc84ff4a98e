#include "core/ui/Screen.h"

namespace {
int g_width = 540;
int g_height = 960;
bool g_hasSafeArea = false;
Rect g_safeArea;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
void Screen::SetSize(int width, int height) {
  g_width = width > 0 ? width : 1;
  g_height = height > 0 ? height : 1;
}
Rect Screen::SafeArea() {
  if (g_hasSafeArea) return g_safeArea;
  return {0, 0, static_cast<float>(g_width), static_cast<float>(g_height)};
}
void Screen::SetSafeArea(Rect area) {
  g_safeArea = area;
  g_hasSafeArea = true;
}
void Screen::ResetSafeArea() { g_hasSafeArea = false; }
