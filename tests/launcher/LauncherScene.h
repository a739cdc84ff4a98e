/*
 * Supplies the shared stage for launcher tests, built in steps that each test picks. Level() makes
 * the wall and the preview, Gun() a platform gun or ballista with its shell, and Launcher() the
 * catcher and the controller, which is handed the preview from Level(). The controller gets no gun
 * here; a test passes one with SetGun(). Tap(), Drag() and Up() raise the static input events, so
 * they reach whatever is subscribed and not one chosen object.
 */
#pragma once
#include "core/render/Animator.h"
#include "core/render/LineRenderer.h"
#include "core/render/Picture.h"
#include "flow/InputListener.h"
#include "launcher/Balista.h"
#include "launcher/Canon.h"
#include "launcher/PlatformGun.h"
#include "shell/ShellScene.h"
#include "shell/TracePainter.h"
#include "shell/TriggerShell.h"

// A launcher at the origin aiming north (+z) at a wall whose face is z = 6: the shared preview,
// guns built on demand, a catcher trigger on the way out, and the launcher controller.
class LauncherScene : public ShellScene {
 protected:
  ~LauncherScene() override {
    InputListener::OnTap.UnsubscribeCallback(this);
  }

  void Level() {
    // Centred at z = 6.5 and 1 deep, so the near face is at 6.5 - 0.5 = 6.
    Wall({0, 0, 6.5f}, {12, 4, 1});
    Runtime::BuildScope scope(runtime);
    SceneObject* p = runtime.CreateObject("Trace");
    SceneObject* main = runtime.CreateObject("Main", p);
    main->AddComponent<LineRenderer>()->SetPositionCount(2);
    SceneObject* second = runtime.CreateObject("Second", p);
    second->AddComponent<LineRenderer>()->SetPositionCount(2);
    arrow = runtime.CreateObject("Arrow", p);
    painter = p->AddComponent<TracePainter>();
    DeclaredFields(*painter)
        .Set("_traceShowDistance", 3.0)
        .Object("_traceMain", main)
        .Object("_traceSecond", second)
        .Set("_wallLayer", kWallMask)
        .Object("_arrow", arrow);
  }

  // A platform gun (or ballista) at the origin whose shell rests at its origin.
  template <class G = PlatformGun>
  G* Gun(const char* picture = "white") {
    Shell* s = MakeShell({0, 0, 0});
    Runtime::BuildScope scope(runtime);
    SceneObject* segment = runtime.CreateObject("Segment", gun);
    SceneObject* fire = runtime.CreateObject("FirePoint", segment);
    // Fire point and backward point sit one unit ahead of and behind the segment as its children,
    // so both swing round with it when it turns.
    fire->SetLocalPosition({0, 0, 1});
    SceneObject* back = runtime.CreateObject("Backward", segment);
    back->SetLocalPosition({0, 0, -1});
    G* g = gun->AddComponent<G>();
    DeclaredFields fields(*g);
    // The turn speed of 1000 lets a single drag event finish the turn: at 60 frames a second the
    // share is 1000 / 60, well over the whole way, where a speed of 14 gives only 14 / 60.
    fields.Set("_referenseSprite", picture)
        .Object("_shell", s->Object())
        .Object("_rotatingSegment", segment)
        .Object("_firePoint", fire)
        .Object("_backwardPoint", back)
        .Set("_rotateSpeed", 1000.0);
    // Decided at compile time, so the animator is built only for a Balista. The state names are
    // the ones its tests read back.
    if constexpr (std::is_same_v<G, Balista>) {
      auto* animator = gun->AddComponent<Animator>();
      Animator::State load, shoot;
      load.Name = "Load";
      load.Kind = Animator::Motion::Load;
      shoot.Name = "Shoot";
      shoot.Kind = Animator::Motion::Recoil;
      animator->States = {load, shoot};
      fields.Object("_animator", gun);
    }
    return g;
  }

  Canon* Launcher() {
    Runtime::BuildScope scope(runtime);
    catcher = runtime.CreateObject("Catcher");
    // Stands between the fire point at z = 1 and the wall at 6. The box is 0.5 deep and covers z
    // from 2.75 to 3.25; being a trigger, it lets the shell pass through.
    catcher->SetPosition({0, 0, 3});
    auto* box = catcher->AddComponent<BoxCollider>();
    box->SetSize({4, 4, 0.5f});
    box->SetIsTrigger(true);
    catcher->AddComponent<TriggerShell>();
    canon = runtime.CreateObject("Canon")->AddComponent<Canon>();
    // Reads painter->Object(), so Level() must have run before.
    DeclaredFields(*canon).Object("_tracePainter", painter->Object()).Objects("_shellCatchers", {catcher});
    return canon;
  }

  void Tap(Vec3 p) { InputListener::OnTap.Raise(p); }
  void Drag(Vec3 p) { InputListener::OnDrag.Raise(p); }
  void Up(Vec3 p) { InputListener::OnUp.Raise(p); }

  // Null until the matching builder has run: Level() fills the first two, Launcher() the others,
  // and a repeated call overwrites them.
  TracePainter* painter = nullptr;
  SceneObject* arrow = nullptr;
  SceneObject* catcher = nullptr;
  Canon* canon = nullptr;
};
