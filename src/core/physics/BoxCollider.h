#pragma once
#include "core/physics/Collider.h"

// A box of Size() centred at Center(), in the object's local space (scaled by its world scale).
// Both may change at any time; queries and the next step see the new box.
class BoxCollider : public Collider {
  CAROM_COMPONENT(BoxCollider)
 public:
  Vec3 Center() const { return _center; }
  void SetCenter(Vec3 center) {
    _center = center;
    ShapeChanged();
  }
  Vec3 Size() const { return _size; }
  void SetSize(Vec3 size) {
    _size = size;
    ShapeChanged();
  }

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = _center;
    s.size = _size;
    return s;
  }

 private:
  Vec3 _center;
  Vec3 _size{1, 1, 1};
};
