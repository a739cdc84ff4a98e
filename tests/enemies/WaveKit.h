#pragma once
#include <memory>
#include <vector>

#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Text.h"
#include "economy/UpgradeManager.h"
#include "enemies/EnemyManager.h"
#include "enemies/UnitKit.h"
#include "flow/EnemySO.h"
#include "flow/Curtain.h"
#include "flow/GameProcessManager.h"
#include "hud/HitPointsManager.h"
#include "hud/ProgressBarManager.h"
#include "services/PoolManager.h"
#include "shell/TriggerEnemy.h"
#include "support/DeclaredFields.h"
#include "tools/BoobleSort.h"
#include "tools/FrostManager.h"
#include "tools/FrostSettup.h"
#include "tools/GradientKilling.h"

// The wave's own pieces built in code: unit pools, spawn areas, the keep with its trigger, the
// spawner, the keep's hit points, the wave bar, the sweep, the freeze controller (at the origin,
// default freeze, thaws 0.5 s apart, sharing the sweep's sorter) and a level flow controller
// holding one parameter row. The controller has no launcher here, so its creation step stops (logged) once
// it has chosen the row; the spawner only needs the row, and the bar gets its goal here.
struct WaveKit {
  PoolManager* pools = nullptr;
  EnemyManager* spawner = nullptr;
  TriggerEnemy* keepTrigger = nullptr;
  BoxCollider* keepArea = nullptr;
  GameProcessManager* level = nullptr;
  ProgressBarManager* bar = nullptr;
  Text* waveTitle = nullptr;
  HitPointsManager* keep = nullptr;
  GradientKilling* sweep = nullptr;
  FrostManager* frost = nullptr;
  std::shared_ptr<FrostSettup> frostSettup = std::make_shared<FrostSettup>();

  static Pool Entry(const char* name, Enemy* tpl) {
    Pool p;
    p.Name = name;
    p.StartCount = 3;
    p.PoolObject = tpl->PoolObj();
    return p;
  }
  template <class T>
  static T* Ui(Runtime& rt, const char* name, SceneObject* parent) {
    SceneObject* o = rt.CreateObject(name, parent);
    o->AddComponent<RectTransform>();
    if constexpr (std::is_same_v<T, RectTransform>) {
      return o->GetComponent<RectTransform>();
    } else {
      return o->AddComponent<T>();
    }
  }

  WaveKit(Runtime& rt, LevelParrams row, std::vector<Bounds> areas) {
    Enemy* small = unit_kit::UnitTemplate(rt, "SmallUnit", 1, false);
    Enemy* mid = unit_kit::UnitTemplate(rt, "MidUnit", 2, true);
    Enemy* big = unit_kit::UnitTemplate(rt, "BigUnit", 3, true);
    {
    Runtime::BuildScope scope(rt);
    pools = rt.CreateObject("Pools")->AddComponent<PoolManager>();
    pools->Pools() = {Entry("Small", small), Entry("Mid", mid), Entry("Big", big)};

    SceneObject* keepObject = rt.CreateObject("Keep");
    keepObject->SetPosition({0, 1, -20});
    keepArea = keepObject->AddComponent<BoxCollider>();
    keepArea->SetSize({20, 2, 2});
    keepArea->SetIsTrigger(true);
    keepArea->Nav = NavRole::Ignore;
    keepTrigger = keepObject->AddComponent<TriggerEnemy>();

    SceneObject* sweepObject = rt.CreateObject("Sweep");
    sweepObject->SetPosition({0, 0, -20});
    sweep = sweepObject->AddComponent<GradientKilling>();
    sweep->BoobleSort = sweepObject->AddComponent<BoobleSort>();
    frost = rt.CreateObject("Frost")->AddComponent<FrostManager>();
    DeclaredFields(*frost)
        .Set("_boobleSort", sweep->BoobleSort)
        .Set("_unfrostGap", 0.5f)
        .Set("_frostSettup", frostSettup);

    SceneObject* canvas = rt.CreateObject("Canvas");
    SceneObject* manager = rt.CreateObject("Wave");
    spawner = manager->AddComponent<EnemyManager>();
    DeclaredFields(*spawner)
        .Set("_poolManager", pools)
        .Set("_targetArea", keepArea)
        .Set("_triggerEnemy", keepTrigger)
        .Set("_frostManager", frost)
        .Set("_canvasHPbar", canvas->AddComponent<Canvas>());
    std::vector<SceneObject*> spawnAreas;
    for (const Bounds& b : areas) {
      SceneObject* area = rt.CreateObject("SpawnArea");
      area->SetPosition(b.Center());
      auto* box = area->AddComponent<BoxCollider>();
      box->SetSize(b.Size());
      box->SetIsTrigger(true);
      box->Nav = NavRole::Ignore;
      spawnAreas.push_back(area);
    }
    DeclaredFields(*spawner).Objects("_spawnAreas", spawnAreas);

    SceneObject* hud = rt.CreateObject("Hud", canvas);
    keep = hud->AddComponent<HitPointsManager>();
    RectTransform* hpBar = Ui<RectTransform>(rt, "HPBar", hud);
    keep->HP_bar = hpBar;
    keep->HP_text = Ui<Text>(rt, "HPText", hpBar->Object());
    DeclaredFields(*keep)
        .Set("_fillYellow", Ui<ProgressBar>(rt, "Yellow", hpBar->Object()))
        .Set("_fill", Ui<ProgressBar>(rt, "Fill", hpBar->Object()))
        .Set("_enemyManager", spawner);
    SceneObject* waveBar = rt.CreateObject("WaveBar", canvas);
    bar = waveBar->AddComponent<ProgressBarManager>();
    DeclaredFields(*bar)
        .Set("_progressBar", waveBar)
        .Set("_fill", Ui<ProgressBar>(rt, "WaveFill", waveBar))
        .Set("_textLevel", waveTitle = Ui<Text>(rt, "WaveTitle", waveBar))
        .Set("_enemyManager", spawner);

    level = rt.CreateObject("Level")->AddComponent<GameProcessManager>();
    DeclaredFields(*level)
        .Set("_enemySO", std::make_shared<EnemySO>(std::vector<LevelParrams>{row}))
        .Set("_progressBar", bar)
        .Set("_gradientKilling", sweep)
        .Set("_enemyManager", spawner)
        .Set("_hitPointsManager", keep);
    // Only its signal is needed: the creation step subscribes to it before choosing the row.
    DeclaredFields(*level).Set("_statsManager", rt.CreateObject("Upgrades")->AddComponent<UpgradeManager>());
    Curtain* curtain = Ui<Curtain>(rt, "Curtain", canvas);
    DeclaredFields(*curtain).Set("_curtain", curtain->Object()->AddComponent<Image>());
    DeclaredFields(*level).Set("_curtian", curtain);
    DeclaredFields(*spawner).Set("_levelManager", level);
    }
    // The controller's creation stopped before the bar's set-up (no launcher here).
    bar->SetWinPoints(row.PointsToWin);
    // Nor did it give the keep its hit points; a keep that fell at the first arrival would run the
    // defeat, which needs result screens this kit does not have.
    keep->SetStartHitPoint(100);
  }

  // The units out of their pools, in pool order.
  std::vector<Enemy*> Live() const {
    std::vector<Enemy*> out;
    for (SceneObject* c : pools->Object()->Children())
      if (c->ActiveSelf()) out.push_back(c->GetComponent<Enemy>());
    return out;
  }
};
