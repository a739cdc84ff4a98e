/*
 * Chooses the camera that draws the scene and converts between world points and play-area pixels.
 * Both conversions take their vertical scale from HalfHeightTangent and their horizontal one from
 * Aspect, so a change to either shifts projection and picking together. Position and rotation come
 * from the owning SceneObject; without one the identity pose is used.
 */
#include "core/render/Camera.h"

#include <cmath>
#include <vector>

#include "core/scene/Runtime.h"
#include "core/ui/Screen.h"

// The first camera tagged MainCamera wins, else the first found; null means no runtime or no
// camera.
Camera* Camera::Main() {
  Runtime* runtime = Runtime::TryCurrent();
  if (!runtime) return nullptr;
  // Kept between calls: asked every frame by bars and effects, it should not allocate.
  static std::vector<Camera*> cameras;
  runtime->FindAll(cameras);
  Camera* first = nullptr;
  for (Camera* c : cameras) {
    if (c->Object()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::Aspect() const { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

// On screens narrower than the reference aspect this widens the vertical view, which keeps the
// horizontal view constant.
float Camera::VerticalStretch() {
  const float stretch = static_cast<float>(Screen::Height()) * Screen::kAspectWidth /
                        (static_cast<float>(Screen::Width()) * Screen::kAspectHeight);
  return stretch > 1 ? stretch : 1;
}

float Camera::HalfHeightTangent() const { return std::tan(FieldOfView * 0.5f * 3.14159265f / 180.0f) * VerticalStretch(); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const SceneObject* o = Object();
  Vec3 v = o ? o->Rotation().Inverse() * (world - o->Position()) : world;
  float t = HalfHeightTangent();
  float depth = v.z;
  // Keeps the divisions finite at the camera plane; the returned z is still the real depth.
  float d = std::fabs(depth) > 1e-6f ? depth : 1e-6f;
  float nx = v.x / (d * t * Aspect());
  float ny = v.y / (d * t);
  return {(nx + 1) * 0.5f * Screen::Width(), (ny + 1) * 0.5f * Screen::Height(), depth};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  float t = HalfHeightTangent();
  float nx = screen.x / Screen::Width() * 2 - 1;
  float ny = screen.y / Screen::Height() * 2 - 1;
  Vec3 dir = Vec3{nx * t * Aspect(), ny * t, 1}.Normalized();
  const SceneObject* o = Object();
  Quat r = o ? o->Rotation() : Quat::Identity();
  Vec3 origin = o ? o->Position() : Vec3::Zero();
  Vec3 worldDir = r * dir;
  // Start on the near plane: the near plane lies NearClip along the forward axis.
  return {origin + worldDir * (NearClip / dir.z), worldDir};
}
