#pragma once
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/scene/ObjectId.h"

class Component;
class SceneObject;
// The holder of a target: the object a component belongs to, or the object itself. A reference
// (and a signal subscriber) lives as long as its holder.
ObjectId HolderIdOf(const Component* component);
ObjectId HolderIdOf(const SceneObject* object);

// Thrown when code reaches through a reference that is unset or whose object is gone.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The untyped part of a reference; the template copier redirects these.
class RefBase {
 public:
  Component* TargetComponent() const { return _component; }
  SceneObject* TargetObject() const { return _object; }
  ObjectId Holder() const { return _holder; }
  // Points the reference elsewhere (used when a template copy redirects it to its own objects).
  void Retarget(Component* component) { _component = component, _object = nullptr, _holder = component ? HolderIdOf(component) : ObjectId{}; }
  void Retarget(SceneObject* object) { _component = nullptr, _object = object, _holder = object ? HolderIdOf(object) : ObjectId{}; }

 protected:
  RefBase() = default;
  RefBase(const RefBase& other);
  RefBase& operator=(const RefBase&) = default;

  Component* _component = nullptr;
  SceneObject* _object = nullptr;
  ObjectId _holder;
};

// A reference to a scene object or a component that knows when its object is gone.
// Get() gives none for an unset or gone target; -> and * throw MissingReferenceError instead.
// A reference copied while a template is copied points at the copy's own objects.
template <class T>
class Ref : public RefBase {
  static constexpr bool kIsObject = std::is_base_of_v<SceneObject, T>;

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Set(target); }
  Ref(const Ref&) = default;
  Ref& operator=(const Ref&) = default;
  Ref& operator=(T* target) {
    Set(target);
    return *this;
  }

  T* Get() const {
    if (!ObjectTable::IsAlive(_holder)) return nullptr;
    if constexpr (kIsObject) {
      return static_cast<T*>(_object);
    } else {
      return static_cast<T*>(_component);
    }
  }
  T* operator->() const { return &Require(); }
  T& operator*() const { return Require(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsSet() const { return _component || _object; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  void Set(T* target) {
    if constexpr (kIsObject) {
      Retarget(static_cast<SceneObject*>(target));
    } else {
      Retarget(static_cast<Component*>(target));
    }
  }
  T& Require() const {
    if (T* t = Get()) return *t;
    throw MissingReferenceError(IsSet() ? "the referenced object has been destroyed" : "the reference is not set");
  }
};
