#pragma once
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class RectTransform;

// The top row of the HUD: the wallet and the vibration switch are in view before the wave, the
// pause button during it. Every move is a slide of the element's anchored x over _speed seconds;
// the shown positions are the ones the scene gives, recorded by Initing.
class TopPanel : public Component {
  CAROM_COMPONENT(TopPanel)
 public:
  static constexpr float kMoneyHiddenX = 500.0f;
  static constexpr float kHapticHiddenX = -200.0f;
  static constexpr float kPauseHiddenX = -200.0f;
  static constexpr float kPausePausedX = -100.0f;

  // Records the shown positions, parks the pause button and shows the wallet and the switch.
  // The level flow's last set-up step.
  void Initing();
  // The wave starts: the wallet and the switch go, the pause button comes.
  void LaunchGame();
  // The wave has ended (won or lost): the pause button goes.
  void EndGame();
  // The pause screen opens and closes.
  void HidePauseButton();
  void ShowPauseButton();

  float PosXHaptic() const { return _posXHaptic; }
  float PosXMoney() const { return _posXMoney; }
  float PosXPause() const { return _posXPuase; }

 private:
  // Scene fields.
  Ref<RectTransform> _hapticButton;
  Ref<RectTransform> _moneyPanel;
  Ref<RectTransform> _Pause;
  float _speed = 0.3f;

  void Show();
  void Hide();
  void Slide(RectTransform& element, float x);

  float _posXHaptic = 0;
  float _posXMoney = 0;
  float _posXPuase = 0;
};
