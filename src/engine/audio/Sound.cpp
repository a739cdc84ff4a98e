/*
 * Renders a sound once; later calls change nothing, whatever their rate.
 */
#include "engine/audio/Sound.h"

#include "engine/audio/Synth.h"

void Sound::Render(int rate) {
  if (IsRendered()) return;
  _samples = Synth::Render(_def, rate);
  _samples.push_back(0.0f);
}
