/*
 * Turns interface elements into textured quads and text blocks on a draw list, and advances the
 * state behind them. The CollectUi methods take the rectangle's four screen corners, cut or move
 * them by fractions of the edges where needed, and add the result; without a rectangle, or with
 * alpha at or below zero, they add nothing. HorizontalLayout instead rewrites its children's
 * rectangles, and SkeletonGraphic imitates an animation by moving one picture along formulas of
 * the time that Advance has built up.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/render/Picture.h"
#include "core/scene/Time.h"
#include "core/ui/Graphic.h"
#include "core/ui/HorizontalLayout.h"
#include "core/ui/Image.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/RectTransform.h"
#include "core/ui/SkeletonGraphic.h"
#include "core/ui/Text.h"
#include "core/ui/UiDrawList.h"

RectTransform* Graphic::Rectangle() const { return Object() ? Object()->GetComponent<RectTransform>() : nullptr; }

namespace {
// A sub-rectangle of the local rect (fractions fx0..fx1, fy0..fy1) to screen corners.
void SubCorners(const Vec3 c[4], float fx0, float fy0, float fx1, float fy1, Vec3 out[4]) {
  // c[0] is the origin, c[1] lies along x and c[3] along y. Working with edge vectors keeps the
  // result right for a rotated or scaled rectangle.
  Vec3 ex = c[1] - c[0], ey = c[3] - c[0];
  out[0] = c[0] + ex * fx0 + ey * fy0;
  out[1] = c[0] + ex * fx1 + ey * fy0;
  out[2] = c[0] + ex * fx1 + ey * fy1;
  out[3] = c[0] + ex * fx0 + ey * fy1;
}

void DrawSliced(UiDrawList& list, const Picture* p, const Vec3 c[4], Vec2 size, float border, Colour color) {
  float bw = p->Border / static_cast<float>(p->Width()), bh = p->Border / static_cast<float>(p->Height());
  // Border in local units, shrunk when the rectangle is smaller than two borders.
  float bx = std::min(border, size.x * 0.5f), by = std::min(border, size.y * 0.5f);
  // Cut positions as fractions of the rectangle: width 100 and border 20 give 0, 0.2, 0.8, 1. At
  // width 30 the border shrinks to 15, giving 0, 0.5, 0.5, 1 and a middle column of no width.
  float fx[4] = {0, size.x > 0 ? bx / size.x : 0, size.x > 0 ? 1 - bx / size.x : 1, 1};
  float fy[4] = {0, size.y > 0 ? by / size.y : 0, size.y > 0 ? 1 - by / size.y : 1, 1};
  float ux[4] = {0, bw, 1 - bw, 1}, uy[4] = {0, bh, 1 - bh, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      Vec3 q[4];
      SubCorners(c, fx[i], fy[j], fx[i + 1], fy[j + 1], q);
      list.Quad(p, q, {ux[i], uy[j]}, {ux[i + 1], uy[j + 1]}, color);
    }
}
}  // namespace

void Image::CollectUi(UiDrawList& list) const {
  RectTransform* rt = Rectangle();
  if (!rt || Color.a <= 0) return;
  Vec3 c[4];
  rt->ScreenCorners(c);
  if (ImageType == Type::Sliced && Sprite && Sprite->Border > 0) {
    DrawSliced(list, Sprite, c, rt->Size(), Sprite->Border * BorderScale, Color);
    return;
  }
  if (ImageType == Type::Filled) {
    float f = std::clamp(FillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    // FillAmount 0.25 gives 0 to 0.25 from the start, or 0.75 to 1 from the other end. The same
    // range serves as texture coordinates, so the picture is cropped and not squeezed.
    float a = FillOrigin == Origin::Start ? 0 : 1 - f, b = FillOrigin == Origin::Start ? f : 1;
    Vec3 q[4];
    if (Fill == FillMethod::Horizontal) {
      SubCorners(c, a, 0, b, 1, q);
      list.Quad(Sprite, q, {a, 0}, {b, 1}, Color);
    } else {
      SubCorners(c, 0, a, 1, b, q);
      list.Quad(Sprite, q, {0, a}, {1, b}, Color);
    }
    return;
  }
  list.Quad(Sprite, c, {0, 0}, {1, 1}, Color);
}

void Text::CollectUi(UiDrawList& list) const {
  RectTransform* rt = Rectangle();
  if (!rt || _text.empty() || Color.a <= 0) return;
  Vec3 c[4];
  rt->ScreenCorners(c);
  Vec2 size = rt->Size();
  float ppu = size.x > 0 ? (c[1] - c[0]).Magnitude() / size.x : 1;
  list.TextBlock(*this, c, ppu);
}

void ProgressBar::SetValue(float value) {
  if (value != _value) ++_revision;
  _value = value;
}
void ProgressBar::SetPicture(const Picture* picture) {
  if (picture != _picture) ++_revision;
  _picture = picture;
}
void ProgressBar::CollectUi(UiDrawList& list) const {
  RectTransform* rt = Rectangle();
  // clamp would let NaN through, so a value that is not finite counts as 0; infinity too draws no
  // bar.
  float f = std::isfinite(_value) ? std::clamp(_value, 0.0f, 1.0f) : 0.0f;
  if (!rt || f <= 0 || Color.a <= 0) return;
  Vec3 c[4], q[4];
  rt->ScreenCorners(c);
  SubCorners(c, 0, 0, f, 1, q);
  list.Quad(_picture, q, {0, 0}, {f, 1}, Color);
}

void HorizontalLayout::Apply() {
  SceneObject* o = Object();
  if (!o) return;
  float x = PaddingLeft;
  for (SceneObject* child : o->Children()) {
    if (!child->ActiveSelf()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    Vec2 size = rt->Size();
    Vec2 pivot = rt->Pivot();
    // Size measured under the old anchors; keep it under the new ones.
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetSizeDelta(size);
    // The pivot offset turns the running left edge into a pivot position. Padding 10, spacing 5
    // and two children 100 wide with pivot 0.5 land at 60 and 165.
    rt->SetAnchoredPosition({x + size.x * pivot.x, (pivot.y - 0.5f) * size.y});
    x += size.x + Spacing;
  }
}

namespace {
float AnimationDuration(const std::string& name) {
  // Pose tests the same words in the same order, so the two must change together; a name with both
  // "drag" and "tap" counts as a drag.
  if (name.find("drag") != std::string::npos) return 2.0f;
  if (name.find("tap") != std::string::npos || name.find("click") != std::string::npos) return 0.6f;
  return 1.0f;
}
}  // namespace

SkeletonGraphic::TrackEntry& SkeletonGraphic::SetAnimation(int track, const std::string& animation, bool loop) {
  if (track != 0) throw std::out_of_range("SkeletonGraphic: only track 0 exists, asked for track " + std::to_string(track));
  _entry = TrackEntry{};
  _entry.Animation = animation;
  _entry.Loop = loop;
  _entry.Duration = AnimationDuration(animation);
  _playing = true;
  return _entry;
}
SkeletonGraphic::TrackEntry* SkeletonGraphic::GetCurrent(int track) { return track == 0 && _playing ? &_entry : nullptr; }
void SkeletonGraphic::ClearTrack(int track) {
  if (track == 0) _playing = false;
}
void SkeletonGraphic::Advance(float dt) {
  if (!_playing) return;
  _entry.Time += dt * _entry.TimeScale;
  // A one-shot stays at its end; a looping time keeps growing and Pose wraps it.
  if (!_entry.Loop && _entry.Time > _entry.Duration) _entry.Time = _entry.Duration;
}
void SkeletonGraphic::HandleUpdate() { Advance(Time::DeltaTime()); }

void SkeletonGraphic::Pose(float& dx, float& dy, float& scale) const {
  dx = dy = 0;
  scale = 1;
  if (!_playing) return;
  const float pi = 3.14159265f;
  float u = _entry.Duration > 0 ? std::fmod(_entry.Time, _entry.Duration) / _entry.Duration : 0;
  // A time held at Duration wraps to 0 in fmod; a completed entry must show the end instead.
  if (_entry.IsComplete()) u = 1;
  const std::string& n = _entry.Animation;
  if (n.find("drag") != std::string::npos) {
    // Press, sweep across, lift, return.
    float s = std::sin(u * 2 * pi);
    // At u 0 the offset is (0, -40) with scale 0.92, at 0.25 it is (160, 0) with scale 1, and at
    // 0.75 it is (-160, 0).
    dx = 160 * s;
    dy = -40 * std::cos(u * 2 * pi) + 20 * std::sin(u * 4 * pi);
    scale = 1.0f - 0.08f * std::max(0.0f, std::cos(u * 2 * pi));
  } else if (n.find("tap") != std::string::npos || n.find("click") != std::string::npos) {
    float press = std::sin(u * pi);
    dy = -25 * press;
    scale = 1.0f - 0.15f * press;
  } else {
    dy = 12 * std::sin(u * 2 * pi);
  }
}

void SkeletonGraphic::CollectUi(UiDrawList& list) const {
  RectTransform* rt = Rectangle();
  if (!rt || Color.a <= 0) return;
  Vec3 c[4];
  rt->ScreenCorners(c);
  float dx, dy, scale;
  Pose(dx, dy, scale);
  Vec2 size = rt->Size();
  Vec3 ex = c[1] - c[0], ey = c[3] - c[0];
  Vec3 centre = (c[0] + c[2]) * 0.5f;
  // dx is in local units; dividing by the width makes it a share of the edge, so the shift follows
  // rotation and scale.
  if (size.x > 0) centre += ex * (dx / size.x);
  if (size.y > 0) centre += ey * (dy / size.y);
  Vec3 hx = ex * (0.5f * scale), hy = ey * (0.5f * scale);
  Vec3 q[4] = {centre - hx - hy, centre + hx - hy, centre + hx + hy, centre - hx + hy};
  const Picture* p = Sprite ? Sprite : Picture::Get("hand");
  list.Quad(p, q, {0, 0}, {1, 1}, Color);
}
