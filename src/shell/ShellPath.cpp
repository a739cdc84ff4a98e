#include "shell/ShellPath.h"

#include "core/physics/Collider.h"
#include "core/physics/Physics.h"
#include "core/scene/SceneObject.h"

namespace ShellPath {
namespace {
bool IsCatcher(const RaycastHit& hit) { return hit.HasHit() && hit.HitCollider->Object()->CompareTag("catcher"); }
}  // namespace

RaycastHit CastLeg(Vec3 from, Vec3 direction, int wallLayer) {
  RaycastHit hit;
  Physics::Raycast(from, direction, hit, Physics::Infinity, wallLayer);
  return hit;
}

Vec3 Bounce(Vec3 direction, const RaycastHit& wall) { return Vec3::Reflect(direction, wall.Normal); }

Vec3 NextDirection(Vec3 direction, const RaycastHit& wall, Vec3 position, Vec3 origin, int bouncesLeft, int wallLayer) {
  const Vec3 reflected = Bounce(direction, wall);
  if (bouncesLeft >= 1) return reflected.Normalized();
  const Vec3 home = origin - position;
  // Off the wall a little, so the way home does not start inside the wall just met.
  const RaycastHit homeHit = CastLeg(wall.Point + wall.Normal * 0.02f, home, wallLayer);
  const bool blocked = homeHit.HasHit() && !IsCatcher(homeHit);
  return (blocked ? reflected : home).Normalized();
}

int Follow(Vec3 from, Vec3 direction, int bounceCount, Vec3 origin, int wallLayer, Leg* legs, int maxLegs) {
  int count = 0;
  int bounces = bounceCount;
  while (count < maxLegs) {
    const RaycastHit hit = CastLeg(from, direction, wallLayer);
    Leg& leg = legs[count++];
    leg.from = from;
    leg.to = hit.HasHit() ? hit.Point : origin;
    // The catchers take the shell where they meet it; a ray into nothing flies it home.
    leg.home = !hit.HasHit() || IsCatcher(hit);
    if (leg.home || direction.SqrMagnitude() < 1e-10f) break;
    --bounces;
    direction = NextDirection(direction, hit, leg.to, origin, bounces, wallLayer);
    from = leg.to;
  }
  return count;
}
}  // namespace ShellPath
