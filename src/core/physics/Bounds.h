/*
 * Builds, measures, tests and grows boxes held as two corners, with size and centre derived on
 * demand. The tests and the derived values assume Min is not above Max on any axis, which the
 * constructors do not check.
 */
#pragma once
#include <algorithm>

#include "core/math/Vec3.h"

// An axis-aligned box in world space, by its minimum and maximum corners.
struct Bounds {
  Vec3 Min;
  Vec3 Max;

  constexpr Bounds() = default;
  constexpr Bounds(Vec3 min, Vec3 max) : Min(min), Max(max) {}
  static constexpr Bounds FromCenterSize(Vec3 center, Vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }

  constexpr Vec3 Center() const { return (Min + Max) * 0.5f; }
  constexpr Vec3 Size() const { return Max - Min; }
  constexpr Vec3 Extents() const { return (Max - Min) * 0.5f; }
  // Bounds are closed: a point on a face is inside.
  constexpr bool Contains(Vec3 p) const {
    return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y && p.z >= Min.z && p.z <= Max.z;
  }
  constexpr bool Intersects(const Bounds& o) const {
    return Min.x <= o.Max.x && Max.x >= o.Min.x && Min.y <= o.Max.y && Max.y >= o.Min.y && Min.z <= o.Max.z &&
           Max.z >= o.Min.z;
  }
  void Encapsulate(const Bounds& o) {
    Min = {std::min(Min.x, o.Min.x), std::min(Min.y, o.Min.y), std::min(Min.z, o.Min.z)};
    Max = {std::max(Max.x, o.Max.x), std::max(Max.y, o.Max.y), std::max(Max.z, o.Max.z)};
  }
  // The amount goes on each side, so every axis grows by twice as much: Expand(1) turns -1..1 into
  // -2..2, size 2 into 4. A negative amount shrinks the box.
  void Expand(float amount) {
    Min -= Vec3{amount, amount, amount};
    Max += Vec3{amount, amount, amount};
  }
};
