#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/math/Quat.h"
#include "core/math/Vec3.h"
#include "core/scene/ObjectId.h"

class Component;
class Runtime;

// A scene object's own values, each as construction leaves it. A destroyed copy's object made new
// again for the next copy of its template (SceneObject::ResetForReuse) is given a fresh set of
// these by assignment, so a value added here cannot be missed by the reset.
struct SceneObjectFields {
  ObjectId _id;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _born = false;
  bool _template = false;
  bool _destroyPending = false;
  bool _surviveLoads = false;
  int _sceneIndex = -1;
  // The template this object is a whole copy of (set on the copy's root), so that its storage can
  // serve the next copy of that template once it is destroyed.
  ObjectId _copyOf;
  int _parkIndex = -1;  // its place in the parked copy it goes to while it is being destroyed
  SceneObject* _parent = nullptr;
  Vec3 _localPosition;
  Quat _localRotation;
  Vec3 _localScale = Vec3::One();
  // World placement of an object with a parent as last computed, each valid while its stamp equals
  // the transform version (which every move of the object or of a parent bumps; never 0).
  mutable Vec3 _worldPosition;
  mutable Quat _worldRotation;
  mutable Vec3 _worldScale;
  mutable uint64_t _worldPositionAt = 0;
  mutable uint64_t _worldRotationAt = 0;
  mutable uint64_t _worldScaleAt = 0;
};

// A node of the scene: a transform in a hierarchy, an active flag, a tag, a layer and components.
// Made through Runtime::CreateObject or by copying a template; destroyed through Runtime::Destroy,
// which takes effect at the end of the frame. Every pointer to one may outlive it: hold a Ref or
// an ObjectId and check before use.
class SceneObject : private SceneObjectFields {
 public:
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  ObjectId Id() const { return _id; }
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  // Active flag of its own, and whether it and every parent are active.
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  // Runs the enable or disable step of every component whose effective state changes.
  void SetActive(bool active);

  // True from Runtime::Destroy on; the object stays usable until the end of the frame.
  bool IsDestroyPending() const { return _destroyPending; }
  // Keeps the object (a root) and its children when another scene loads.
  void MarkSurviveLoads();
  bool SurvivesLoads() const { return _surviveLoads; }

  // Transform. Local values are relative to the parent; world values to the scene.
  Vec3 LocalPosition() const { return _localPosition; }
  Quat LocalRotation() const { return _localRotation; }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 LossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }
  // Bumped whenever this object's world placement may have changed (its own or a parent's move).
  uint64_t TransformVersion() const;
  // Bumped whenever any object's placement changes: lets caches skip a scan when nothing moved.
  static uint64_t TransformEpoch() { return s_transformEpoch; }

  // Hierarchy. worldStays keeps the world placement (a detach keeps it by default).
  SceneObject* Parent() const { return _parent; }
  void SetParent(SceneObject* parent, bool worldStays = true);
  const std::vector<SceneObject*>& Children() const { return _children; }
  size_t ChildCount() const { return _children.size(); }
  SceneObject* Child(size_t i) const { return _children.at(i); }
  // A descendant by a '/'-separated path of names ("Gun/FirePoint"), or none.
  SceneObject* Find(std::string_view path) const;
  SceneObject* Root();
  bool IsChildOf(const SceneObject* ancestor) const;
  // The path of names from the root ("Level/Launcher/Gun"), for messages.
  std::string Path() const;

  // Components. Adding one to an object already alive runs its creation step at once (and its
  // enable step when the object is active); inside a build scope both wait for the scope's end.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }
  // The same for a component made elsewhere (by type name, from a scene file).
  Component* AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Depth-first through this object and its descendants; includeInactive takes switched-off ones.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* c : _children)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents<T>(out);
    for (SceneObject* c : _children) c->GetComponentsInChildren<T>(out, includeInactive);
  }
  // This object or the nearest parent that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->_parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // The runtime it lives in.
  Runtime& Host() const { return *_runtime; }
  // Alive: its components have been handed to the lifecycle (copies of templates, scene objects).
  bool IsBorn() const { return _born; }
  // Part of a template: never alive, never found, only copied.
  bool IsTemplate() const { return _template; }
  // Build index of the scene it belongs to (-1 for survivors and templates).
  int SceneIndex() const { return _sceneIndex; }

 private:
  friend class Runtime;
  SceneObject(Runtime& runtime, std::string name);
  void AttachComponent(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parentActive);
  void Touch();
  // Forgets the cached world placement of this object and its descendants, after a change to the
  // local values or the parent made without Touch.
  void DropWorldCache();

  // A parked object made as new, under a fresh id: every field of SceneObjectFields as
  // construction leaves it. The lists, empty by now, keep their storage, and the transform version
  // goes on counting, so caches never take the object for its old self.
  void ResetForReuse(std::string name);

  // Besides SceneObjectFields, only what a reuse keeps:
  Runtime* _runtime;
  std::vector<SceneObject*> _children;
  std::vector<std::unique_ptr<Component>> _components;
  mutable uint64_t _transformVersion = 1;
  static inline uint64_t s_transformEpoch = 1;
};
