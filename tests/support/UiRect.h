#pragma once
#include <optional>
#include <string>

#include "core/math/Vec2.h"
#include "core/scene/Runtime.h"
#include "core/ui/RectTransform.h"

// Where a test's UI rectangle goes; what is left unset keeps RectTransform's own default.
struct RectPlacement {
  std::optional<Vec2> anchorMin = std::nullopt;
  std::optional<Vec2> anchorMax = std::nullopt;
  std::optional<Vec2> pivot = std::nullopt;
  std::optional<Vec2> anchored = std::nullopt;
  std::optional<Vec2> size = std::nullopt;
};

// A new object under `parent` (or a root) with a RectTransform placed as given.
inline RectTransform* UiRect(Runtime& runtime, const std::string& name, SceneObject* parent, const RectPlacement& at) {
  auto* r = runtime.CreateObject(name, parent)->AddComponent<RectTransform>();
  if (at.anchorMin || at.anchorMax) r->SetAnchors(at.anchorMin.value_or(r->AnchorMin()), at.anchorMax.value_or(r->AnchorMax()));
  if (at.pivot) r->SetPivot(*at.pivot);
  if (at.size) r->SetSizeDelta(*at.size);
  if (at.anchored) r->SetAnchoredPosition(*at.anchored);
  return r;
}
