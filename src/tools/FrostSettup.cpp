/*
 * Registers the freeze's two timings as fields of the table asset.
 */
#include "tools/FrostSettup.h"

#include "core/registry/Declare.h"

CAROM_DECLARE(FrostSettup, d) {
  d.Field("FrostProcessSpeed", &FrostSettup::FrostProcessSpeed).Field("FrostDuration", &FrostSettup::FrostDuration);
}
