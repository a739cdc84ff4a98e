#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

#include "core/scene/ObjectId.h"
#include "core/scene/Routine.h"
#include "core/scene/SceneObject.h"

class Collider;
template <class T>
struct Declarer;

// Declares a component's type name and its copy for templates. Put it first in the class body.
// CopyInto makes the same copy in storage kept from a destroyed copy of the type (see
// Runtime::Instantiate); over-aligned types keep to fresh storage.
// The friend lets the component's field declaration (CAROM_DECLARE, core/registry/Declare.h)
// name its private fields. HasHooks tells, from the type alone, whether it (or a base between it
// and Component) overrides the per-frame and per-step hooks.
#define CAROM_COMPONENT(Type)                                                          \
 public:                                                                               \
  unsigned HasHooks() const override {                                                 \
    return (std::is_same_v<decltype(&Type::HandleUpdate), void (Component::*)()> ? 0u : kUpdateHook) | \
           (std::is_same_v<decltype(&Type::HandlePhysicsStep), void (Component::*)()> ? 0u : kPhysicsStepHook); \
  }                                                                                    \
  static constexpr const char* StaticTypeName() { return #Type; }                      \
  const char* TypeName() const override { return #Type; }                              \
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Type>(*this); } \
  Component* CopyInto(void* storage) const override { return ::new (storage) Type(*this); }    \
  bool FitsReusedStorage() const override { return alignof(Type) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__; } \
  friend struct ::Declarer<Type>;                                                      \
                                                                                       \
 private:

// Base of every game and engine component. The runtime calls the hooks below on the main thread,
// each through a failure-catching entry point (a thrown failure is logged and ends only that call):
//
//   HandleCreate       once, when the object first comes alive active; in a loaded scene every
//                      component's HandleCreate runs before any HandleEnable.
//   HandleEnable       each time the component becomes active and enabled.
//   HandleStart        once, before the first HandleUpdate, after every creation step of its scene.
//   HandlePhysicsStep  each fixed physics step (0.02 s of scaled time), before the simulation.
//   HandleUpdate       each frame, after the starts that are due.
//   HandleTriggerEnter when a collider enters a trigger on this object (after the simulation).
//   HandleDisable      each time it stops being active and enabled, and before destruction.
//   HandleDestroy      once, when its object is destroyed at the end of a frame (if it was created).
//
// Naming rule: every hook the engine calls on game code, here and in the pointer handler
// interfaces (core/ui/PointerEvents.h), is Handle<Event>. Game code keeps On<Event> for its own
// signals and operations and never declares a member named Handle<...> other than an override of
// a hook, so a game name and an engine hook cannot meet in one class. Mark every hook override
// `override`: a misspelt or outdated hook name then fails to compile instead of never being called.
// An override does not call Component's own version of a hook.
class Component {
 public:
  Component() = default;
  Component(const Component& other) : _enabled(other._enabled) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  virtual const char* TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Clone's copy made in raw storage from a destroyed component of the same type.
  virtual Component* CopyInto(void* /*storage*/) const { return nullptr; }
  virtual bool FitsReusedStorage() const { return false; }
  // The hooks the type overrides (CAROM_COMPONENT's answer; without it, both are assumed). The
  // runtime never walks a component to a hook its type does not have: the walks of each frame
  // and step then cost the components that do something, not the many interface pieces and
  // pooled copies that never will.
  static constexpr unsigned kUpdateHook = 1, kPhysicsStepHook = 2;
  virtual unsigned HasHooks() const { return kUpdateHook | kPhysicsStepHook; }

  SceneObject* Object() const { return _object; }
  ObjectId ObjectIdentity() const { return _object ? _object->Id() : ObjectId{}; }
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return _enabled && _object && _object->ActiveInHierarchy(); }
  bool IsCreated() const { return _created; }

  // Starts a routine owned by this component: its first step runs inside this call.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  virtual void HandleTriggerEnter(Collider& /*other*/) {}

 protected:
  virtual void HandleCreate() {}
  virtual void HandleEnable() {}
  virtual void HandleStart() {}
  // The base versions note that the type has no such hook, and the runtime stops calling it:
  // most components (every piece of the interface) have none, and a frame walks them all. An
  // override never calls these.
  virtual void HandleUpdate() { _noUpdateHook = true; }
  virtual void HandlePhysicsStep() { _noPhysicsStepHook = true; }
  virtual void HandleDisable() {}
  virtual void HandleDestroy() {}

 private:
  friend class Runtime;
  friend class SceneObject;
  SceneObject* _object = nullptr;
  bool _enabled = true;
  bool _created = false;
  bool _started = false;
  bool _enableCalled = false;  // the last enable step ran without a matching disable
  bool _destroyed = false;
  bool _noUpdateHook = false;
  bool _noPhysicsStepHook = false;
};
