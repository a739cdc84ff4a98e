/*
 * Lists which scene each level plays, as text. The build order comes from the asset library, and
 * the never-drawn range is read out of the first scene in that order. Both go to SceneDraw::Choose
 * for each level, so the choice itself is not repeated here.
 */
#include "lab/SceneMap.h"

#include "core/data/Json.h"
#include "core/scene/Runtime.h"
#include "flow/SceneDraw.h"
#include "scenes/AssetLibrary.h"

namespace {
// `_nonRandomizableRange` of the start-up scene's LevelManager; the component's default when unset.
int NeverDrawnRange(const DataValue& startup) {
  // This value stands whenever the search comes up short: no objects list, no LevelManager, or a
  // range that is not an integer.
  int range = 3;
  const DataValue* objects = startup.IsRecord() ? startup.Find("objects") : nullptr;
  if (!objects || !objects->IsList()) return range;
  for (const DataValue& object : objects->Items()) {
    const DataValue* components = object.IsRecord() ? object.Find("components") : nullptr;
    if (!components || !components->IsList()) continue;
    for (const DataValue& c : components->Items()) {
      const DataValue* type = c.IsRecord() ? c.Find("type") : nullptr;
      if (!type || !type->IsString() || type->AsString() != "LevelManager") continue;
      // The search goes on after a match, so with several LevelManagers the last one holding an
      // integer range decides.
      if (const DataValue* r = c.Find("_nonRandomizableRange"); r && r->IsInteger()) range = static_cast<int>(r->AsInteger());
    }
  }
  return range;
}
}  // namespace

std::string SceneMapText(const std::string& assetsDir, int firstLevel, int lastLevel) {
  // Declared before the library that is built on it, and so destroyed after it.
  Runtime runtime;
  AssetLibrary library(runtime, assetsDir);
  const BuildOrder& build = library.Build();
  const int count = static_cast<int>(build.scenes.size());
  const int range = NeverDrawnRange(Json::ReadFile(library.ScenePath(build.scenes.front())));
  std::string text;
  // Both ends are included, and a first level above the last gives empty text. The checked at()
  // throws if a chosen index falls outside the build order.
  for (int level = firstLevel; level <= lastLevel; ++level)
    text += std::to_string(level) + " " + build.scenes.at(SceneDraw::Choose(level, count, range)) + "\n";
  return text;
}
