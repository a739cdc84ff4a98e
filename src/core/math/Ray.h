#pragma once
#include "core/math/Vec3.h"

// A half line: an origin and a unit direction.
struct Ray {
  Vec3 Origin;
  Vec3 Direction = Vec3::Forward();
  Vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};
