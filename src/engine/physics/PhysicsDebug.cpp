/*
 * Turns each registered collider into coloured line segments, appended to the caller's list
 * without clearing it. CollectDebugLines picks a tint from trigger flag, mode and sleep state,
 * then Outline draws the stored world shape. Nothing here syncs first, so a collider moved since
 * the last sync shows its old pose.
 */
#include <cmath>
#include <numbers>

#include "engine/physics/PhysicsWorld.h"

namespace {
void Circle(std::vector<DebugLine>& out, Vec3 c, Vec3 u, Vec3 v, float r, Colour tint) {
  constexpr int kSegments = 16;
  for (int i = 0; i < kSegments; ++i) {
    float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
    float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSegments;
    out.push_back({c + (u * std::cos(a0) + v * std::sin(a0)) * r, c + (u * std::cos(a1) + v * std::sin(a1)) * r, tint});
  }
}

void Outline(std::vector<DebugLine>& out, const WorldShape& s, Colour tint) {
  Vec3 x = s.rotation * Vec3::Right(), y = s.rotation * Vec3::Up(), z = s.rotation * Vec3::Forward();
  if (s.kind == ColliderShape::Kind::Box) {
    Vec3 h = s.halfExtents;
    auto corner = [&](int i) {
      return s.position + x * (i & 1 ? h.x : -h.x) + y * (i & 2 ? h.y : -h.y) + z * (i & 4 ? h.z : -h.z);
    };
    // Joins each corner to those with one more bit set, so every edge is drawn once: corner 0 goes
    // to 1, 2 and 4, corner 3 only to 7.
    for (int i = 0; i < 8; ++i)
      for (int bit = 1; bit < 8; bit <<= 1)
        if (!(i & bit)) out.push_back({corner(i), corner(i | bit), tint});
    return;
  }
  Vec3 a, b;
  s.Segment(a, b);
  Vec3 axes[3] = {x, y, z};
  Vec3 ax = axes[s.axis], u = axes[(s.axis + 1) % 3], v = axes[(s.axis + 2) % 3];
  Circle(out, a, u, v, s.radius, tint);
  Circle(out, b, u, v, s.radius, tint);
  // Reaches a capsule's tips: radius 0.5 and half segment 1 give 1.5.
  Circle(out, s.position, u, ax, s.radius + s.halfSegment, tint);
  if (s.kind == ColliderShape::Kind::Capsule)
    for (Vec3 side : {u, -u, v, -v}) out.push_back({a + side * s.radius, b + side * s.radius, tint});
}
}  // namespace

void PhysicsWorld::CollectDebugLines(std::vector<DebugLine>& out) const {
  for (auto& owned : _colliders) {
    const ColliderProxy& p = *owned;
    Colour tint{0.6f, 0.6f, 0.6f};
    // Tested first, since a trigger under a body is also Kinematic.
    if (p.isTrigger) {
      tint = {0.2f, 0.9f, 0.3f};
    } else if (p.mode == ColliderProxy::Mode::Kinematic) {
      tint = {0.3f, 0.5f, 1.0f};
    } else if (p.mode == ColliderProxy::Mode::DynamicChild) {
      // inWorld is checked before rigid, which is null until the first compound is built.
      bool asleep = p.body && p.body->inWorld && !p.body->rigid->isActive();
      tint = asleep ? Colour{0.5f, 0.3f, 0.1f} : Colour{1.0f, 0.6f, 0.1f};
    }
    Outline(out, p.world, tint);
  }
}
