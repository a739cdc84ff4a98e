/*
 * Connects a rigid body component to its record in the physics world: enabling registers it, and
 * disabling or destroying removes it. Calls that change motion fetch the Bullet body through
 * Simulated, which syncs the world first, then wake it and apply the change. Velocity and sleep
 * queries read the Bullet body directly without that sync. Without a body in the world, changes do
 * nothing and queries give zero or false.
 */
#include "core/physics/Rigidbody.h"

#include <algorithm>

#include "core/scene/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
// The Bullet body of a registered dynamic body, brought up to date first so that a force applied
// right after the body was switched on or moved acts on its current pose.
btRigidBody* Simulated(const Rigidbody& rb) {
  BodyProxy* b = rb.Proxy();
  if (!b) return nullptr;
  b->owner->MarkBodiesDirty();
  b->owner->Sync();
  // A body that is registered but not in the world yields null, so callers drop the request rather
  // than keep it for later.
  return b->inWorld ? b->rigid.get() : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() {
  // The proxy check lets this run for a body that is not registered.
  if (BodyProxy* b = Proxy()) b->owner->RemoveBody(*this);
}

void Rigidbody::HandleEnable() { PhysicsWorld::Of(Object()->Host()).AddBody(*this); }

void Rigidbody::HandleDisable() {
  if (BodyProxy* b = Proxy()) b->owner->RemoveBody(*this);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  btRigidBody* body = Simulated(*this);
  if (!body) return;
  body->activate(true);
  // Bullet divides forces and impulses by mass, so the two mass-independent modes multiply by it
  // first: with mass 2, an acceleration of 3 is applied as force 6. Zero inverse mass gives 0
  // here, which avoids a division by zero.
  float mass = body->getInvMass() > 0 ? 1.0f / body->getInvMass() : 0.0f;
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: body->applyCentralForce(ToBt(force * mass)); break;
    case ForceMode::Impulse: body->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: body->applyCentralImpulse(ToBt(force * mass)); break;
  }
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode) {
  btRigidBody* body = Simulated(*this);
  if (!body) return;
  Vec3 centre = FromBt(body->getCenterOfMassPosition());
  float distance = Vec3::Distance(centre, position);
  float falloff = 1.0f;
  // Strength fades linearly to zero at the radius: distance 2 with radius 8 leaves 0.75 of the
  // force. A radius of zero or less means no limit and no fading.
  if (radius > 0) {
    if (distance > radius) return;
    falloff = 1.0f - distance / radius;
  }
  // Pushed away from a point below the centre, so a positive modifier lifts the body.
  Vec3 dir = (centre - (position - Vec3::Up() * upwardsModifier)).Normalized();
  // A blast exactly at the centre has no direction of its own, so it pushes straight up.
  if (dir == Vec3::Zero()) dir = Vec3::Up();
  body->activate(true);
  Vec3 amount = dir * (force * falloff);
  float mass = body->getInvMass() > 0 ? 1.0f / body->getInvMass() : 0.0f;
  // Impulses act at the body's point nearest the blast, so pieces spin as well as fly.
  btVector3 aabbMin, aabbMax;
  body->getAabb(aabbMin, aabbMax);
  btVector3 nearest(std::clamp(position.x, aabbMin.x(), aabbMax.x()), std::clamp(position.y, aabbMin.y(), aabbMax.y()),
                    std::clamp(position.z, aabbMin.z(), aabbMax.z()));
  // Bullet takes the point of application relative to the centre of mass, in world axes. For a
  // blast inside the bounding box, the clamp leaves the blast position itself as that point.
  btVector3 arm = nearest - body->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body->applyForce(ToBt(amount), arm); break;
    case ForceMode::Acceleration: body->applyForce(ToBt(amount * mass), arm); break;
    case ForceMode::Impulse: body->applyImpulse(ToBt(amount), arm); break;
    case ForceMode::VelocityChange: body->applyImpulse(ToBt(amount * mass), arm); break;
  }
}

Vec3 Rigidbody::Velocity() const {
  BodyProxy* b = Proxy();
  return b && b->inWorld ? FromBt(b->rigid->getLinearVelocity()) : Vec3::Zero();
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (btRigidBody* body = Simulated(*this)) {
    body->activate(true);
    body->setLinearVelocity(ToBt(velocity));
  }
}

Vec3 Rigidbody::AngularVelocity() const {
  BodyProxy* b = Proxy();
  return b && b->inWorld ? FromBt(b->rigid->getAngularVelocity()) : Vec3::Zero();
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  if (btRigidBody* body = Simulated(*this)) {
    body->activate(true);
    body->setAngularVelocity(ToBt(velocity));
  }
}

bool Rigidbody::IsSleeping() const {
  BodyProxy* b = Proxy();
  // A body outside the world counts as not sleeping.
  return b && b->inWorld && !b->rigid->isActive();
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = Simulated(*this)) body->activate(true);
}
