#pragma once
#include "core/physics/Collider.h"

// A capsule along a local axis (Direction: 0 x, 1 y, 2 z), Height end to end with its caps,
// Radius around the axis, centred at Center. A height below twice the radius is a sphere.
class CapsuleCollider : public Collider {
  CAROM_COMPONENT(CapsuleCollider)
 public:
  Vec3 Center;
  float Radius = 0.5f;
  float Height = 2.0f;
  int Direction = 1;

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = Center;
    s.radius = Radius;
    s.height = Height;
    s.direction = Direction;
    return s;
  }
};
