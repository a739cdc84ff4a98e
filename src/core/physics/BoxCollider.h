#pragma once
#include "core/physics/Collider.h"

// A box of Size centred at Center, in the object's local space (scaled by its world scale).
// Center and Size may be changed at any time; the world reshapes the box at the next step.
class BoxCollider : public Collider {
  CAROM_COMPONENT(BoxCollider)
 public:
  Vec3 Center;
  Vec3 Size{1, 1, 1};

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = Center;
    s.size = Size;
    return s;
  }
};
