#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/physics/Rigidbody.h"
#include "core/scene/Runtime.h"

namespace {
// Broadphase groups: only pairs with a dynamic body reach Bullet's narrowphase; triggers and the
// rest of the trigger work stay with the tracker, and queries filter on their own.
constexpr int kGroupStatic = 1, kGroupKinematic = 2, kGroupDynamic = 4, kGroupTrigger = 8;

// The Bullet shape for a placed shape, in its own frame (scale folded into its size).
std::unique_ptr<btCollisionShape> MakeBulletShape(const WorldShape& w) {
  switch (w.kind) {
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(w.halfExtents));
      float smallest = std::min({w.halfExtents.x, w.halfExtents.y, w.halfExtents.z});
      box->setMargin(std::min(0.04f, smallest));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(w.radius);
    case ColliderShape::Kind::Capsule:
      if (w.halfSegment <= 0) return std::make_unique<btSphereShape>(w.radius);
      if (w.axis == 0) return std::make_unique<btCapsuleShapeX>(w.radius, 2 * w.halfSegment);
      if (w.axis == 2) return std::make_unique<btCapsuleShapeZ>(w.radius, 2 * w.halfSegment);
      return std::make_unique<btCapsuleShape>(w.radius, 2 * w.halfSegment);
  }
  return nullptr;
}

BodyProxy* RegisteredBodyAbove(const SceneObject* o) {
  for (; o; o = o->Parent())
    for (auto& c : o->Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
        if (rb->Proxy()) return rb->Proxy();
  return nullptr;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : _runtime(runtime) {
  _config = std::make_unique<btDefaultCollisionConfiguration>();
  _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
  _broadphase = std::make_unique<btDbvtBroadphase>();
  // Pairs are found once per simulation step, not each time a collider moves: a moved static or
  // kinematic collider would otherwise walk the tree for pairs its group filters out anyway, a
  // cost that grows with every moving collider near every other. A moving collider's leaf reaches
  // half its size ahead, so the tree is updated every few moves rather than at each one.
  _broadphase->m_deferedcollide = true;
  _broadphase->setVelocityPrediction(0.5f);
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
  _dynamics->setGravity(ToBt(_gravity));
  // Static and kinematic objects get their bounds updated by hand when they move.
  _dynamics->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Components still registered lose their link; their own destructors then find nothing to do.
  for (auto& p : _colliders) {
    if (p->object) _dynamics->removeCollisionObject(p->object.get());
    if (p->collider) p->collider->SetProxy(nullptr);
  }
  for (auto& b : _bodies) {
    if (b->inWorld) _dynamics->removeRigidBody(b->rigid.get());
    if (b->body) b->body->SetProxy(nullptr);
  }
}

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
  if (auto* w = runtime.FindSystem<PhysicsWorld>()) return *w;
  return static_cast<PhysicsWorld&>(*runtime.AdoptSystem(std::make_unique<PhysicsWorld>(runtime)));
}

PhysicsWorld& PhysicsWorld::Current() { return Of(Runtime::Current()); }

void PhysicsWorld::SetGravity(Vec3 gravity) {
  _gravity = gravity;
  _dynamics->setGravity(ToBt(gravity));
  for (auto& b : _bodies)
    if (b->rigid) b->cachedMass = -1;  // re-applies each body's gravity at the next sync
}

// --- Registration ----------------------------------------------------------------------------

namespace {
// Whether one Bullet shape serves both placed shapes (they differ only in pose).
bool SameBulletShape(const WorldShape& a, const WorldShape& b) {
  return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
         a.halfSegment == b.halfSegment && a.axis == b.axis;
}
}  // namespace

std::unique_ptr<ColliderProxy> PhysicsWorld::TakeSpareCollider(const WorldShape& world) {
  if (_spareColliders.empty()) return std::make_unique<ColliderProxy>();
  // Prefer one whose Bullet shape fits as it is: pooled objects come back with the same shapes.
  size_t pick = _spareColliders.size() - 1;
  for (size_t i = _spareColliders.size(); i-- > 0;)
    if (SameBulletShape(_spareColliders[i]->world, world)) {
      pick = i;
      break;
    }
  std::unique_ptr<ColliderProxy> p = std::move(_spareColliders[pick]);
  _spareColliders[pick] = std::move(_spareColliders.back());
  _spareColliders.pop_back();
  return p;
}

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.Proxy()) return;
  const WorldShape world = MakeWorldShape(collider);
  std::unique_ptr<ColliderProxy> p = TakeSpareCollider(world);
  // A spare keeps its Bullet shape (when it fits) and its collision object; all else starts anew.
  std::unique_ptr<btCollisionShape> shape = std::move(p->shape);
  std::unique_ptr<btCollisionObject> spareObject = std::move(p->spareObject);
  const bool shapeFits = shape && SameBulletShape(p->world, world);
  *p = ColliderProxy{};
  p->spareObject = std::move(spareObject);
  if (shapeFits) p->shape = std::move(shape);
  p->owner = this;
  p->collider = &collider;
  p->objectId = collider.ObjectIdentity();
  p->serial = _nextSerial++;
  p->index = _colliders.size();
  p->isTrigger = collider.IsTrigger();
  p->cachedShape = collider.Shape();
  p->world = world;
  p->bounds = ShapeBounds(p->world);
  p->previous = p->world;
  p->previousBounds = p->bounds;
  p->seenVersion = collider.Object()->TransformVersion();
  p->cachedParent = collider.Object()->Parent();
  p->body = RegisteredBodyAbove(collider.Object());
  collider.SetProxy(p.get());
  ColliderProxy& ref = *p;
  _colliders.push_back(std::move(p));
  if (!ref.shape) RebuildShape(ref);
  Attach(ref);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  ColliderProxy* p = collider.Proxy();
  if (!p) return;
  Detach(*p);
  collider.SetProxy(nullptr);
  // Erased in place: registration order matters to callers (overlap results).
  size_t i = p->index;
  std::unique_ptr<ColliderProxy> owned = std::move(_colliders[i]);
  _colliders.erase(_colliders.begin() + static_cast<long>(i));
  for (size_t k = i; k < _colliders.size(); ++k) _colliders[k]->index = k;
  owned->collider = nullptr;
  owned->body = nullptr;
  owned->cachedParent = nullptr;
  _spareColliders.push_back(std::move(owned));
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.Proxy()) return;
  std::unique_ptr<BodyProxy> b;
  if (_spareBodies.empty()) {
    b = std::make_unique<BodyProxy>();
  } else {
    b = std::move(_spareBodies.back());
    _spareBodies.pop_back();
    std::vector<ColliderProxy*> children = std::move(b->children);  // keeps its capacity
    children.clear();
    *b = BodyProxy{};
    b->children = std::move(children);
  }
  b->owner = this;
  b->body = &body;
  b->objectId = body.ObjectIdentity();
  b->serial = _nextSerial++;
  body.SetProxy(b.get());
  _bodies.push_back(std::move(b));
  _ownersDirty = true;
  _bodiesDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  BodyProxy* b = body.Proxy();
  if (!b) return;
  for (auto& p : _colliders)
    if (p->body == b) {
      Detach(*p);
      p->body = nullptr;
      Attach(*p);
    }
  if (b->inWorld) _dynamics->removeRigidBody(b->rigid.get());
  body.SetProxy(nullptr);
  auto it = std::find_if(_bodies.begin(), _bodies.end(), [b](const auto& owned) { return owned.get() == b; });
  std::unique_ptr<BodyProxy> owned = std::move(*it);
  _bodies.erase(it);
  // The Bullet body goes (it carries velocities); the record waits for the next registration.
  owned->rigid.reset();
  owned->compound.reset();
  owned->inWorld = false;
  owned->body = nullptr;
  _spareBodies.push_back(std::move(owned));
  _ownersDirty = true;
}

// --- Keeping Bullet in step with the scene ---------------------------------------------------

void PhysicsWorld::RebuildShape(ColliderProxy& p) {
  if (p.mode == ColliderProxy::Mode::DynamicChild && p.body && p.body->compound && p.shape)
    p.body->compound->removeChildShape(p.shape.get());
  p.shape = MakeBulletShape(p.world);
  p.shape->setUserPointer(&p);
  if (p.object) p.object->setCollisionShape(p.shape.get());
  if (p.mode == ColliderProxy::Mode::DynamicChild && p.body) p.body->compoundDirty = true;
}

void PhysicsWorld::Attach(ColliderProxy& p) {
  bool dynamicChild = p.body && p.body->dynamic && !p.isTrigger;
  if (dynamicChild) {
    p.mode = ColliderProxy::Mode::DynamicChild;
    p.body->children.push_back(&p);
    p.body->compoundDirty = true;
    return;
  }
  p.mode = p.body ? ColliderProxy::Mode::Kinematic : ColliderProxy::Mode::Static;
  if (p.spareObject) {
    // Made anew in its own storage: no state of its last registration carries over.
    btCollisionObject* raw = p.spareObject.release();
    raw->~btCollisionObject();
    p.object.reset(new (raw) btCollisionObject());
  } else {
    p.object = std::make_unique<btCollisionObject>();
  }
  p.object->setCollisionShape(p.shape.get());
  p.object->setUserPointer(&p);
  p.object->setWorldTransform(ToBt(p.world.position, p.world.rotation));
  int group = kGroupStatic, mask = kGroupDynamic;
  if (p.isTrigger) {
    p.object->setCollisionFlags(p.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    group = kGroupTrigger, mask = 0;
  } else if (p.mode == ColliderProxy::Mode::Kinematic) {
    p.object->setCollisionFlags(p.object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    group = kGroupKinematic;
  } else {
    p.object->setCollisionFlags(p.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
  }
  // Never simulated, so Bullet leaves their bounds alone; RefreshPose updates them.
  p.object->forceActivationState(ISLAND_SLEEPING);
  _dynamics->addCollisionObject(p.object.get(), group, mask);
}

void PhysicsWorld::Detach(ColliderProxy& p) {
  if (p.object) {
    _dynamics->removeCollisionObject(p.object.get());
    p.spareObject = std::move(p.object);
  }
  if (p.mode == ColliderProxy::Mode::DynamicChild && p.body) {
    // Out of the compound at once: the shape may be freed before the compound is rebuilt.
    if (p.body->compound) p.body->compound->removeChildShape(p.shape.get());
    std::erase(p.body->children, &p);
    p.body->compoundDirty = true;
  }
  p.childIndex = -1;
  p.mode = ColliderProxy::Mode::Static;
}

void PhysicsWorld::ResolveOwners() {
  _ownersDirty = false;
  for (auto& owned : _colliders) {
    ColliderProxy& p = *owned;
    BodyProxy* body = RegisteredBodyAbove(p.collider->Object());
    bool dynamicChild = body && body->dynamic && !p.isTrigger;
    bool modeOk = dynamicChild ? p.mode == ColliderProxy::Mode::DynamicChild
                               : p.mode == (body ? ColliderProxy::Mode::Kinematic : ColliderProxy::Mode::Static);
    if (body == p.body && modeOk) continue;
    Detach(p);
    p.body = body;
    Attach(p);
  }
}

bool PhysicsWorld::RefreshPose(ColliderProxy& p) {
  const SceneObject* o = p.collider->Object();
  uint64_t version = o->TransformVersion();
  if (version == p.seenVersion) return false;
  p.seenVersion = version;
  if (o->Parent() != p.cachedParent) {
    p.cachedParent = o->Parent();
    _ownersDirty = true;  // a new parent may bring a new owning body
  }
  WorldShape w = MakeWorldShape(p.cachedShape, o->Position(), o->Rotation(), o->LossyScale());
  bool resized = w.halfExtents != p.world.halfExtents || w.radius != p.world.radius || w.halfSegment != p.world.halfSegment;
  p.world = w;
  p.bounds = ShapeBounds(w);
  if (resized) RebuildShape(p);
  if (p.object) {
    p.object->setWorldTransform(ToBt(w.position, w.rotation));
    _dynamics->updateSingleAabb(p.object.get());
  } else if (p.mode == ColliderProxy::Mode::DynamicChild && p.body) {
    const SceneObject* bo = p.body->body->Object();
    btTransform local = ToBt(bo->Position(), bo->Rotation()).inverse() * ToBt(w.position, w.rotation);
    if (!(local.getOrigin() - p.childLocal.getOrigin()).fuzzyZero() ||
        std::fabs(std::fabs(local.getRotation().dot(p.childLocal.getRotation())) - 1) > 1e-6f)
      p.body->compoundDirty = true;
  }
  return true;
}

void PhysicsWorld::RebuildCompound(BodyProxy& b) {
  b.compoundDirty = false;
  if (b.inWorld) {
    _dynamics->removeRigidBody(b.rigid.get());
    b.inWorld = false;
  }
  if (b.children.empty()) return;  // a body without colliders is not simulated
  const SceneObject* bo = b.body->Object();
  btTransform inv = ToBt(bo->Position(), bo->Rotation()).inverse();
  b.compound = std::make_unique<btCompoundShape>();
  int index = 0;
  for (ColliderProxy* c : b.children) {
    c->childLocal = inv * ToBt(c->world.position, c->world.rotation);
    c->childIndex = index++;
    b.compound->addChildShape(c->childLocal, c->shape.get());
  }
  if (!b.rigid) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.compound.get());
    b.rigid = std::make_unique<btRigidBody>(info);
    b.rigid->setUserPointer(&b);
    b.rigid->setWorldTransform(ToBt(bo->Position(), bo->Rotation()));
    b.rigid->setInterpolationWorldTransform(b.rigid->getWorldTransform());
    b.syncedVersion = bo->TransformVersion();
  }
  b.rigid->setCollisionShape(b.compound.get());
  b.cachedMass = -1;
  _dynamics->addRigidBody(b.rigid.get(), kGroupDynamic, kGroupStatic | kGroupKinematic | kGroupDynamic);
  b.inWorld = true;
}

void PhysicsWorld::SyncBody(BodyProxy& b) {
  Rigidbody& rb = *b.body;
  if (b.dynamic != !rb.IsKinematic) {
    b.dynamic = !rb.IsKinematic;
    if (!b.dynamic && b.inWorld) {
      _dynamics->removeRigidBody(b.rigid.get());
      b.inWorld = false;
    }
    _ownersDirty = true;
    return;  // the owners pass moves the colliders over, then the next sync continues here
  }
  if (!b.dynamic) return;
  if (b.compoundDirty) RebuildCompound(b);
  if (!b.inWorld) return;
  btRigidBody& body = *b.rigid;
  float mass = std::max(rb.Mass, 1e-4f);
  if (mass != b.cachedMass || rb.UseGravity != b.cachedGravity) {
    btVector3 inertia(0, 0, 0);
    b.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    body.setGravity(rb.UseGravity ? ToBt(_gravity) : btVector3(0, 0, 0));
    if (rb.UseGravity)
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.cachedMass = mass;
    b.cachedGravity = rb.UseGravity;
  }
  if (rb.Drag != b.cachedDrag || rb.AngularDrag != b.cachedAngularDrag) {
    // Damping is the share of velocity lost per second: drag d keeps e^-d of it.
    body.setDamping(1.0f - std::exp(-std::max(rb.Drag, 0.0f)), 1.0f - std::exp(-std::max(rb.AngularDrag, 0.0f)));
    b.cachedDrag = rb.Drag;
    b.cachedAngularDrag = rb.AngularDrag;
  }
  const SceneObject* bo = rb.Object();
  if (bo->TransformVersion() != b.syncedVersion) {
    // Moved by hand (detached, placed, tweened): teleport, keeping the velocity.
    btTransform t = ToBt(bo->Position(), bo->Rotation());
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    body.activate(true);
    _dynamics->updateSingleAabb(&body);
    b.syncedVersion = bo->TransformVersion();
  }
}

void PhysicsWorld::ShapeChanged(ColliderProxy& p) {
  if (p.collider->IsTrigger() != p.isTrigger) {
    Detach(p);
    p.isTrigger = p.collider->IsTrigger();
    Attach(p);
  }
  p.cachedShape = p.collider->Shape();
  p.seenVersion = 0;  // remakes the world shape at once
  RefreshPose(p);
}

void PhysicsWorld::Sync() {
  // Nothing moved and nothing was registered since the last sync: the world is current.
  uint64_t epoch = SceneObject::TransformEpoch();
  if (epoch == _syncedEpoch && !_ownersDirty && !_bodiesDirty) return;
  _syncedEpoch = epoch;
  _bodiesDirty = false;
  for (auto& p : _colliders) RefreshPose(*p);
  for (int pass = 0; pass < 2; ++pass) {
    if (_ownersDirty) ResolveOwners();
    for (auto& b : _bodies) SyncBody(*b);
  }
}

void PhysicsWorld::WriteBack() {
  for (auto& owned : _bodies) {
    BodyProxy& b = *owned;
    if (!b.inWorld || !b.rigid->isActive()) continue;
    SceneObject* o = b.body->Object();
    const btTransform& t = b.rigid->getWorldTransform();
    o->SetPosition(FromBt(t.getOrigin()));
    o->SetRotation(FromBt(t.getRotation()));
    b.syncedVersion = o->TransformVersion();
  }
}

// --- The step --------------------------------------------------------------------------------

void PhysicsWorld::Simulate(float dt) {
  _bodiesDirty = true;  // body settings (mass, kinematic flag, drag) are polled once per step
  Sync();
  bool anyDynamic = std::any_of(_bodies.begin(), _bodies.end(), [](const auto& b) { return b->inWorld; });
  if (anyDynamic) {
    _dynamics->stepSimulation(dt, 0);
    WriteBack();
    for (auto& p : _colliders) RefreshPose(*p);
  }
  // A collider registered since the last step starts its path where it is now, so an object
  // switched on and then placed elsewhere does not sweep through everything in between.
  for (auto& p : _colliders)
    if (p->fresh) {
      p->previous = p->world;
      p->previousBounds = p->bounds;
      p->fresh = false;
    }
  _delivery.clear();
  _triggers.Step(_colliders, _delivery);
  for (auto& p : _colliders) {
    p->previous = p->world;
    p->previousBounds = p->bounds;
  }
  Deliver();
}

void PhysicsWorld::Deliver() {
  if (_delivery.empty()) return;
  // The two lists trade buffers, so a steady game keeps reusing both; a delivery nested in a
  // handler (a step run from inside one) takes a list of its own.
  std::vector<TriggerTracker::Entry> nested;
  std::vector<TriggerTracker::Entry>& entries = _delivering ? nested : _deliveryBuffer;
  entries.clear();
  entries.swap(_delivery);
  struct InUse {
    bool& flag;
    bool was;
    ~InUse() { flag = was; }
  } inUse{_delivering, _delivering};
  _delivering = true;
  // Still registered under the same serial, alive and switched on: a handler earlier in this
  // delivery may have switched either side off or destroyed it.
  auto valid = [](Collider* c, uint64_t serial, ObjectId id) {
    if (!ObjectTable::IsAlive(id)) return false;
    ColliderProxy* p = c->Proxy();
    return p && p->serial == serial && c->IsActiveAndEnabled() && !c->Object()->IsDestroyPending();
  };
  auto tell = [&](Collider* self, uint64_t selfSerial, ObjectId selfId, Collider* other, uint64_t otherSerial,
                  ObjectId otherId) {
    SceneObject* o = self->Object();
    for (size_t i = 0; i < o->Components().size(); ++i) {
      if (!valid(self, selfSerial, selfId) || !valid(other, otherSerial, otherId)) return;
      Component* c = o->Components()[i].get();
      if (!c->Enabled()) continue;
      try {
        c->HandleTriggerEnter(*other);
      } catch (...) {
        _runtime.ReportFailure(std::string(c->TypeName()) + ".HandleTriggerEnter on '" + o->Path() + "'",
                               std::current_exception());
      }
    }
  };
  for (const auto& e : entries) {
    if (!valid(e.trigger, e.triggerSerial, e.triggerObject) || !valid(e.other, e.otherSerial, e.otherObject)) continue;
    tell(e.trigger, e.triggerSerial, e.triggerObject, e.other, e.otherSerial, e.otherObject);
    tell(e.other, e.otherSerial, e.otherObject, e.trigger, e.triggerSerial, e.triggerObject);
  }
}
