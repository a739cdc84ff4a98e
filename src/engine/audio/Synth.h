#pragma once
#include <vector>

#include "engine/audio/SynthDef.h"

// Renders a sound's layers into mono samples at `rate`, scaled so the peak is the definition's
// peak level. Deterministic: the same definition gives the same samples.
namespace Synth {
std::vector<float> Render(const SoundDef& def, int rate);
}  // namespace Synth
