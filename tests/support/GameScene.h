#pragma once
#include <string>
#include <type_traits>

#include "core/math/Vec3.h"
#include "core/scene/Runtime.h"
#include "core/services/Random.h"
#include "core/ui/PointerInput.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "enemies/Enemy.h"
#include "launcher/Canon.h"
#include "scenes/AssetLibrary.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

// The game's own build (scenes, templates, tables) on the real engine, headless, on a portrait
// screen, with a finger on the pointer input. Saves go to a fresh data directory.
class GameSceneFixture : public RuntimeFixture {
 protected:
  GameSceneFixture() : input(runtime), library(runtime, std::string(CAROM_SOURCE_DIR) + "/assets") {
    Screen::SetSize(540, 960);
    Random::InitState(5);
    library.InstallScenes();
  }

  void Tap(Vec3 at) {
    input.Down(0, at);
    Step();
    input.Up(0, at);
    Step();
  }
  static Vec3 CentreOf(RectTransform& rect) {
    Vec3 corners[4];
    rect.ScreenCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
  }
  // The T on the object at `path` under a component's object (as a scene file names it, from
  // that object down), or the object itself.
  template <class T>
  static T* Part(const Component* c, const char* path) {
    SceneObject* o = c->Object()->Find(path);
    if constexpr (std::is_same_v<T, SceneObject>) return o;
    else return o ? o->GetComponent<T>() : nullptr;
  }
  static Vec3 CentreOf(SceneObject& object) { return CentreOf(*object.GetComponent<RectTransform>()); }

  // Presses low on the screen, pulls the finger towards the player `pullX` pixels aside and lets
  // go: the gun aims up the field.
  void AimAndRelease(float pullX) {
    input.Down(0, {270, 400, 0});
    Step();
    for (int i = 1; i <= 6; ++i) {
      input.Move(0, {270 + pullX * i / 6.0f, 400 - 40.0f * i, 0});
      Step();
    }
    input.Up(0, {270 + pullX, 160, 0});
    Step();
  }

  // When the launcher is ready, pulls back and releases towards the unit nearest the keep (the
  // gun aims along press minus pointer, screen y as world z). The release is queued for the
  // caller's next step. False when there was nothing to shoot or the launcher was busy.
  bool FireAtNearestUnit() {
    Canon* launcher = runtime.FindFirst<Canon>();
    Enemy* nearest = nullptr;
    for (Enemy* e : runtime.FindAll<Enemy>())
      if (!nearest || e->Object()->Position().z < nearest->Object()->Position().z) nearest = e;
    if (!launcher || !launcher->IsReady() || !nearest) return false;
    Vec3 aim = nearest->Object()->Position() - launcher->Object()->Position();
    aim = Vec3{aim.x, 0, aim.z}.Normalized() * 150.0f;
    const Vec3 from{270, 300, 0};
    const Vec3 to{from.x - aim.x, from.y - aim.z, 0};
    input.Down(0, from);
    Step();
    for (int i = 1; i <= 4; ++i) {
      input.Move(0, from + (to - from) * (i / 4.0f));
      Step();
    }
    input.Up(0, to);
    return true;
  }

  TempDataDir data;  // first, so the scene's saves land in it
  PointerInput input;
  AssetLibrary library;
};
