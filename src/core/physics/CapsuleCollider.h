#pragma once
#include "core/physics/Collider.h"

// A capsule along a local axis (Direction(): 0 x, 1 y, 2 z), Height() end to end with its caps,
// Radius() around the axis, centred at Center(). A height below twice the radius is a sphere.
class CapsuleCollider : public Collider {
  CAROM_COMPONENT(CapsuleCollider)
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
  float Height() const { return _height; }
  void SetHeight(float height) {
    _height = height;
    ShapeChanged();
  }
  int Direction() const { return _direction; }
  void SetDirection(int direction) {
    _direction = direction;
    ShapeChanged();
  }

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = _center;
    s.radius = _radius;
    s.height = _height;
    s.direction = _direction;
    return s;
  }

 private:
  Vec3 _center;
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};
