#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "core/physics/Collider.h"
#include "core/scene/ObjectId.h"
#include "engine/physics/ShapeMath.h"

class BodyProxy;
class PhysicsWorld;
class Rigidbody;

// The world's record of a registered collider.
class ColliderProxy {
 public:
  enum class Mode { Static, Kinematic, DynamicChild };

  PhysicsWorld* owner = nullptr;
  Collider* collider = nullptr;
  ObjectId objectId;
  uint64_t serial = 0;  // never reused, so pair records never confuse two registrations
  size_t index = 0;     // position in the world's list

  BodyProxy* body = nullptr;  // owning rigid body, resolved by the world
  Mode mode = Mode::Static;
  bool isTrigger = false;

  std::unique_ptr<btCollisionShape> shape;    // convex, in the shape's own frame
  std::unique_ptr<btCollisionObject> object;  // own world object unless a dynamic body's child
  std::unique_ptr<btCollisionObject> spareObject;  // out of the world, kept for the next attach
  int childIndex = -1;                        // in the body's compound while a dynamic child
  btTransform childLocal = btTransform::getIdentity();  // shape frame relative to the body object

  ColliderShape cachedShape;  // the description the Bullet shape was made from
  WorldShape world;           // now
  Bounds bounds;
  WorldShape previous;        // at the end of the last physics step
  Bounds previousBounds;
  uint64_t seenVersion = 0;   // transform version the world shape was made at
  bool fresh = true;          // registered since the last physics step
  const SceneObject* cachedParent = nullptr;
};

// The world's record of a registered rigid body. Only a dynamic body has a Bullet body: its
// non-trigger colliders form its compound shape. A kinematic body is a marker for its colliders.
class BodyProxy {
 public:
  PhysicsWorld* owner = nullptr;
  Rigidbody* body = nullptr;
  ObjectId objectId;
  uint64_t serial = 0;
  bool dynamic = false;

  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  bool inWorld = false;
  bool compoundDirty = true;
  std::vector<ColliderProxy*> children;
  uint64_t syncedVersion = 0;  // object transform version the Bullet pose matches

  float cachedMass = -1;
  bool cachedGravity = true;
  float cachedDrag = -1, cachedAngularDrag = -1;
};

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }
