#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/physics/BoxCollider.h"
#include "core/physics/Rigidbody.h"
#include "core/physics/SphereCollider.h"
#include "core/render/MeshRenderer.h"
#include "core/scene/Runtime.h"
#include "enemies/Enemy.h"
#include "shell/Shell.h"
#include "shell/TriggerEnemy.h"
#include "shell/TriggerTools.h"
#include "support/DeclaredFields.h"
#include "support/RuntimeFixture.h"
#include "tools/Tools.h"

// A tool that counts how often it is set off. Setting a tool off removes it, so the count lives
// apart from the component and outlasts it.
class CountingTool : public Tools {
  CAROM_COMPONENT(CountingTool)
 public:
  std::shared_ptr<int> used = std::make_shared<int>(0);

 protected:
  void MakeEffect() override { ++*used; }
};

// Builders for a level in code: walls on the wall layer, a shell resting under its gun, and
// walking things that the shell's triggers can meet.
class ShellScene : public RuntimeFixture {
 protected:
  static constexpr int kWallLayer = 8;
  static constexpr int kWallMask = 1 << kWallLayer;

  ~ShellScene() override { Shell::OnPointReach.UnsubscribeCallback(this); }

  BoxCollider* Wall(Vec3 center, Vec3 size, const std::string& tag = "Untagged") {
    SceneObject* o = runtime.CreateObject("Wall");
    o->SetPosition(center);
    o->SetLayer(kWallLayer);
    o->SetTag(tag);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  // Walls at x = +-half and z = +-half around the origin, 1 thick, 4 high.
  void Box(float half) {
    Wall({half + 0.5f, 0, 0}, {1, 4, 2 * half + 2});
    Wall({-half - 0.5f, 0, 0}, {1, 4, 2 * half + 2});
    Wall({0, 0, half + 0.5f}, {2 * half + 2, 4, 1});
    Wall({0, 0, -half - 0.5f}, {2 * half + 2, 4, 1});
  }

  // A shell under a gun object at `at`; the caller may set more fields before it comes alive.
  Shell* MakeShell(Vec3 at, bool rotatable = false) {
    Runtime::BuildScope scope(runtime);
    gun = runtime.CreateObject("Gun");
    gun->SetPosition(at);
    SceneObject* s = runtime.CreateObject("Shell", gun);
    auto* body = s->AddComponent<Rigidbody>();
    body->IsKinematic = true;
    s->AddComponent<SphereCollider>()->SetRadius(0.2f);
    mesh = runtime.CreateObject("Mesh", s);
    mesh->AddComponent<MeshRenderer>();
    enemyTrigger = runtime.CreateObject("EnemyTrigger", s);
    auto* et = enemyTrigger->AddComponent<SphereCollider>();
    et->SetRadius(0.3f);
    et->SetIsTrigger(true);
    enemyTrigger->AddComponent<TriggerEnemy>();
    toolTrigger = runtime.CreateObject("ToolTrigger", s);
    auto* tt = toolTrigger->AddComponent<SphereCollider>();
    tt->SetRadius(0.3f);
    tt->SetIsTrigger(true);
    toolTrigger->AddComponent<TriggerTools>();
    trailPos = runtime.CreateObject("TrailPos", s);
    shell = s->AddComponent<Shell>();
    DeclaredFields(*shell)
        .Object("_triggerEnemy", enemyTrigger)
        .Object("_triggerTools", toolTrigger)
        .Object("_meshRenderer", mesh)
        .Object("_trailPos", trailPos)
        .Set("_wallLayer", kWallMask)
        .Set("_isRotatable", rotatable)
        .Set("_rotateSpeed", 0.5);
    return shell;
  }

  // A thing with a kinematic body and a collider, standing at `at`, carrying C.
  template <class C>
  C* Walker(Vec3 at) {
    SceneObject* o = runtime.CreateObject("Walker");
    o->SetPosition(at);
    o->AddComponent<Rigidbody>()->IsKinematic = true;
    o->AddComponent<SphereCollider>()->SetRadius(0.3f);
    return o->AddComponent<C>();
  }

  // Records every OnPointReach with the frame it came in.
  void RecordArrivals() {
    Shell::OnPointReach.SubscribeCallback({}, this, [this](Vec3 p) { arrivals.push_back(p); });
  }

  // Steps until `arrivals` has `count` entries or `seconds` have passed.
  void StepUntilArrivals(size_t count, float seconds = 10) {
    for (float t = 0; t < seconds && arrivals.size() < count; t += kDelta) Step();
  }

  SceneObject* gun = nullptr;
  SceneObject* mesh = nullptr;
  SceneObject* enemyTrigger = nullptr;
  SceneObject* toolTrigger = nullptr;
  SceneObject* trailPos = nullptr;
  Shell* shell = nullptr;
  std::vector<Vec3> arrivals;
};

inline ::testing::AssertionResult NearVec(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  if ((a - b).Magnitude() <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not within " << tolerance
                                       << " of (" << b.x << ", " << b.y << ", " << b.z << ")";
}
