/*
 * Ties a collider to the physics world: enabling registers it, and disabling or destruction takes
 * it out while it has a proxy. Shape queries build a fresh world shape on each call.
 */
#include "core/physics/Collider.h"

#include "core/physics/Rigidbody.h"
#include "core/scene/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeMath.h"

Collider::~Collider() {
  // A collider freed while registered (its runtime is going) leaves the world without a disable.
  if (ColliderProxy* p = Proxy()) p->owner->RemoveCollider(*this);
}

void Collider::HandleEnable() { PhysicsWorld::Of(Object()->Host()).AddCollider(*this); }

void Collider::HandleDisable() {
  if (Proxy()) PhysicsWorld::Of(Object()->Host()).RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  if (ColliderProxy* p = Proxy()) p->owner->ShapeChanged(*p);
}

Bounds Collider::WorldBounds() const { return ShapeBounds(MakeWorldShape(*this)); }

Vec3 Collider::ClosestPoint(Vec3 point) const { return ShapeClosestPoint(MakeWorldShape(*this), point); }

// Walks from the collider's own object up through its parents; a disabled body is passed over, so
// one higher up can still be found.
Rigidbody* Collider::AttachedRigidbody() const {
  for (const SceneObject* o = Object(); o; o = o->Parent())
    for (auto& c : o->Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
        if (rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}
