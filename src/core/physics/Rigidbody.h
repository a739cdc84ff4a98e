#pragma once
#include "core/math/Vec3.h"
#include "core/physics/EngineSlot.h"
#include "core/scene/Component.h"

class BodyProxy;

// How AddForce and AddExplosionForce apply their amount.
enum class ForceMode : int {
  Force = 0,           // mass * distance / s^2, spread over one physics step
  Acceleration = 1,    // distance / s^2 over one step, whatever the mass
  Impulse = 2,         // an instant change of momentum (mass * distance / s)
  VelocityChange = 3,  // an instant change of velocity, whatever the mass
};

// A rigid body on a scene object; the colliders on the object and below it (down to the next
// body) belong to it. Dynamic bodies (IsKinematic false) fall under gravity, collide with static,
// kinematic and other dynamic colliders, and write their simulated pose back to the object after
// each physics step. Kinematic bodies follow their object's transform; they exist so that their
// colliders count as moving bodies for trigger contacts. Fields may change at any time; the world
// applies them at the next step.
class Rigidbody : public Component {
  CAROM_COMPONENT(Rigidbody)
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody&) = default;
  ~Rigidbody() override;

  float Mass = 1.0f;
  bool IsKinematic = false;
  bool UseGravity = true;
  float Drag = 0.0f;          // linear damping per second
  float AngularDrag = 0.05f;  // angular damping per second

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // An explosion at `position`: pushes the body away from the point `upwardsModifier` below the
  // centre (so the push lifts), with `force` falling off linearly from the centre to `radius` and
  // zero beyond it (a radius of 0 or less pushes with full force at any distance).
  void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // Simulated velocities of a dynamic body; zero for a kinematic or unregistered one.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 AngularVelocity() const;  // radians per second
  void SetAngularVelocity(Vec3 velocity);
  bool IsSleeping() const;
  void WakeUp();

  BodyProxy* Proxy() const { return _proxy.Get(); }
  void SetProxy(BodyProxy* proxy) { _proxy.Set(proxy); }

 protected:
  void HandleEnable() override;
  void HandleDisable() override;

 private:
  EngineSlot<BodyProxy> _proxy;
};
