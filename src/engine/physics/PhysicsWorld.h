#pragma once
#include <memory>
#include <vector>

#include "core/physics/DebugLine.h"
#include "core/physics/RaycastHit.h"
#include "core/scene/RuntimeSystem.h"
#include "engine/physics/Proxies.h"
#include "engine/physics/TriggerTracker.h"

class Runtime;

// One runtime's physics: a Bullet dynamics world for the dynamic bodies, its broadphase for every
// collider, exact shape queries on top, and the trigger tracker. Main thread only.
//
// Each physics step (Simulate): pick up scene changes (poses by transform version, shapes by their
// description, owners when bodies or parents change) -> simulate -> write dynamic poses back ->
// find trigger entries along each collider's path since the last step -> deliver them.
class PhysicsWorld : public RuntimeSystem {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;

  // The runtime's world, created (and owned by the runtime) on first use.
  static PhysicsWorld& Of(Runtime& runtime);
  static PhysicsWorld& Current();

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);

  // Brings the Bullet side up to date with the scene's transforms, bodies and owners.
  void Sync();
  // Body settings are polled at each step; this makes the next Sync poll them too.
  void MarkBodiesDirty() { _bodiesDirty = true; }
  // A collider's shape description or trigger flag changed.
  void ShapeChanged(ColliderProxy& p);

  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit);
  void OverlapSphere(Vec3 center, float radius, int layerMask, std::vector<Collider*>& out);

  bool QueriesHitTriggers() const { return _queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
  Vec3 Gravity() const { return _gravity; }
  void SetGravity(Vec3 gravity);

  void CollectDebugLines(std::vector<DebugLine>& out) const;

  void Simulate(float dt) override;

  // For tests and benchmarks.
  size_t ColliderCount() const { return _colliders.size(); }
  btDiscreteDynamicsWorld& Bullet() { return *_dynamics; }

 private:
  // A record from an earlier registration when there is one, else a new one.
  std::unique_ptr<ColliderProxy> TakeSpareCollider(const WorldShape& world);
  void ResolveOwners();
  void Attach(ColliderProxy& p);  // puts the collider into Bullet for its current mode
  void Detach(ColliderProxy& p);
  void RebuildShape(ColliderProxy& p);
  bool RefreshPose(ColliderProxy& p);
  void SyncBody(BodyProxy& b);
  void RebuildCompound(BodyProxy& b);
  void WriteBack();
  bool AcceptsForQuery(const ColliderProxy& p, int layerMask) const;
  void Deliver();

  Runtime& _runtime;
  std::unique_ptr<btDefaultCollisionConfiguration> _config;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btDbvtBroadphase> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;

  std::vector<std::unique_ptr<ColliderProxy>> _colliders;
  std::vector<std::unique_ptr<BodyProxy>> _bodies;
  // Records of unregistered colliders and bodies, reused so switching pooled objects on and off
  // allocates nothing once warm.
  std::vector<std::unique_ptr<ColliderProxy>> _spareColliders;
  std::vector<std::unique_ptr<BodyProxy>> _spareBodies;
  uint64_t _nextSerial = 1;
  bool _ownersDirty = false;
  bool _bodiesDirty = false;
  uint64_t _syncedEpoch = 0;
  bool _queriesHitTriggers = true;
  Vec3 _gravity{0, -9.81f, 0};
  TriggerTracker _triggers;
  std::vector<TriggerTracker::Entry> _delivery;
  std::vector<TriggerTracker::Entry> _deliveryBuffer;  // the entries being delivered
  bool _delivering = false;
  std::vector<ColliderProxy*> _overlapScratch;  // broadphase candidates of an overlap query
  friend class BodyAccess;
};
