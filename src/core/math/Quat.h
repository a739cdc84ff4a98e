#pragma once
#include "core/math/Vec3.h"

// A rotation as a unit quaternion. Euler angles are degrees applied about z, then x, then y.
struct Quat {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat Euler(Vec3 degrees);
  static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
  // Looks along direction with world up (0, 1, 0); a zero direction gives identity.
  static Quat LookRotation(Vec3 direction, Vec3 up = Vec3::Up());
  // Normalised linear interpolation along the shorter way; t is clamped to 0..1.
  static Quat Nlerp(Quat a, Quat b, float t);
  static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  static float Angle(Quat a, Quat b);

  Quat Normalized() const;
  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
  // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) == *this.
  Vec3 EulerAngles() const;

  constexpr Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
  }
  // Same rotation (q and -q are one rotation).
  bool operator==(Quat o) const;
  bool operator!=(Quat o) const { return !(*this == o); }
};
