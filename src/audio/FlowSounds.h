#pragma once
#include <vector>

#include "core/Signal.h"
#include "core/scene/Component.h"

class MusicTrack;
class Sound;

// The wave's music and fanfares. The lighter menu track plays from the level scene's creation
// (and goes on unbroken when the next scene asks for it again); the wave's first tap sounds the
// start and fades to the play track; a win or a loss sounds its fanfare, under which the music
// ducks, and fades back to the menu track.
class FlowSounds : public Component {
  CAROM_COMPONENT(FlowSounds)
 public:
 protected:
  void HandleCreate() override;

 private:
  // Scene fields.
  const MusicTrack* _menuMusic = nullptr;
  const MusicTrack* _playMusic = nullptr;
  const Sound* _waveStart = nullptr;
  const Sound* _win = nullptr;
  const Sound* _lose = nullptr;
  float _fadeSeconds = 1.5f;

  void Started();
  void Won();
  void Lost();
  std::vector<ScopedConnection> _subscriptions;
};
