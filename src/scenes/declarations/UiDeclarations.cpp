/*
 * Gives the UI components their names for scene data, using the same builder calls as the other
 * declarations. Color and RaycastTarget are declared once on Graphic, and the visible elements
 * pull them in through Base. Members that can simply be stored are fields, while values that a
 * component must react to go through its setter methods.
 */
#include <string>

#include "core/registry/Declare.h"
#include "core/ui/Canvas.h"
#include "core/ui/HorizontalLayout.h"
#include "core/ui/Image.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/RectTransform.h"
#include "core/ui/SkeletonGraphic.h"
#include "core/ui/Text.h"

CAROM_DECLARE_ENUM(Image::Type, {"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced},
                   {"Filled", Image::Type::Filled});
CAROM_DECLARE_ENUM(Image::FillMethod, {"Horizontal", Image::FillMethod::Horizontal},
                   {"Vertical", Image::FillMethod::Vertical});
CAROM_DECLARE_ENUM(Image::Origin, {"Start", Image::Origin::Start}, {"End", Image::Origin::End});
// The names put the row first and the column second, three rows by three columns, so data writes
// "UpperLeft" and not "LeftUpper".
CAROM_DECLARE_ENUM(Text::Alignment, {"UpperLeft", Text::Alignment::UpperLeft},
                   {"UpperCenter", Text::Alignment::UpperCenter}, {"UpperRight", Text::Alignment::UpperRight},
                   {"MiddleLeft", Text::Alignment::MiddleLeft}, {"MiddleCenter", Text::Alignment::MiddleCenter},
                   {"MiddleRight", Text::Alignment::MiddleRight}, {"LowerLeft", Text::Alignment::LowerLeft},
                   {"LowerCenter", Text::Alignment::LowerCenter}, {"LowerRight", Text::Alignment::LowerRight});

CAROM_DECLARE(Canvas, d) { d.Field("SortOrder", &Canvas::SortOrder).Field("FitSafeArea", &Canvas::FitSafeArea); }

// Anchors, pivot and size are stored as given; where the rectangle lands follows at layout.
CAROM_DECLARE(RectTransform, d) {
  // All five values pass through methods, so data takes the same path as code that calls these
  // setters.
  d.Setter("AnchorMin", &RectTransform::SetAnchorMin)
      .Setter("AnchorMax", &RectTransform::SetAnchorMax)
      .Setter("Pivot", &RectTransform::SetPivot)
      .Setter("SizeDelta", &RectTransform::SetSizeDelta)
      .Setter("AnchoredPosition", &RectTransform::SetAnchoredPosition);
}

// Image, Text, ProgressBar and SkeletonGraphic build on this block, so a name added or changed
// here affects all four.
CAROM_DECLARE(Graphic, d) { d.Field("Color", &Graphic::Color).Field("RaycastTarget", &Graphic::RaycastTarget); }

CAROM_DECLARE(Image, d) {
  d.Base<Graphic>()
      .Field("Sprite", &Image::Sprite)
      .Field("ImageType", &Image::ImageType)
      .Field("Fill", &Image::Fill)
      .Field("FillOrigin", &Image::FillOrigin)
      .Field("FillAmount", &Image::FillAmount)
      .Field("BorderScale", &Image::BorderScale);
}

CAROM_DECLARE(Text, d) {
  // SetText is exposed twice: as the setter behind the "Text" value and as an operation that can
  // be invoked by name. Both reach the same method, so a change to it affects both uses.
  d.Base<Graphic>()
      .Setter("Text", &Text::SetText)
      .Field("FontSize", &Text::FontSize)
      .Field("Align", &Text::Align)
      .Field("Bold", &Text::Bold)
      .Field("Wrap", &Text::Wrap)
      .Field("LineSpacing", &Text::LineSpacing)
      .Field("ShadowColor", &Text::ShadowColor)
      .Field("ShadowOffset", &Text::ShadowOffset)
      .Field("OutlineColor", &Text::OutlineColor)
      .Field("OutlineWidth", &Text::OutlineWidth)
      .Operation("SetText", &Text::SetText);
}

CAROM_DECLARE(ProgressBar, d) {
  // Apart from the inherited names, the bar exposes no raw members; Value and Picture both go
  // through methods.
  d.Base<Graphic>().Setter("Value", &ProgressBar::SetValue).Setter("Picture", &ProgressBar::SetPicture);
}

CAROM_DECLARE(HorizontalLayout, d) {
  d.Field("PaddingLeft", &HorizontalLayout::PaddingLeft).Field("Spacing", &HorizontalLayout::Spacing);
}

CAROM_DECLARE(SkeletonGraphic, d) { d.Base<Graphic>().Field("Sprite", &SkeletonGraphic::Sprite); }
