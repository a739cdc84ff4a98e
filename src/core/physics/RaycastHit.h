#pragma once
#include "core/math/Vec3.h"

class Collider;

// The result of a closest-hit ray cast. When nothing is hit it is the empty result: no collider,
// point and normal (0, 0, 0), distance 0. The collider pointer is valid for the frame of the cast;
// hold a Ref<Collider> to keep it longer.
struct RaycastHit {
  Vec3 Point;
  Vec3 Normal;  // unit surface normal, pointing out of the collider hit
  float Distance = 0.0f;
  Collider* HitCollider = nullptr;

  bool HasHit() const { return HitCollider != nullptr; }
};
