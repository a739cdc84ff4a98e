#pragma once
#include "core/math/Colour.h"
#include "core/scene/Component.h"

// The scene's directional light: it shines along its object's forward axis. The first active
// light is used; with none, a soft light from above and behind the camera.
class Light : public Component {
  CAROM_COMPONENT(Light)

 public:
  Colour Color{1.0f, 0.97f, 0.92f, 1.0f};
  float Intensity = 1.0f;
  // Added to every lit surface regardless of direction.
  Colour AmbientColor{0.4f, 0.43f, 0.52f, 1.0f};
};
