/*
 * Builds rotations from an axis, Euler angles or a direction, and blends, compares and converts
 * them back. Inputs without a usable direction or length fall back to identity instead of dividing
 * by zero. Euler and EulerAngles depend on the same rotation order, so a change to one needs the
 * matching change in the other.
 */
#include "core/math/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle such as -1e-8 rounds to exactly 360 after the addition, which would
  // break the [0, 360) range.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  if (n == Vec3::Zero()) return Identity();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
  // z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) * AngleAxis(d.z, Vec3::Forward());
}

Quat Quat::LookRotation(Vec3 direction, Vec3 up) {
  Vec3 f = direction.Normalized();
  if (f == Vec3::Zero()) return Identity();
  Vec3 r = Vec3::Cross(up, f).Normalized();
  if (r == Vec3::Zero()) {
    // Looking straight along up: any right axis perpendicular to it will do.
    r = Vec3::Cross(Vec3::Forward(), f).Normalized();
    // Reached when up and the direction both lie along z, where the forward axis gives no
    // perpendicular either.
    if (r == Vec3::Zero()) r = Vec3::Right();
  }
  Vec3 u = Vec3::Cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // The trace equals 4w² - 1. When it is positive, s is 4w; otherwise the largest diagonal element
  // picks x, y or z, which keeps the divisor well away from zero. Identity has trace 3, so s = 4
  // and w = 1.
  float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::Nlerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Negating b keeps its rotation but takes the shorter way, and stops opposite quaternions from
  // cancelling out midway.
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  return r.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
  // The absolute value treats q and -q as one rotation; the cap at 1 keeps rounding from making
  // acos return NaN.
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

Quat Quat::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

Vec3 Quat::EulerAngles() const {
  // Inverse of q = qy * qx * qz; the rotation matrix element m12 = -sin(pitch).
  Quat q = Normalized();
  float sinPitch = 2.0f * (q.w * q.x - q.y * q.z);
  float pitch, yaw, roll;
  // Within about 0.26 degrees of straight up or down, yaw and roll turn about the same line and
  // only their combination is known: Euler(90, 30, 10) comes back as (90, 20, 0).
  if (std::fabs(sinPitch) >= 0.99999f) {
    // Gimbal lock: fold roll into yaw.
    pitch = std::copysign(90.0f, sinPitch);
    yaw = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRadToDeg;
    roll = 0.0f;
  } else {
    pitch = std::asin(sinPitch) * kRadToDeg;
    yaw = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRadToDeg;
    roll = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRadToDeg;
  }
  return {Wrap360(pitch), Wrap360(yaw), Wrap360(roll)};
}

// The tolerance accepts rotations up to roughly 0.16 degrees apart.
bool Quat::operator==(Quat o) const { return std::fabs(Dot(Normalized(), o.Normalized())) > 1.0f - 1e-6f; }
