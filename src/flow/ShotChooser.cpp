/*
 * Chooses a launch direction by playing candidate shots through in advance on the ground plane.
 * Best sweeps a fan of yaws and passes each to Score, which has ShellPath::Follow trace the legs
 * and then walks them in time order against moving units and standing tools. Unit::At gives a
 * unit's place at any moment, and ClosestApproach decides each touch. Damage, kills, frost and
 * flight time become one score, and the highest wins.
 */
#include "flow/ShotChooser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/ShellPath.h"

namespace ShotChooser {
namespace {
constexpr int kMaxLegs = 16;
constexpr float kNoWayHome = -1e9f;

float GroundLength(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// The smallest ground distance between a point moving from a0 by `va` per second and one moving
// from b0 by `vb` per second, over [0, duration], and the moment it happens.
float ClosestApproach(Vec3 a0, Vec3 va, Vec3 b0, Vec3 vb, float duration, float& when) {
  const float rx = a0.x - b0.x, rz = a0.z - b0.z;
  const float vx = va.x - vb.x, vz = va.z - vb.z;
  const float vv = vx * vx + vz * vz;
  // Zero of the derivative of the squared distance. For a gap of (-4, 3) closing at (2, 0), t is 2
  // and the distance 3; a duration of 1 clamps t to 1 and gives about 3.6. With almost no relative
  // motion the gap is constant, so 0 serves.
  float t = vv > 1e-12f ? -(rx * vx + rz * vz) / vv : 0.0f;
  t = std::clamp(t, 0.0f, duration);
  when = t;
  const float dx = rx + vx * t, dz = rz + vz * t;
  return std::sqrt(dx * dx + dz * dz);
}

// Yaw 0 points along +z and 90 along +x.
Vec3 Yawed(float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  return {std::sin(r), 0.0f, std::cos(r)};
}
}  // namespace

// Spends the walked distance corner by corner: at speed 2, 3 seconds make 6, so a first stretch of
// 4 is used up and the unit stands 2 into the next. Height is kept, negative time counts as 0, and
// past the last corner the unit stays there.
Vec3 Unit::At(float seconds) const {
  float left = speed * std::max(0.0f, seconds);
  Vec3 at = position;
  for (const Vec3& corner : path) {
    const Vec3 step{corner.x - at.x, 0.0f, corner.z - at.z};
    const float length = GroundLength(step);
    if (left <= length) return length > 1e-6f ? at + step * (left / length) : at;
    left -= length;
    at = {corner.x, at.y, corner.z};
  }
  return at;
}

Choice Score(const Launcher& launcher, Vec3 direction, const std::vector<Unit>& units, const std::vector<Tool>& tools,
             const Weights& weights) {
  ShellPath::Leg legs[kMaxLegs];
  // A blocked way home costs a bounce more each time; a few spare legs cover that.
  const int maxLegs = std::clamp(std::max(launcher.bounceCount, 1) + 6, 1, kMaxLegs);
  const int count =
      ShellPath::Follow(launcher.from, direction, launcher.bounceCount, launcher.origin, launcher.wallLayer, legs, maxLegs);

  const size_t n = units.size();
  std::vector<int> damage(n, 0);
  std::vector<char> inside(n, 0);
  std::vector<char> used(tools.size(), 0);
  float frost = 0;
  int toolsHit = 0;
  // The clock starts at the launcher's lead, so the units have already walked that long when the
  // shell leaves.
  float t = launcher.lead;
  const float speed = std::max(launcher.speed, 1e-3f);

  for (int l = 0; l < count; ++l) {
    const Vec3 from = legs[l].from;
    const Vec3 span = legs[l].to - from;
    const float length = span.Magnitude();
    const float duration = length / speed;
    const Vec3 velocity = duration > 0 ? span * (1.0f / duration) : Vec3::Zero();
    for (size_t i = 0; i < n; ++i) {
      const Unit& u = units[i];
      if (damage[i] >= u.hitPoints) continue;
      const Vec3 p0 = u.At(t);
      // Within one leg a unit is taken to walk straight from p0 to p1, even if its path turns a
      // corner meanwhile.
      const Vec3 p1 = u.At(t + duration);
      const Vec3 walk = duration > 0 ? (p1 - p0) * (1.0f / duration) : Vec3::Zero();
      const float touch = launcher.reach + u.radius;
      float when = 0;
      const bool passes = ClosestApproach(from, velocity, p0, walk, duration, when) < touch;
      // A unit the trigger is still inside from the leg before is not entered again; an armoured
      // one shrugs off the first, straight leg.
      if (passes && !inside[i] && !(u.armoured && l == 0)) ++damage[i];
      const Vec3 endGap{legs[l].to.x - p1.x, 0.0f, legs[l].to.z - p1.z};
      inside[i] = GroundLength(endGap) < touch;
    }
    for (size_t k = 0; k < tools.size(); ++k) {
      // Each tool goes off once per flight, at the moment of first touch. Frost counts every unit
      // still standing, wherever it is; a blast damages only those in its radius at that moment.
      if (used[k]) continue;
      const Tool& tool = tools[k];
      float when = 0;
      if (ClosestApproach(from, velocity, tool.position, Vec3::Zero(), duration, when) >= tool.radius + launcher.reach)
        continue;
      used[k] = 1;
      ++toolsHit;
      const float at = t + when;
      for (size_t i = 0; i < n; ++i) {
        const Unit& u = units[i];
        if (damage[i] >= u.hitPoints) continue;
        if (tool.frost) {
          frost += weights.frost * u.urgency;
          continue;
        }
        const Vec3 p = u.At(at);
        const Vec3 gap{p.x - tool.blastCentre.x, 0.0f, p.z - tool.blastCentre.z};
        if (GroundLength(gap) < tool.blastRadius + u.radius) ++damage[i];
      }
    }
    t += duration;
  }

  Choice c;
  c.direction = direction;
  c.seconds = t - launcher.lead;
  if (count == 0 || !legs[count - 1].home) {
    // A flight that finds no way home keeps the launcher empty while the wave walks on.
    c.score = kNoWayHome;
    return c;
  }
  c.tools = toolsHit;
  float score = frost - weights.homeSecond * c.seconds;
  for (size_t i = 0; i < n; ++i) {
    // Damage beyond the hit points earns nothing. A unit with 3 hit points and urgency 2 adds 4
    // times the hit weight for 2 damage; for 3 it adds 6 times the hit weight plus 6 times the
    // kill weight.
    const int dealt = std::min(damage[i], units[i].hitPoints);
    c.hits += dealt;
    score += weights.hit * static_cast<float>(dealt) * units[i].urgency;
    if (dealt >= units[i].hitPoints) score += weights.kill * static_cast<float>(units[i].hitPoints) * units[i].urgency;
  }
  c.score = score;
  return c;
}

Choice Best(const Launcher& launcher, const std::vector<Unit>& units, const std::vector<Tool>& tools, int spread,
            float halfAngle, const Weights& weights) {
  // At least two directions, or the step would divide by zero. A half angle of 60 with spread 5
  // gives a step of 30: -60, -30, 0, 30, 60.
  spread = std::max(spread, 2);
  const float step = 2.0f * halfAngle / static_cast<float>(spread - 1);
  Choice best;
  float bestYaw = 0;
  bool any = false;
  auto consider = [&](float yaw) {
    Choice c = Score(launcher, Yawed(yaw), units, tools, weights);
    if (!any || c.score > best.score) {
      best = c;
      bestYaw = yaw;
      any = true;
    }
  };
  for (int i = 0; i < spread; ++i) consider(-halfAngle + step * static_cast<float>(i));
  // A finer look between the best direction and its neighbours.
  const float coarse = bestYaw;
  for (int k = 1; k <= 3; ++k) {
    consider(coarse - step * static_cast<float>(k) / 4.0f);
    consider(coarse + step * static_cast<float>(k) / 4.0f);
  }
  // A zero direction tells the caller that no shot is worth taking: none came home, or the best
  // one touched nothing.
  if (best.score <= kNoWayHome || (best.hits == 0 && best.tools == 0)) {
    best.direction = Vec3::Zero();
    best.hits = best.tools = 0;
  }
  return best;
}
}  // namespace ShotChooser
