/*
 * Checks that the colour scale's counts can be used as band limits and binds the table's fields to
 * their names.
 */
#include "hud/MultiplierColorsSO.h"

#include <stdexcept>
#include <string>

#include "core/registry/Declare.h"

void MultiplierColorsSO::CheckCounts() const {
  // Count1 above 0 and strict rises together make the later counts positive too. With 10, 20, 20,
  // 40 the test 20 < 20 fails, and the message lists the four values so that the faulty pair can
  // be seen.
  if (Count1 > 0 && Count1 < Count2 && Count2 < Count3 && Count3 < Count4) return;
  throw std::invalid_argument("MultiplierColorsSO \"" + AssetName() +
                              "\": Count1..Count4 must rise strictly from above 0, got " + std::to_string(Count1) +
                              ", " + std::to_string(Count2) + ", " + std::to_string(Count3) + ", " +
                              std::to_string(Count4));
}

CAROM_DECLARE(MultiplierColorsSO, d) {
  d.Field("ColorDefault", &MultiplierColorsSO::ColorDefault)
      .Field("Color1", &MultiplierColorsSO::Color1)
      .Field("Color2", &MultiplierColorsSO::Color2)
      .Field("Color3", &MultiplierColorsSO::Color3)
      .Field("Color4", &MultiplierColorsSO::Color4)
      .Field("Count1", &MultiplierColorsSO::Count1)
      .Field("Count2", &MultiplierColorsSO::Count2)
      .Field("Count3", &MultiplierColorsSO::Count3)
      .Field("Count4", &MultiplierColorsSO::Count4);
}
