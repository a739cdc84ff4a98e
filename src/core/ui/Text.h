#pragma once
#include <string>

#include "core/math/Colour.h"
#include "core/math/Vec2.h"
#include "core/ui/Graphic.h"

// A text in its rectangle, rasterised from the DejaVu fonts. '\n' breaks a line; with Wrap on,
// lines also break between words to fit the rectangle's width. FontSize is the line height in
// canvas units. Texts take no pointer hits unless RaycastTarget is switched on, so a label never
// hides the play field or its button from the pointer.
class Text : public Graphic {
  CAROM_COMPONENT(Text)

 public:
  enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
  };

  Text() { RaycastTarget = false; }
  explicit Text(std::string text) : Text() { _text = std::move(text); }

  float FontSize = 56.0f;
  Alignment Align = Alignment::MiddleCenter;
  bool Bold = true;
  bool Wrap = true;
  float LineSpacing = 1.0f;
  // A drop shadow behind the glyphs for contrast; alpha 0 = none.
  Colour ShadowColor{0, 0, 0, 0};
  Vec2 ShadowOffset{3, -4};
  // An outline OutlineWidth canvas units wide round every glyph, so light text reads on any
  // ground; alpha 0 = none.
  Colour OutlineColor{0, 0, 0, 0};
  float OutlineWidth = 4.0f;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

  void CollectUi(UiDrawList& list) const override;

 private:
  std::string _text;
};
