#pragma once
#include "core/ui/Graphic.h"

class Picture;

// A picture stretched over the rectangle, tinted by Color. Sliced draws the picture's Border
// unstretched (nine-patch, BorderScale canvas units a picture pixel); Filled shows FillAmount
// (0..1, clamped when drawn) of the picture from FillOrigin. No picture draws a flat colour.
class Image : public Graphic {
  CAROM_COMPONENT(Image)

 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };
  enum class Origin { Start, End };  // left/bottom or right/top

  const Picture* Sprite = nullptr;
  Type ImageType = Type::Simple;
  FillMethod Fill = FillMethod::Horizontal;
  Origin FillOrigin = Origin::Start;
  float FillAmount = 1.0f;
  float BorderScale = 1.0f;

  void SetSprite(const Picture* picture) { Sprite = picture; }
  const Picture* GetSprite() const { return Sprite; }
  void CollectUi(UiDrawList& list) const override;
};
