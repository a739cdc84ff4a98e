/*
 * Places a scene object inside its parent's rectangle from anchors, pivot, an anchored offset and
 * a size delta. Sync is the hub: it takes in moves made directly on the object, then computes the
 * local position and writes it back, and the position getters and setters run through it. Sizes
 * are worked out on demand by asking the parent chain, while Look caches the component lookups
 * that both paths need.
 */
#include "core/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "core/ui/Canvas.h"
#include "core/ui/Screen.h"

const RectTransform::Lookups& RectTransform::Look(SceneObject& o) {
  SceneObject* parent = o.Parent();
  const ObjectId parentId = parent ? parent->Id() : ObjectId{};
  const size_t parentComponents = parent ? parent->Components().size() : 0;
  Lookups& l = _lookups;
  // The cached pointers hold as long as the object, its parent and both component counts are the
  // same; reparenting or adding a component changes a key and repeats the lookups.
  if (!l.self.IsNone() && l.self == o.Id() && l.selfComponents == o.Components().size() && l.parent == parentId &&
      l.parentComponents == parentComponents)
    return l;
  l.self = o.Id();
  l.selfComponents = o.Components().size();
  l.parent = parentId;
  l.parentComponents = parentComponents;
  l.selfIsCanvas = o.GetComponent<Canvas>() != nullptr;
  l.parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  l.parentCanvas = parent ? parent->GetComponent<Canvas>() : nullptr;
  return l;
}

Rect RectTransform::ParentRect() {
  if (SceneObject* o = Object(); o && o->Parent()) {
    const Lookups& l = Look(*o);
    // A RectTransform on the parent wins over its Canvas. LocalRect asks for the parent's own
    // size, so this climbs until a canvas or the screen ends it.
    if (l.parentRect) return l.parentRect->LocalRect();
    if (l.parentCanvas) return l.parentCanvas->ChildRect();
  }
  return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void RectTransform::Sync() {
  SceneObject* o = Object();
  if (!o) return;
  // The canvas places its own object.
  const Lookups& l = Look(*o);
  if (l.selfIsCanvas) return;
  if (l.parentCanvas) l.parentCanvas->Place();
  Vec3 local = o->LocalPosition();
  // Someone else moved the object since the last Sync, so the move is kept as offset: written x
  // 100, now 130, turns an anchored x of 10 into 40. On the first Sync there is nothing to compare
  // with.
  if (_hasWritten && local != _written) {
    _anchored.x += local.x - _written.x;
    _anchored.y += local.y - _written.y;
    _z = local.z;
  }
  Rect p = ParentRect();
  // The pivot picks the point between the anchors. With a parent from -200 to 200, anchors 0.25
  // and 0.75 and pivot 0.5, that point is x = 0 and the anchored offset is added to it.
  Vec2 anchor = Vec2::Lerp(_anchorMin, _anchorMax, _pivot);
  Vec3 want{p.x + p.width * anchor.x + _anchored.x, p.y + p.height * anchor.y + _anchored.y, _z};
  if (want != local) o->SetLocalPosition(want);
  _written = want;
  _hasWritten = true;
}

Vec2 RectTransform::AnchoredPosition() {
  Sync();
  return _anchored;
}
void RectTransform::SetAnchoredPosition(Vec2 p) {
  // Takes in an outside move before the value is replaced; otherwise the second Sync would add
  // that move on top of `p`. The other anchored setters need the same order.
  Sync();
  _anchored = p;
  Sync();
}
Vec3 RectTransform::AnchoredPosition3D() {
  Sync();
  return {_anchored.x, _anchored.y, _z};
}
void RectTransform::SetAnchoredPosition3D(Vec3 p) {
  Sync();
  _anchored = {p.x, p.y};
  _z = p.z;
  Sync();
}
void RectTransform::SetAnchoredX(float x) {
  Sync();
  _anchored.x = x;
  Sync();
}
void RectTransform::SetAnchoredY(float y) {
  Sync();
  _anchored.y = y;
  Sync();
}

Vec2 RectTransform::OffsetMin() {
  Sync();
  return _anchored - Vec2::Scale(_sizeDelta, _pivot);
}
Vec2 RectTransform::OffsetMax() {
  Sync();
  return _anchored + Vec2::Scale(_sizeDelta, Vec2::One() - _pivot);
}
void RectTransform::SetOffsetMin(Vec2 v) {
  // Reading the opposite edge first keeps it fixed. With max x 100, v 20 and pivot 0.5, the size
  // delta becomes 80 and the anchored x 60.
  Vec2 max = OffsetMax();
  _sizeDelta = max - v;
  _anchored = v + Vec2::Scale(_sizeDelta, _pivot);
  Sync();
}
void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 min = OffsetMin();
  _sizeDelta = v - min;
  _anchored = min + Vec2::Scale(_sizeDelta, _pivot);
  Sync();
}

Vec2 RectTransform::Size() {
  SceneObject* o = Object();
  if (o && Look(*o).selfIsCanvas) return Canvas::Size();
  Rect p = ParentRect();
  // Parent width 400, anchors 0.25 and 0.75 and a delta of 20 give 220; with equal anchors the
  // delta is the size itself. SetSize solves the same sum for the delta.
  return {p.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x, p.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::LocalRect() {
  Vec2 s = Size();
  Vec2 pivot = _pivot;
  if (Object() && Look(*Object()).selfIsCanvas) pivot = {0.5f, 0.5f};
  return {-s.x * pivot.x, -s.y * pivot.y, s.x, s.y};
}

void RectTransform::SetSize(Vec2 size) {
  Rect p = ParentRect();
  _sizeDelta = {size.x - p.width * (_anchorMax.x - _anchorMin.x), size.y - p.height * (_anchorMax.y - _anchorMin.y)};
}

void RectTransform::ScreenCorners(Vec3 out[4]) {
  Sync();
  // Parents first, so the transform chain is current.
  for (SceneObject* a = Object() ? Object()->Parent() : nullptr; a; a = a->Parent()) {
    if (auto* rt = a->GetComponent<RectTransform>()) rt->Sync();
    if (auto* canvas = a->GetComponent<Canvas>()) canvas->Place();
  }
  Rect r = LocalRect();
  SceneObject* o = Object();
  // Counter-clockwise from the bottom left. ContainsScreenPoint relies on corners 1 and 3 being
  // the neighbours of corner 0.
  const Vec3 local[4] = {{r.x, r.y, 0}, {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x, r.y + r.height, 0}};
  for (int i = 0; i < 4; ++i) out[i] = o ? o->TransformPoint(local[i]) : local[i];
}

Rect RectTransform::ScreenRect() {
  Vec3 c[4];
  ScreenCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vec3 screen) {
  Vec3 c[4];
  ScreenCorners(c);
  // Inside the (possibly turned) parallelogram: project onto its two edges.
  Vec3 e1 = c[1] - c[0], e2 = c[3] - c[0];
  Vec3 d{screen.x - c[0].x, screen.y - c[0].y, 0};
  e1.z = e2.z = 0;
  float l1 = e1.SqrMagnitude(), l2 = e2.SqrMagnitude();
  // A rectangle with no width or height can't be hit, and the divisions below stay clear of zero.
  if (l1 <= 1e-12f || l2 <= 1e-12f) return false;
  float u = Vec3::Dot(d, e1) / l1, v = Vec3::Dot(d, e2) / l2;
  return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}
