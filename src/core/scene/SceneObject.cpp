/*
 * Keeps the tree of scene objects consistent: placement, parent links, active flags and component
 * ownership. Changes to local values or to the parent go through Touch, which advances the version
 * of the object and its descendants; world getters compare their stamps with that version and
 * recompute only when it has moved. SetActive and SetParent work out the new effective active
 * state and hand it to the runtime only when it differs from the stored one.
 */
#include "core/scene/SceneObject.h"

#include <algorithm>

#include "core/scene/Component.h"
#include "core/scene/Runtime.h"

SceneObject::SceneObject(Runtime& runtime, std::string name) : _runtime(&runtime) {
  _name = std::move(name);
  _id = ObjectTable::Register(this);
}

// A value held by SceneObject itself escapes ResetForReuse: the class holds SceneObjectFields and
// only the runtime, the two lists and the transform version (the sum as 64-bit builds lay it out).
static_assert(sizeof(void*) != 8 || sizeof(SceneObject) == sizeof(SceneObjectFields) + sizeof(Runtime*) +
                                                               2 * sizeof(std::vector<void*>) + sizeof(uint64_t),
              "a field SceneObject::ResetForReuse does not reset: declare it in SceneObjectFields");

void SceneObject::ResetForReuse(std::string name) {
  // The assignment replaces only the inherited fields and overwrites the old id without releasing
  // it, so that id must be gone from the table beforehand.
  static_cast<SceneObjectFields&>(*this) = SceneObjectFields{};
  _name = std::move(name);
  _id = ObjectTable::Register(this);
  _children.clear();
  _components.clear();
  ++_transformVersion;
}

SceneObject::~SceneObject() { ObjectTable::Release(_id); }

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  bool parentActive = _parent ? _parent->_activeInHierarchy : true;
  bool now = parentActive && active;
  // Switching on a child of an inactive parent changes only its own flag: the effective state was
  // false and stays false, so the runtime is not told.
  if (now != _activeInHierarchy) _runtime->ActivationChanged(*this, now);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
  _activeInHierarchy = parentActive && _activeSelf;
  for (SceneObject* c : _children) c->UpdateActiveInHierarchy(_activeInHierarchy);
}

void SceneObject::MarkSurviveLoads() {
  // Only a root can carry the mark, so a child is detached first, keeping its world placement.
  if (_parent) SetParent(nullptr, true);
  _surviveLoads = true;
}

void SceneObject::Touch() {
  ++s_transformEpoch;
  ++_transformVersion;
  for (SceneObject* c : _children) c->Touch();
}

void SceneObject::DropWorldCache() {
  // The version starts at 1 and only counts up, so a stamp of 0 never matches and the next read
  // recomputes.
  _worldPositionAt = _worldRotationAt = _worldScaleAt = 0;
  for (SceneObject* c : _children) c->DropWorldCache();
}

uint64_t SceneObject::TransformVersion() const { return _transformVersion; }

void SceneObject::SetLocalPosition(Vec3 p) {
  _localPosition = p;
  Touch();
}
void SceneObject::SetLocalRotation(Quat q) {
  _localRotation = q.Normalized();
  Touch();
}
void SceneObject::SetLocalScale(Vec3 s) {
  _localScale = s;
  Touch();
}

// The world values are computed as before and kept until the transform version moves on, so a
// cached value is bit for bit the one a fresh walk up the parents would give.
Vec3 SceneObject::Position() const {
  if (!_parent) return _localPosition;
  if (_worldPositionAt != _transformVersion) {
    // The parent's own getters use their caches too, so the climb stops at ancestors that are
    // still current.
    _worldPosition = _parent->TransformPoint(_localPosition);
    _worldPositionAt = _transformVersion;
  }
  return _worldPosition;
}

Quat SceneObject::Rotation() const {
  if (!_parent) return _localRotation;
  if (_worldRotationAt != _transformVersion) {
    _worldRotation = (_parent->Rotation() * _localRotation).Normalized();
    _worldRotationAt = _transformVersion;
  }
  return _worldRotation;
}

Vec3 SceneObject::LossyScale() const {
  if (!_parent) return _localScale;
  if (_worldScaleAt != _transformVersion) {
    _worldScale = Vec3::Scale(_parent->LossyScale(), _localScale);
    _worldScaleAt = _transformVersion;
  }
  return _worldScale;
}

void SceneObject::SetPosition(Vec3 p) { SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p); }

void SceneObject::SetRotation(Quat q) {
  SetLocalRotation(_parent ? _parent->Rotation().Inverse() * q.Normalized() : q);
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
  Vec3 p = Rotation() * Vec3::Scale(LossyScale(), local) + Vec3{};
  return Position() + p;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  Vec3 d = Rotation().Inverse() * (world - Position());
  Vec3 s = LossyScale();
  // An axis scaled to nothing cannot be inverted and gives 0 instead of infinity: an unrotated
  // offset of (4, 5, 6) under scale (2, 0, 1) becomes (2, 0, 6).
  auto safe = [](float v) { return std::abs(v) < 1e-12f ? 0.0f : 1.0f / v; };
  return {d.x * safe(s.x), d.y * safe(s.y), d.z * safe(s.z)};
}

void SceneObject::SetParent(SceneObject* parent, bool worldStays) {
  if (parent == _parent || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // Read before relinking, because the getters work through the current parent.
  Vec3 worldPos = Position();
  Quat worldRot = Rotation();
  Vec3 worldScale = LossyScale();
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (parent) parent->_children.push_back(this);
  if (worldStays) {
    _localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    _localRotation = parent ? (parent->Rotation().Inverse() * worldRot).Normalized() : worldRot;
    Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
    // World scale 3 under a parent scale of 2 gives local 1.5; under a parent scale of 0 the 3 is
    // kept as it is.
    auto div = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
    _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // Needed even when the local values stay as they were, since the new parent alone changes the
  // world placement.
  Touch();
  bool parentActive = parent ? parent->_activeInHierarchy : true;
  bool now = parentActive && _activeSelf;
  // Comes last because handlers may run here and must see the finished links and placement.
  if (now != _activeInHierarchy) _runtime->ActivationChanged(*this, now);
}

// Follows the first child with a matching name at each level and never backtracks: with two
// children "Gun" where only the second has "FirePoint", "Gun/FirePoint" finds nothing. Inactive
// children count, and an empty path returns the object itself.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (SceneObject* c : at->_children)
      if (c->_name == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->_parent) o = o->_parent;
  return o;
}

// An object is not its own child, which is why SetParent tests for itself separately.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = _parent; o; o = o->_parent)
    if (o == ancestor) return true;
  return false;
}

std::string SceneObject::Path() const {
  return _parent ? _parent->Path() + "/" + _name : _name;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_object = this;
  _components.push_back(std::move(component));
  // The creation step may run inside this call, so the back pointer and the list entry must
  // already be in place.
  _runtime->ComponentAttached(raw);
}
