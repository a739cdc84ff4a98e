#pragma once
#include "core/assets/TableAsset.h"
#include "core/math/Colour.h"

// The hit counter's colour scale: the colour moves from ColorDefault to Color1 as the count
// climbs to Count1, then on to Color2 at Count2, Color3 at Count3 and Color4 at Count4.
class MultiplierColorsSO : public TableAsset {
  CAROM_TABLE_ASSET(MultiplierColorsSO)

 public:
  Colour ColorDefault;
  Colour Color1;
  Colour Color2;
  Colour Color3;
  Colour Color4;
  int Count1 = 0;
  int Count2 = 0;
  int Count3 = 0;
  int Count4 = 0;

  // Throws std::invalid_argument naming the asset unless 0 < Count1 < Count2 < Count3 < Count4:
  // the colour lookup divides by the gaps between them.
  void CheckCounts() const;
};
