#pragma once
#include "core/Signal.h"
#include "core/physics/Collider.h"
#include "core/scene/Component.h"
#include "core/scene/SceneObject.h"

// A relay on an object with a trigger collider: when another collider enters the trigger and that
// collider's own object (not a parent, not a child) carries a T, or a kind derived from T,
// OnTrigger is raised with it. Only entries are reported; an inactive or disabled relay reports
// nothing. Listeners subscribe in code and decide what the contact means.
template <class T>
class TriggerBase : public Component {
 public:
  TriggerBase() = default;
  TriggerBase(const TriggerBase& other) : Component(other), OnTrigger(other.OnTrigger) {}

  Signal<T*> OnTrigger;

  // Called by the physics world after the step in which `other` started to overlap this object.
  void HandleTriggerEnter(Collider& other) override {
    if (!IsActiveAndEnabled()) return;
    SceneObject* entering = other.Object();
    if (!entering || entering == Object()) return;
    if (T* found = entering->GetComponent<T>()) OnTrigger.Raise(found);
  }
};
