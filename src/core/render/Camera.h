#pragma once
#include "core/math/Colour.h"
#include "core/math/Ray.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"

// A perspective camera looking along its object's forward (+z) axis with its up (+y). Screen
// coordinates are pixels of the whole screen (Screen::Width/Height), y growing upwards.
class Camera : public Component {
  CAROM_COMPONENT(Camera)

 public:
  // Vertical, degrees, on a 9 : 16 screen. A taller screen keeps the width in view and sees more
  // above and below (VerticalStretch()).
  float FieldOfView = 60.0f;
  float NearClip = 0.3f;
  float FarClip = 1000.0f;
  Colour BackgroundColor{0.53f, 0.77f, 0.92f, 1.0f};

  // The first active, enabled camera tagged "MainCamera", else the first active camera; none
  // when the current runtime has no camera.
  static Camera* Main();

  // (x, y) the pixel position, z the distance in front of the camera along its forward axis
  // (negative behind it; x and y are then mirrored, as with any perspective projection).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The ray from the camera through a pixel (z of the position ignored), starting on the
  // near plane.
  Ray ScreenPointToRay(Vec3 screen) const;
  float Aspect() const;
  // How much taller than 9 : 16 the screen is (1 at 9 : 16 and wider): the vertical field of
  // view's tangent grows by it, so the field's width on screen is the same on every phone.
  static float VerticalStretch();
  // The tangent of half the vertical field of view on this screen.
  float HalfHeightTangent() const;
};
