#pragma once

class Mixer;

// The engine's side of the output behind core/audio/Audio.h.
namespace AudioOutput {
bool IsOffline();
// The running mixer, none without an output. Tests read its voices; only the thread that
// renders may.
Mixer* CurrentMixer();
}  // namespace AudioOutput
