#pragma once
#include "core/assets/TableAsset.h"

// Tuning of the frost bomb's freeze, one asset per level design (assets/tables/tools/).
class FrostSettup : public TableAsset {
  CAROM_TABLE_ASSET(FrostSettup)

 public:
  // Seconds each enemy takes to slow to a standstill.
  float FrostProcessSpeed = 1.5f;
  // Seconds from the freeze until the thaw begins.
  float FrostDuration = 4.0f;
};
