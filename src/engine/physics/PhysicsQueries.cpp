/*
 * Answers ray and sphere queries in two stages: Bullet's broadphase offers candidates by their
 * bounds, then exact shape tests and the layer and trigger filters decide. Both queries call Sync
 * first, so they see objects moved since the last step. The Physics functions at the end forward
 * to the current runtime's world.
 */
#include <algorithm>
#include <cmath>

#include "core/physics/Physics.h"
#include "core/scene/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
// A rigid body stands for all its child colliders, so its user pointer is a BodyProxy; other
// collision objects carry a single ColliderProxy. The type must be checked before the cast.
template <class F>
void ForEachCollider(const btBroadphaseProxy* proxy, F&& f) {
  auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (object->getInternalType() == btCollisionObject::CO_RIGID_BODY) {
    for (ColliderProxy* c : static_cast<BodyProxy*>(object->getUserPointer())->children) f(*c);
  } else if (object->getUserPointer()) {
    f(*static_cast<ColliderProxy*>(object->getUserPointer()));
  }
}

// Walks the broadphase along the ray and tests each collider's exact shape; the ray's reach
// shrinks to the nearest hit so far.
struct RayWalker : btBroadphaseRayCallback {
  const PhysicsWorld* world;
  Vec3 origin, direction;
  int mask;
  bool triggers;
  // Starts as the ray's length, then holds the distance of the nearest hit.
  float best;
  ColliderProxy* hit = nullptr;
  Vec3 normal;

  bool process(const btBroadphaseProxy* proxy) override {
    ForEachCollider(proxy, [&](ColliderProxy& c) {
      if (c.isTrigger && !triggers) return;
      if (!(mask & Physics::LayerBit(c.collider->Object()->Layer()))) return;
      float d;
      Vec3 n;
      // At equal distance the lower serial wins, so the result does not depend on the order in
      // which the tree is walked.
      if (ShapeRaycast(c.world, origin, direction, best, d, n) && (!hit || d < best || (d == best && c.serial < hit->serial))) {
        best = d, hit = &c, normal = n;
        m_lambda_max = d;
      }
    });
    // A hit does not end the walk, as candidates do not come in order of distance.
    return true;
  }
};

struct BoxCollector : btBroadphaseAabbCallback {
  std::vector<ColliderProxy*>* out;
  bool process(const btBroadphaseProxy* proxy) override {
    ForEachCollider(proxy, [&](ColliderProxy& c) { out->push_back(&c); });
    return true;
  }
};
}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit) {
  hit = RaycastHit{};
  Vec3 dir = direction.Normalized();
  // The negated comparison also rejects a NaN distance, while infinity passes and is cut to reach
  // below. One NaN or infinite coordinate makes the sum non-finite.
  if (dir == Vec3::Zero() || !(maxDistance >= 0) || !std::isfinite(origin.x + origin.y + origin.z)) return false;
  Sync();
  if (_colliders.empty()) return false;
  // An unlimited ray ends just past the far side of everything there is to hit.
  btVector3 worldMin, worldMax;
  _broadphase->getBroadphaseAabb(worldMin, worldMax);
  Vec3 centre = FromBt((worldMin + worldMax) * 0.5f);
  // Distance to the centre plus half the bounds' diagonal, plus a margin of 1: bounds of 2 by 4 by
  // 4 have a diagonal of 6, so an origin 10 from the centre gives 14.
  float reach = Vec3::Distance(origin, centre) + FromBt(worldMax - worldMin).Magnitude() * 0.5f + 1.0f;
  float length = std::min(maxDistance, reach);

  RayWalker walker;
  walker.world = this;
  walker.origin = origin;
  walker.direction = dir;
  walker.mask = layerMask;
  walker.triggers = _queriesHitTriggers;
  walker.best = length;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  btVector3 d = ToBt(dir);
  // Bullet's box test reads these fields, so they must be filled before rayTest. A zero component
  // takes a huge inverse in place of a division by zero.
  walker.m_rayDirectionInverse = btVector3(d.x() == 0 ? BT_LARGE_FLOAT : 1 / d.x(), d.y() == 0 ? BT_LARGE_FLOAT : 1 / d.y(),
                                           d.z() == 0 ? BT_LARGE_FLOAT : 1 / d.z());
  walker.m_signs[0] = walker.m_rayDirectionInverse[0] < 0;
  walker.m_signs[1] = walker.m_rayDirectionInverse[1] < 0;
  walker.m_signs[2] = walker.m_rayDirectionInverse[2] < 0;
  // The direction has unit length, so this limit is a plain distance.
  walker.m_lambda_max = length;
  _broadphase->rayTest(from, to, walker);
  if (!walker.hit) return false;
  hit.Distance = walker.best;
  hit.Point = origin + dir * walker.best;
  hit.Normal = walker.normal;
  hit.HitCollider = walker.hit->collider;
  return true;
}

// Appends to out in registration order and leaves existing entries alone. A negative or NaN radius
// adds nothing.
void PhysicsWorld::OverlapSphere(Vec3 center, float radius, int layerMask, std::vector<Collider*>& out) {
  if (!(radius >= 0)) return;
  Sync();
  std::vector<ColliderProxy*>& found = _overlapScratch;
  found.clear();
  BoxCollector collector;
  collector.out = &found;
  // A little wider than the sphere: Bullet's bounds may sit a hair inside a touching shape's.
  float reach = radius + 0.05f;
  _broadphase->aabbTest(ToBt(center - Vec3{reach, reach, reach}), ToBt(center + Vec3{reach, reach, reach}), collector);
  // Serials rise with registration, which gives the result order, and sorting puts duplicates side
  // by side, as unique needs.
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (ColliderProxy* c : found) {
    if (c->isTrigger && !_queriesHitTriggers) continue;
    if (!(layerMask & Physics::LayerBit(c->collider->Object()->Layer()))) continue;
    // The box also catches shapes near its corners, outside the sphere, so the exact distance
    // decides. The tolerance matters most for tiny spheres: radius 0 still accepts a shape up to
    // 0.001 away.
    if ((ShapeClosestPoint(c->world, center) - center).SqrMagnitude() <= radius * radius + 1e-6f)
      out.push_back(c->collider);
  }
}

namespace Physics {
// Called for its side effect: Of creates the world if the runtime has none yet.
void Attach(Runtime& runtime) { PhysicsWorld::Of(runtime); }

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask) {
  std::vector<Collider*> out;
  PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, out);
  return out;
}

void OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, int layerMask) {
  // The world's method only appends, so old results must be cleared here.
  out.clear();
  PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, out);
}

bool QueriesHitTriggers() { return PhysicsWorld::Current().QueriesHitTriggers(); }
void SetQueriesHitTriggers(bool hit) { PhysicsWorld::Current().SetQueriesHitTriggers(hit); }
Vec3 Gravity() { return PhysicsWorld::Current().Gravity(); }
void SetGravity(Vec3 gravity) { PhysicsWorld::Current().SetGravity(gravity); }
void CollectDebugLines(std::vector<DebugLine>& out) { PhysicsWorld::Current().CollectDebugLines(out); }
}  // namespace Physics
