/*
 * Passes the pause state on only when it changes, and offline turns unscaled time into whole
 * sample frames.
 */
#include "engine/audio/AudioFrames.h"

#include "core/audio/Audio.h"
#include "core/scene/Runtime.h"
#include "engine/audio/AudioOutput.h"

void AudioFrames::Render() {
  const bool paused = _runtime.TimeScale() <= 0;
  if (paused != _paused) {
    _paused = paused;
    Audio::SetWorldPaused(paused);
  }
  if (!AudioOutput::IsOffline()) return;
  _owed += static_cast<double>(_runtime.UnscaledDeltaTime()) * Audio::kSampleRate;
  const int frames = static_cast<int>(_owed);
  // The fraction waits: 800.4 owed mixes 800 and keeps 0.4.
  _owed -= frames;
  if (frames > 0) Audio::RenderOffline(frames);
}
