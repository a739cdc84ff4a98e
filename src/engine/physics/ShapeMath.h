#pragma once
#include "core/math/Quat.h"
#include "core/math/Vec3.h"
#include "core/physics/Bounds.h"
#include "core/physics/Collider.h"

class SceneObject;

// A collider's shape placed in the world with its object's scale folded in. All queries on it are
// exact (no margins), so ray hits, closest points and overlaps sit on the true surface.
struct WorldShape {
  ColliderShape::Kind kind = ColliderShape::Kind::Box;
  Vec3 position;     // world centre of the shape
  Quat rotation;     // the object's world rotation
  Vec3 halfExtents;  // box
  float radius = 0;  // sphere, capsule
  float halfSegment = 0;  // capsule: half the distance between its cap centres
  int axis = 1;           // capsule axis in local space

  // The capsule's inner segment (both ends equal for a sphere or a short capsule).
  void Segment(Vec3& a, Vec3& b) const;
  // Smallest half dimension, for choosing sweep steps.
  float SmallestHalfSize() const;
};

WorldShape MakeWorldShape(const ColliderShape& shape, Vec3 objectPosition, Quat objectRotation, Vec3 lossyScale);
WorldShape MakeWorldShape(const Collider& collider);
Bounds ShapeBounds(const WorldShape& s);
Vec3 ShapeClosestPoint(const WorldShape& s, Vec3 p);
// A ray (unit direction) entering the shape at distance 0..maxDistance. A ray whose origin lies
// inside the shape, or on its surface heading out, does not hit it.
bool ShapeRaycast(const WorldShape& s, Vec3 origin, Vec3 direction, float maxDistance, float& distance, Vec3& normal);
// Closest distance between two segments (the squared distance).
float SegmentSegmentDistanceSq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2);
Vec3 ClosestPointOnSegment(Vec3 a, Vec3 b, Vec3 p);
