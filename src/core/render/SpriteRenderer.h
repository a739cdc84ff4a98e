#pragma once
#include "core/math/Colour.h"
#include "core/math/Vec2.h"
#include "core/render/Renderer.h"

class Picture;

// A flat picture in its object's local x-y plane (rotate the object to lay it on the ground),
// Size world units before the object's scale, tinted by Color; fade it through Color's alpha.
class SpriteRenderer : public Renderer {
  CAROM_COMPONENT(SpriteRenderer)

 public:
  const Picture* Sprite = nullptr;  // none draws nothing
  Colour Color = Colour::White();
  Vec2 Size{1, 1};

  void Collect(DrawList& list) const override;
};
