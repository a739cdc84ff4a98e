#pragma once
#include <string>

#include "core/Signal.h"
#include "core/scene/Component.h"

// Turns the level flow's class-wide signals into level reports through SDKEventsRaiser: a start
// on the wave's first tap, then one end: "win", "lose", or "restart" (not after a loss). The
// level is read once, when created, so it belongs in each level scene.
class EventSender : public Component {
  CAROM_COMPONENT(EventSender)
 public:
  int Level() const { return _level; }

 protected:
  void HandleCreate() override;

 private:
  void StartRun();
  void Win();
  void Lose();
  void Restart();
  void Ended(std::string state);

  int _level = 1;
  ScopedConnection _onLose, _onWin, _onStart, _onRestart;
};
