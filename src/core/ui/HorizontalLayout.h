#pragma once
#include "core/scene/Component.h"

// Lines up the active children's rectangles left to right inside its object's rectangle:
// the first starts PaddingLeft units from the left edge, Spacing units lie between neighbours,
// each is centred vertically. Children keep their sizes; their anchors become (0, 0.5). Applied
// at every canvas layout, before the children are placed.
class HorizontalLayout : public Component {
  CAROM_COMPONENT(HorizontalLayout)

 public:
  float PaddingLeft = 0;
  float Spacing = 0;

  void Apply();
};
