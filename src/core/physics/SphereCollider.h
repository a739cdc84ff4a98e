#pragma once
#include "core/physics/Collider.h"

// A sphere of Radius() at Center(), in the object's local space; the radius scales with the
// largest axis of the object's world scale.
class SphereCollider : public Collider {
  CAROM_COMPONENT(SphereCollider)
 public:
  Vec3 Center() const { return _center; }
  void SetCenter(Vec3 center) {
    _center = center;
    ShapeChanged();
  }
  float Radius() const { return _radius; }
  void SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
  }

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = _center;
    s.radius = _radius;
    return s;
  }

 private:
  Vec3 _center;
  float _radius = 0.5f;
};
