#pragma once
#include "core/Signal.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/ui/PointerEvents.h"

// A pressable HUD button (pause, resume, restart, the vibration switch): it shrinks a little while
// held and raises _actions, whose listeners the scene sets, when tapped. It takes presses while
// the game time stands still, since the pause screen's buttons work at time scale 0.
class HudButton : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
  CAROM_COMPONENT(HudButton)
 public:
  // Raised at every tap on any HUD button, before its actions (the click sound listens).
  static inline Signal<> OnPressed;

  void HandlePointerDown(const PointerEventData& event) override;
  void HandlePointerUp(const PointerEventData& event) override;
  void HandlePointerClick(const PointerEventData& event) override;

  bool IsHeld() const { return _held; }

 private:
  // Scene fields.
  float _pressedScale = 0.92f;
  Signal<> _actions;

  Vec3 _restScale{1, 1, 1};
  bool _held = false;
};
