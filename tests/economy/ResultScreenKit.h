#pragma once
#include <functional>
#include <string>

#include "hud/HudFixture.h"
#include "scenes/AssetLibrary.h"
#include "support/DeclaredFields.h"

// A result screen copied from its shipped template, counting the fixture's spawner's kills. The
// copy comes alive once `fields` has set what the level scene would (the template leaves the
// spawner to it).
class ResultScreenFixture : public HudFixture {
 protected:
  ResultScreenFixture() : library(runtime, std::string(CAROM_SOURCE_DIR) + "/assets") {}

  template <class Panel>
  Panel* Place(const std::string& templateName, const std::function<void(DeclaredFields&)>& fields = {}) {
    Runtime::BuildScope scope(runtime);
    screen = library.Instantiate(templateName);
    Panel* panel = screen->GetComponent<Panel>();
    DeclaredFields declared(*panel);
    declared.Object("_enemyManager", spawner->Object());
    if (fields) fields(declared);
    return panel;
  }
  // A component on the screen's object at `path` (relative to the screen's root).
  template <class T>
  T* At(const char* path) const {
    SceneObject* o = screen->Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  SceneObject* Object(const char* path) const { return screen->Find(path); }

  AssetLibrary library;
  SceneObject* screen = nullptr;
};
