#pragma once
#include <vector>

#include "core/Signal.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class PauseManager;

// Opens the pause screen when the window goes out of sight during the wave, as a phone game does
// when it goes to the background: no frame runs while the window is hidden, and the player comes
// back to the pause screen sliding in, the game stopping once it is in. Before the first tap,
// after the wave has ended or been restarted (the curtain's fade must run on to the reload), and
// with the pause screen already open, hiding changes nothing.
class BackgroundPause : public Component {
  CAROM_COMPONENT(BackgroundPause)
 public:
  bool IsWaveRunning() const { return _waveRunning; }

 protected:
  void HandleCreate() override;

 private:
  // Scene field.
  Ref<PauseManager> _pauseManager;

  void Hidden(bool hidden);
  void WaveStarted() { _waveRunning = true; }
  void WaveEnded() { _waveRunning = false; }

  bool _waveRunning = false;
  std::vector<ScopedConnection> _subscriptions;
};
