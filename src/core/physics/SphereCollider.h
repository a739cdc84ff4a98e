#pragma once
#include "core/physics/Collider.h"

// A sphere of Radius at Center, in the object's local space; the radius scales with the largest
// axis of the object's world scale.
class SphereCollider : public Collider {
  CAROM_COMPONENT(SphereCollider)
 public:
  Vec3 Center;
  float Radius = 0.5f;

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = Center;
    s.radius = Radius;
    return s;
  }
};
