#pragma once
#include <type_traits>

#include "core/ui/ProgressBar.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Text.h"
#include "enemies/EnemyManager.h"
#include "shell/TriggerEnemy.h"
#include "support/DeclaredFields.h"
#include "support/RuntimeFixture.h"

// A runtime with a spawner that only serves as the source of its two signals (its object goes
// inactive before its first frame, so it never reads level parameters).
class HudFixture : public RuntimeFixture {
 protected:
  HudFixture() {
    SceneObject* trigger = runtime.CreateObject("KeepTrigger");
    auto* relay = trigger->AddComponent<TriggerEnemy>();
    SceneObject* o = runtime.CreateObject("Spawner");
    spawner = o->AddComponent<EnemyManager>();
    DeclaredFields(*spawner).Set("_triggerEnemy", relay);
    o->SetActive(false);
  }
  template <class T>
  T* Ui(const char* name, SceneObject* parent = nullptr) {
    SceneObject* o = runtime.CreateObject(name, parent);
    if constexpr (std::is_same_v<T, RectTransform>) {
      return o->AddComponent<RectTransform>();
    } else {
      o->AddComponent<RectTransform>();
      return o->AddComponent<T>();
    }
  }
  EnemyManager* spawner;
};
