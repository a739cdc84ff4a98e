/*
 * Turns collider descriptions into world-space shapes and answers bounds, closest-point and ray
 * queries on them. MakeWorldShape folds the object's pose and scale in once, so the queries work
 * from the WorldShape alone. Spheres and capsules share one form, a segment with a radius around
 * it, where a sphere's segment has zero length. Boxes are handled by moving the point or ray into
 * the box's own frame and rotating the result back.
 */
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

#include "core/scene/SceneObject.h"

namespace {
float Axis(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
Vec3 UnitAxis(int i) { return i == 0 ? Vec3::Right() : (i == 1 ? Vec3::Up() : Vec3::Forward()); }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Solves the ray-sphere quadratic with its leading coefficient taken as 1, so d must be of unit
// length. From 5 units away, aimed at the centre of a sphere of radius 1: b is -5, cc is 24, disc
// is 1 and the hit is at 4. The outputs t and n are written only on a hit.
bool RaySphere(Vec3 c, float r, Vec3 o, Vec3 d, float maxDistance, float& t, Vec3& n) {
  Vec3 oc = o - c;
  float b = Vec3::Dot(oc, d);
  float cc = oc.SqrMagnitude() - r * r;
  if (cc < 0) return false;  // starts inside
  if (b >= 0) return false;  // on or outside, heading away
  float disc = b * b - cc;
  if (disc < 0) return false;
  // Rounding can put a hit from an origin on the surface slightly below zero, so it is held at 0.
  float hit = std::max(0.0f, -b - std::sqrt(disc));
  if (hit > maxDistance) return false;
  t = hit;
  // With zero radius the hit point is the centre itself and gives no normal, so the reversed ray
  // direction stands in.
  n = r > 0 ? (o + d * hit - c).Normalized() : -d;
  if (n == Vec3::Zero()) n = -d;
  return true;
}

// Ray against the infinite cylinder around segment a-b, keeping hits whose axial position lies
// between the ends.
bool RayCylinder(Vec3 a, Vec3 b, float r, Vec3 o, Vec3 d, float maxDistance, float& t, Vec3& n) {
  Vec3 axis = b - a;
  float len = axis.Magnitude();
  // Too short to have an axis; the cap spheres cover such a capsule alone.
  if (len < 1e-6f) return false;
  Vec3 u = axis / len;
  Vec3 oc = o - a;
  // Removing the parts along the axis reduces the problem to a ray against a circle. The remaining
  // direction is shorter than unit length unless the ray is square to the axis, so A stays in the
  // quadratic.
  Vec3 dPerp = d - u * Vec3::Dot(d, u);
  Vec3 oPerp = oc - u * Vec3::Dot(oc, u);
  float A = dPerp.SqrMagnitude();
  // A ray parallel to the axis can't cross the side, only a cap.
  if (A < 1e-12f) return false;
  float B = Vec3::Dot(oPerp, dPerp);
  float C = oPerp.SqrMagnitude() - r * r;
  // Inside the infinite cylinder the ray can enter the capsule only through a cap, which the
  // sphere tests find.
  if (C < 0) return false;
  if (B >= 0) return false;
  float disc = B * B - A * C;
  if (disc < 0) return false;
  float hit = (-B - std::sqrt(disc)) / A;
  if (hit < 0 || hit > maxDistance) return false;
  float along = Vec3::Dot(oc + d * hit, u);
  if (along < 0 || along > len) return false;
  t = hit;
  n = (oPerp + dPerp * hit).Normalized();
  return true;
}
}  // namespace

void WorldShape::Segment(Vec3& a, Vec3& b) const {
  Vec3 half = rotation * (UnitAxis(axis) * halfSegment);
  a = position - half;
  b = position + half;
}

float WorldShape::SmallestHalfSize() const {
  if (kind == ColliderShape::Kind::Box) return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
  // Also right for a capsule: its half length is halfSegment plus radius, so the radius is never
  // the larger.
  return radius;
}

WorldShape MakeWorldShape(const ColliderShape& shape, Vec3 objectPosition, Quat objectRotation, Vec3 lossyScale) {
  WorldShape w;
  w.kind = shape.kind;
  w.rotation = objectRotation;
  // The centre offset keeps the sign of the scale, so a mirrored object moves it to the other
  // side, while sizes below use absolute values.
  w.position = objectPosition + objectRotation * Vec3::Scale(lossyScale, shape.center);
  Vec3 s = Abs(lossyScale);
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      w.halfExtents = Abs(Vec3::Scale(shape.size, s)) * 0.5f;
      break;
    case ColliderShape::Kind::Sphere:
      // The largest axis scale is used so that the sphere stays round under uneven scale.
      w.radius = std::fabs(shape.radius) * std::max({s.x, s.y, s.z});
      break;
    case ColliderShape::Kind::Capsule: {
      int ax = std::clamp(shape.direction, 0, 2);
      float along = Axis(s, ax);
      // The radius follows the larger of the two scales across the axis, the height the scale
      // along it. Radius 0.5, height 2 along y and scale (1, 3, 2) give radius 1 and halfSegment 2
      // * 3 * 0.5 - 1 = 2. When the caps take up the whole height, halfSegment stops at 0 and the
      // shape is a sphere.
      float across = std::max(Axis(s, (ax + 1) % 3), Axis(s, (ax + 2) % 3));
      w.axis = ax;
      w.radius = std::fabs(shape.radius) * across;
      w.halfSegment = std::max(0.0f, std::fabs(shape.height) * along * 0.5f - w.radius);
      break;
    }
  }
  return w;
}

WorldShape MakeWorldShape(const Collider& collider) {
  const SceneObject* o = collider.Object();
  if (!o) return MakeWorldShape(collider.Shape(), Vec3::Zero(), Quat::Identity(), Vec3::One());
  return MakeWorldShape(collider.Shape(), o->Position(), o->Rotation(), o->LossyScale());
}

Bounds ShapeBounds(const WorldShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      // Each world extent is the sum of what the three rotated half edges reach along that axis. A
      // box with half extents of 1 turned 45 degrees about y reaches about 0.707 + 0.707 = 1.414
      // along x.
      Vec3 ex = Abs(s.rotation * Vec3{s.halfExtents.x, 0, 0}) + Abs(s.rotation * Vec3{0, s.halfExtents.y, 0}) +
                Abs(s.rotation * Vec3{0, 0, s.halfExtents.z});
      return {s.position - ex, s.position + ex};
    }
    case ColliderShape::Kind::Sphere: {
      Vec3 r{s.radius, s.radius, s.radius};
      return {s.position - r, s.position + r};
    }
    case ColliderShape::Kind::Capsule: {
      Vec3 a, b;
      s.Segment(a, b);
      Vec3 r{s.radius, s.radius, s.radius};
      Bounds out{a - r, a + r};
      out.Encapsulate({b - r, b + r});
      return out;
    }
  }
  return {};
}

Vec3 ClosestPointOnSegment(Vec3 a, Vec3 b, Vec3 p) {
  Vec3 ab = b - a;
  float len2 = ab.SqrMagnitude();
  // Returning an end here avoids dividing by a length of almost zero.
  if (len2 < 1e-12f) return a;
  float t = std::clamp(Vec3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

Vec3 ShapeClosestPoint(const WorldShape& s, Vec3 p) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      Vec3 local = s.rotation.Inverse() * (p - s.position);
      Vec3 h = s.halfExtents;
      Vec3 c{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y), std::clamp(local.z, -h.z, h.z)};
      // Clamping changed nothing, so the point is inside. It is returned as given, since rotating
      // it out and back could shift it by rounding.
      if (c == local) return p;
      return s.position + s.rotation * c;
    }
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Capsule: {
      Vec3 a, b;
      s.Segment(a, b);
      Vec3 q = ClosestPointOnSegment(a, b, p);
      Vec3 d = p - q;
      float dist = d.Magnitude();
      if (dist <= s.radius) return p;
      // Here dist is greater than the radius, so with a radius of zero or more the division can't
      // be by zero.
      return q + d * (s.radius / dist);
    }
  }
  return p;
}

bool ShapeRaycast(const WorldShape& s, Vec3 origin, Vec3 direction, float maxDistance, float& distance, Vec3& normal) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      // Slabs in the box's frame; the entry point is the largest of the per-axis entries, and a
      // negative entry means the origin is already inside (or on the surface heading out).
      Quat inv = s.rotation.Inverse();
      Vec3 o = inv * (origin - s.position);
      Vec3 d = inv * direction;
      float tEnter = -3.0e38f, tExit = 3.0e38f;
      int enterAxis = -1;
      float enterSign = 0;
      for (int i = 0; i < 3; ++i) {
        float oi = Axis(o, i), di = Axis(d, i), hi = Axis(s.halfExtents, i);
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, otherwise this axis sets no limit.
        if (std::fabs(di) < 1e-12f) {
          if (oi < -hi || oi > hi) return false;
          continue;
        }
        // For half extent 1, an origin at -3 and direction +1, entry is at 2 and exit at 4,
        // through the negative face. Travelling the other way swaps the two and flips the sign.
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        float sign = -1.0f;  // entering through the -face when t1 is the entry
        if (t1 > t2) std::swap(t1, t2), sign = 1.0f;
        if (t1 > tEnter) tEnter = t1, enterAxis = i, enterSign = sign;
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
      }
      if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;
      distance = tEnter;
      normal = s.rotation * (UnitAxis(enterAxis) * enterSign);
      return true;
    }
    case ColliderShape::Kind::Sphere:
      return RaySphere(s.position, s.radius, origin, direction, maxDistance, distance, normal);
    case ColliderShape::Kind::Capsule: {
      Vec3 a, b;
      s.Segment(a, b);
      // Must come before the part tests: from inside the capsule but outside a cap sphere, the ray
      // could otherwise report that sphere's hidden inner surface.
      if ((ClosestPointOnSegment(a, b, origin) - origin).SqrMagnitude() < s.radius * s.radius) return false;
      bool any = false;
      float best = maxDistance;
      float t;
      Vec3 n;
      // Each hit becomes the distance limit for the next test, so the nearest of the three is
      // kept.
      if (RayCylinder(a, b, s.radius, origin, direction, best, t, n)) any = true, best = t, normal = n;
      if (RaySphere(a, s.radius, origin, direction, best, t, n)) any = true, best = t, normal = n;
      if (RaySphere(b, s.radius, origin, direction, best, t, n)) any = true, best = t, normal = n;
      if (any) distance = best;
      return any;
    }
  }
  return false;
}

float SegmentSegmentDistanceSq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  // Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vec3::Dot(d2, r);
  float s = 0, t = 0;
  const float eps = 1e-12f;
  if (a <= eps && e <= eps) return r.SqrMagnitude();
  if (a <= eps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = Vec3::Dot(d1, r);
    if (e <= eps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = Vec3::Dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments have no single closest pair, so s starts at 0 and t is worked out from
      // it.
      s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // Once t is held at an end of the second segment, the earlier s no longer fits, so it is
      // solved again for that end point. For (0,0,0)-(2,0,0) and (1,1,0)-(1,3,0), t is -0.5,
      // becomes 0, s is 0.5 and the squared distance is 1.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).SqrMagnitude();
}
