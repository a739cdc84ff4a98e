#pragma once
#include "core/math/Colour.h"
#include "core/math/Vec2.h"
#include "core/math/Vec3.h"

class Picture;
class Text;

// What UI elements hand to the renderer each frame, in drawing order. Corners are screen
// pixels: lower-left, lower-right, upper-right, upper-left; uv (0, 0) is the picture's
// lower-left corner.
class UiDrawList {
 public:
  virtual ~UiDrawList() = default;
  virtual void Quad(const Picture* picture, const Vec3 corners[4], Vec2 uvMin, Vec2 uvMax, Colour color) = 0;
  // The text laid out in its rectangle with the given screen corners; one canvas unit is
  // `pixelsPerUnit` pixels.
  virtual void TextBlock(const Text& text, const Vec3 corners[4], float pixelsPerUnit) = 0;
};
