#pragma once
#include <string>

#include "core/navigation/NavMeshAgent.h"
#include "core/navigation/NavMeshSurface.h"
#include "core/physics/BoxCollider.h"
#include "core/render/Animator.h"
#include "core/render/Material.h"
#include "core/render/ParticleEffect.h"
#include "core/render/SkinnedMeshRenderer.h"
#include "core/scene/Runtime.h"
#include "core/ui/RectTransform.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAnimator.h"
#include "enemies/HitPointBar.h"
#include "services/PoolObject.h"
#include "support/DeclaredFields.h"

// Builds unit templates and a walkable floor in code, as the enemy templates do in data.
namespace unit_kit {

inline Animator::State RunState(const std::string& name) {
  Animator::State s;
  s.Name = name;
  s.Kind = Animator::Motion::Bob;
  s.SpeedParameter = "RunSpeed";
  return s;
}

// A dormant bar template: a panel holding a background, the yellow line and the red line, each line
// stretched over the panel's 1900 units so that a right inset of 0 is a full line.
inline HitPointBar* BarTemplate(Runtime& rt, const std::string& name) {
  SceneObject* root = rt.CreateTemplateObject(name);
  auto* rect = root->AddComponent<RectTransform>();
  auto* bar = root->AddComponent<HitPointBar>();
  SceneObject* panel = rt.CreateTemplateObject("Panel", root);
  auto* panelRect = panel->AddComponent<RectTransform>();
  panelRect->SetSizeDelta({1900, 200});
  auto line = [&](const char* lineName) {
    auto* r = rt.CreateTemplateObject(lineName, panel)->AddComponent<RectTransform>();
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    return r;
  };
  DeclaredFields(*bar)
      .Set("_yellowLine", line("Yellow"))
      .Set("_redLine", line("Red"))
      .Set("_panel", panelRect)
      .Set("_rectTransform", rect);
  return bar;
}

// A dormant unit template with full hit points `hp`; with `bar` it carries a bar template (and so
// shows the impact effect and the flash).
inline Enemy* UnitTemplate(Runtime& rt, const std::string& name, int hp, bool bar, float speed = 4.0f) {
  SceneObject* root = rt.CreateTemplateObject(name);
  root->AddComponent<PoolObject>();
  auto* agent = root->AddComponent<NavMeshAgent>();
  agent->Speed = speed;
  agent->Acceleration = 100;
  SceneObject* model = rt.CreateTemplateObject("Model", root);
  auto* look = model->AddComponent<SkinnedMeshRenderer>();
  look->SetSharedMaterial(Material::Make({0.2f, 0.8f, 0.2f}));
  auto* animator = root->AddComponent<Animator>();
  animator->States = {RunState("Idle"), RunState("Run"), RunState("RunMid"), RunState("RunBig")};
  animator->Target = model;
  auto* driver = root->AddComponent<EnemyAnimator>();
  DeclaredFields(*driver).Set("_animator", animator);
  SceneObject* point = rt.CreateTemplateObject("EffectPoint", root);
  point->SetLocalPosition({0, 1, 0});

  auto* e = root->AddComponent<Enemy>();
  DeclaredFields(*e)
      .Set("_hitPoints", hp)
      .Set("_navMeshAgent", agent)
      .Set("_poolObject", root->GetComponent<PoolObject>())
      .Set("_enemyAnimator", driver)
      .Set("_skinnedMeshRenderer", look)
      .Set("_skinnedMeshRendererBody", look)
      .Set("_unfrostPS", rt.CreateTemplateObject(name + "Thaw")->AddComponent<ParticleEffect>())
      .Set("_unfrostPS_Point", point)
      .Set("_hitImpactPS", rt.CreateTemplateObject(name + "Impact")->AddComponent<ParticleEffect>())
      .Set("_hitImpactPS_Point", point)
      .Set("_hpBarTarget", point);
  if (bar) DeclaredFields(*e).Set("_hitPointBarPrefab", BarTemplate(rt, name + "Bar"));
  return e;
}

// The parts of a unit or bar made here (or from the game's unit and bar templates, which name
// them the same way).
inline SkinnedMeshRenderer* Look(const Enemy* e) { return e->Object()->Find("Model")->GetComponent<SkinnedMeshRenderer>(); }
inline SceneObject* EffectPoint(const Enemy* e) { return e->Object()->Find("EffectPoint"); }
inline EnemyAnimator* Driver(const Enemy* e) { return e->Object()->GetComponent<EnemyAnimator>(); }
inline SceneObject* BarPanel(const HitPointBar* b) { return b->Object()->Find("Panel"); }
inline RectTransform* BarLine(const HitPointBar* b, const char* line) {
  return BarPanel(b)->Find(line)->GetComponent<RectTransform>();
}

// A live copy of a template at `position`.
inline Enemy* Spawn(Runtime& rt, const Enemy& tpl, Vec3 position) {
  Enemy* e = rt.Instantiate(tpl);
  e->Object()->SetPosition(position);
  return e;
}

// A flat walkable floor of `size` (x, z) with its top at y = 0, and its built surface.
inline NavMeshSurface* Floor(Runtime& rt, float sizeX, float sizeZ, Vec3 centre = {}) {
  SceneObject* floor = rt.CreateObject("Floor");
  floor->SetPosition({centre.x, -0.5f, centre.z});
  auto* box = floor->AddComponent<BoxCollider>();
  box->SetSize({sizeX, 1, sizeZ});
  box->Nav = NavRole::Walkable;
  auto* surface = floor->AddComponent<NavMeshSurface>();
  surface->CellSize = 0.4f;
  surface->Build();
  return surface;
}

}  // namespace unit_kit
