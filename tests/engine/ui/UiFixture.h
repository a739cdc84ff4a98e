#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/scene/Runtime.h"
#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "core/ui/PointerInput.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "support/UiRect.h"

// A runtime with pointer input and one canvas at a chosen screen size.
struct UiWorld {
  explicit UiWorld(int width = 540, int height = 960) {
    Screen::SetSize(width, height);
    Screen::ResetSafeArea();
    input = std::make_unique<PointerInput>(runtime);
    canvas = runtime.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // A rectangle under `parent` (the canvas when none) with the given placement.
  RectTransform* Rect(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchored, Vec2 size,
                      SceneObject* parent = nullptr) {
    return UiRect(runtime, name, parent ? parent : canvas, {anchorMin, anchorMax, pivot, anchored, size});
  }
  // A centred box that takes pointer hits.
  SceneObject* Button(const std::string& name, Vec2 anchored, Vec2 size, SceneObject* parent = nullptr) {
    RectTransform* r = Rect(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, anchored, size, parent);
    r->Object()->AddComponent<Image>();
    return r->Object();
  }
  void Frame() { runtime.Frame(1.0f / 60.0f); }

  Runtime runtime;
  std::unique_ptr<PointerInput> input;
  SceneObject* canvas = nullptr;
};
