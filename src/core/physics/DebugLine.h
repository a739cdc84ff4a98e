#pragma once
#include "core/math/Colour.h"
#include "core/math/Vec3.h"

// One coloured segment of the physics and navigation debug view, for a renderer to draw.
struct DebugLine {
  Vec3 From;
  Vec3 To;
  Colour Tint;
};
