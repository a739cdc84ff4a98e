#pragma once
#include "core/math/Vec3.h"
#include "core/physics/Bounds.h"
#include "core/physics/EngineSlot.h"
#include "core/scene/Component.h"

class ColliderProxy;
class Rigidbody;

// What a collider is to a navigation surface built from the level's colliders.
enum class NavRole : int {
  Obstacle = 0,  // carves its footprint out of the walkable surface (the default: walls, props)
  Walkable = 1,  // its upward faces are walked on (the floor)
  Ignore = 2,    // not part of any navigation surface (spawn areas, markers)
};

// A collider's shape in its scene object's local space, before the object's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 center;
  Vec3 size{1, 1, 1};  // box: full size per axis
  float radius = 0.5f;  // sphere, capsule
  float height = 2.0f;  // capsule: end to end, caps included
  int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
};

// Base of the box, sphere and capsule colliders. A collider lives in the physics world while it
// is enabled and its scene object is active in the hierarchy; it takes the object's layer (0..31,
// matched against int bit masks) and tag, and follows the object's world placement (tweens,
// routines and navigation move it; the world picks the change up at the next physics step or
// query). It belongs to the nearest enabled Rigidbody on its object or above it, if any:
//
//   - no rigid body: static; it never reports trigger contacts with other static colliders.
//   - a kinematic body: moved by its transform only.
//   - a dynamic body: part of that body's simulated shape; the simulation moves the object.
//
// A trigger (IsTrigger()) has no collision response. When another collider starts to overlap it and
// at least one of the two has a rigid body, every enabled component of both objects gets
// HandleTriggerEnter with the other collider, once per entry, after the simulation of the step.
class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider&) = default;
  ~Collider() override;

  NavRole Nav = NavRole::Obstacle;

  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger) {
    _isTrigger = trigger;
    ShapeChanged();
  }

  // The shape in local space; the concrete colliders describe themselves.
  virtual ColliderShape Shape() const = 0;

  // World-space axis-aligned bounds of the shape at the object's current placement.
  Bounds WorldBounds() const;
  // The point of the shape nearest to `point`, in world space; a point inside gives itself.
  Vec3 ClosestPoint(Vec3 point) const;
  // The nearest enabled rigid body on this object or above it, or none.
  Rigidbody* AttachedRigidbody() const;

  // Engine side: the world's record of this collider while it is registered.
  ColliderProxy* Proxy() const { return _proxy.Get(); }
  void SetProxy(ColliderProxy* proxy) { _proxy.Set(proxy); }

 protected:
  void HandleEnable() override;
  void HandleDisable() override;
  // Tells the world that Shape() or the trigger flag changed; it applies the change at once.
  void ShapeChanged();

 private:
  EngineSlot<ColliderProxy> _proxy;
  bool _isTrigger = false;
};
