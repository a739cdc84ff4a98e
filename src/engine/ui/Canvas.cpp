/*
 * Fits canvases to the screen and walks their object trees for layout, hit testing and drawing.
 * Raycast and CollectUi both run Layout first, so they work on freshly placed rectangles. Drawing
 * order decides hits: within a canvas the last match wins, and across canvases the search starts
 * at the highest SortOrder.
 */
#include "core/ui/Canvas.h"

#include <algorithm>

#include "core/scene/Runtime.h"
#include "core/ui/Graphic.h"
#include "core/ui/HorizontalLayout.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"

float Canvas::ScaleFactor() {
  // The smaller ratio keeps the whole reference area on the screen: twice its width and three
  // times its height gives 2.
  return std::min(Screen::Width() / kReferenceWidth, Screen::Height() / kReferenceHeight);
}

Vec2 Canvas::Size() {
  float s = ScaleFactor();
  // In canvas units, so the axis with room to spare exceeds the reference: in that example the
  // height is 1.5 times it.
  return {Screen::Width() / s, Screen::Height() / s};
}

Rect Canvas::ChildRect() const {
  const Vec2 size = Size();
  if (!FitSafeArea) return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  const Rect safe = Screen::SafeArea();
  const float s = ScaleFactor(), w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // Moves the origin from the screen's corner to its centre, then turns pixels into canvas units.
  return {(safe.x - w * 0.5f) / s, (safe.y - h * 0.5f) / s, safe.width / s, safe.height / s};
}

std::vector<Canvas*> Canvas::Ordered() {
  std::vector<Canvas*> all;
  Ordered(all);
  return all;
}

void Canvas::Ordered(std::vector<Canvas*>& out) {
  // Emptied before the runtime is looked up, so without one the caller gets no stale pointers.
  out.clear();
  Runtime* runtime = Runtime::TryCurrent();
  if (!runtime) return;
  runtime->FindAll(out);
  // Insertion sort: stable, and unlike std::stable_sort it needs no buffer.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->SortOrder < out[j - 1]->SortOrder; --j) std::swap(out[j], out[j - 1]);
}

Canvas* Canvas::Main() {
  auto all = Ordered();
  // The highest SortOrder; among equals, the one FindAll gave last.
  return all.empty() ? nullptr : all.back();
}

void Canvas::Place() {
  SceneObject* o = Object();
  if (!o) return;
  float s = ScaleFactor();
  Vec3 centre{Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0};
  if (o->Parent()) {
    o->SetPosition(centre);
  } else if (o->LocalPosition() != centre) {
    o->SetLocalPosition(centre);
  }
  if (o->LocalScale() != Vec3{s, s, 1}) o->SetLocalScale({s, s, 1});
}

namespace {
void LayoutBelow(SceneObject* object) {
  if (!object->ActiveInHierarchy()) return;
  // The layout is applied before the children sync, and each child syncs before its own subtree is
  // visited.
  if (auto* layout = object->GetComponent<HorizontalLayout>(); layout && layout->IsActiveAndEnabled()) layout->Apply();
  for (SceneObject* child : object->Children()) {
    if (auto* rt = child->GetComponent<RectTransform>()) rt->Sync();
    LayoutBelow(child);
  }
}

// Depth-first in drawing order; the last hit is the topmost.
void RaycastBelow(SceneObject* object, Vec3 screen, SceneObject*& hit) {
  if (!object->ActiveInHierarchy()) return;
  for (auto& c : object->Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->RaycastTarget || !g->IsActiveAndEnabled()) continue;
    RectTransform* rt = object->GetComponent<RectTransform>();
    if (rt && rt->ContainsScreenPoint(screen)) {
      hit = object;
      // One matching graphic is enough for this object; its children are still tried and may
      // replace the hit.
      break;
    }
  }
  for (SceneObject* child : object->Children()) RaycastBelow(child, screen, hit);
}

void CollectBelow(SceneObject* object, UiDrawList& list) {
  if (!object->ActiveInHierarchy()) return;
  for (auto& c : object->Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    // A graphic on an object without a RectTransform is not drawn.
    if (g && g->IsActiveAndEnabled() && object->GetComponent<RectTransform>()) g->CollectUi(list);
  }
  for (SceneObject* child : object->Children()) CollectBelow(child, list);
}
}  // namespace

void Canvas::Layout() {
  Place();
  if (Object()) LayoutBelow(Object());
}

SceneObject* Canvas::Raycast(Vec3 screen) {
  Layout();
  SceneObject* hit = nullptr;
  if (Object()) RaycastBelow(Object(), screen, hit);
  return hit;
}

SceneObject* Canvas::RaycastAll(Vec3 screen) {
  // Beside the play area nothing is drawn, so nothing there (a panel parked off-screen) takes a press.
  if (!Screen::Contains(screen)) return nullptr;
  // Kept between calls (pointer events arrive on the main thread only, one at a time).
  static std::vector<Canvas*> all;
  // Refilled on each call; only the vector's storage is reused.
  Ordered(all);
  // From the front canvas backwards; the first hit ends the search, so canvases behind it are not
  // even laid out.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (SceneObject* hit = (*it)->Raycast(screen)) return hit;
  return nullptr;
}

void Canvas::CollectUi(UiDrawList& list) {
  Layout();
  if (Object()) CollectBelow(Object(), list);
}
