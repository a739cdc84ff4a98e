/*
 * Supplies what the physics tests share: a runtime, builders that create an object and attach a
 * collider, and a component that logs trigger entries. The builders return plain pointers to
 * components that nothing here deletes. Near is only declared here; its one definition is in
 * RaycastTest.cpp, so test programs that call it must link that file.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/physics/BoxCollider.h"
#include "core/physics/CapsuleCollider.h"
#include "core/physics/Physics.h"
#include "core/physics/Rigidbody.h"
#include "core/physics/SphereCollider.h"
#include "core/scene/Runtime.h"

// Records every trigger entry it is told about, by the other collider's object name.
class TriggerRecorder : public Component {
  CAROM_COMPONENT(TriggerRecorder)
 public:
  std::vector<std::string> entries;
  void HandleTriggerEnter(Collider& other) override { entries.push_back(other.Object()->Name()); }
};

// A fresh runtime with fixed physics steps, and builders for the usual bodies.
class PhysicsTest : public ::testing::Test {
 protected:
  Runtime rt;

  // One frame of exactly one physics step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) rt.Frame(Runtime::kFixedDeltaTime);
  }

  // The position is in world space even with a parent: a child given y = 10 under a body at y = 10
  // sits level with it.
  SceneObject* Object(const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
    SceneObject* o = rt.CreateObject(name, parent);
    o->SetPosition(position);
    return o;
  }
  // The layer is set before the collider is added, so the collider never exists on another layer.
  BoxCollider* Box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}, int layer = 0) {
    SceneObject* o = Object(name, position);
    o->SetLayer(layer);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  SphereCollider* Sphere(const std::string& name, Vec3 position, float radius, SceneObject* parent = nullptr) {
    auto* s = Object(name, position, parent)->AddComponent<SphereCollider>();
    s->SetRadius(radius);
    return s;
  }
  // Returns the pointer with its own type, so a call can wrap Box and still give a BoxCollider.
  template <class C>
  static C* MakeTrigger(C* collider) {
    collider->SetIsTrigger(true);
    return collider;
  }
  static Rigidbody* Kinematic(Collider* c) {
    auto* rb = c->Object()->AddComponent<Rigidbody>();
    rb->IsKinematic = true;
    return rb;
  }
  // Each call adds another recorder with its own list, even on the same object.
  static TriggerRecorder* Record(Collider* c) { return c->Object()->AddComponent<TriggerRecorder>(); }
};

::testing::AssertionResult Near(Vec3 a, Vec3 b, float tolerance = 1e-3f);
