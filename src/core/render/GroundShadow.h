#pragma once
#include "core/render/Renderer.h"

// A soft dark disc on the ground under its object (a unit's shadow): at the object's x and z,
// at height GroundHeight. It fades out as the object rises above the ground.
class GroundShadow : public Renderer {
  CAROM_COMPONENT(GroundShadow)

 public:
  float Radius = 0.6f;
  float Opacity = 0.35f;
  float GroundHeight = 0.02f;

  void Collect(DrawList& list) const override;
};
