/*
 * Slides three HUD elements between their scene positions and fixed hidden ones. Initing has to
 * run before the other calls, since the shown positions are 0 until it records them.
 */
#include "hud/TopPanel.h"

#include "core/tween/Tweens.h"
#include "core/ui/RectTransform.h"
#include "core/registry/Declare.h"

void TopPanel::Initing() {
  // All three positions are read before anything moves; read later, a hidden position would be
  // taken for the shown one.
  _posXHaptic = _hapticButton->AnchoredX();
  _posXMoney = _moneyPanel->AnchoredX();
  _posXPuase = _Pause->AnchoredX();
  // Set directly, without a slide, so the button is not seen leaving.
  _Pause->SetAnchoredX(kPauseHiddenX);
  Show();
}

void TopPanel::LaunchGame() {
  Hide();
  Slide(*_Pause, _posXPuase);
}

void TopPanel::EndGame() { Slide(*_Pause, kPauseHiddenX); }
// Stops at -100, short of the -200 used by EndGame.
void TopPanel::HidePauseButton() { Slide(*_Pause, kPausePausedX); }
void TopPanel::ShowPauseButton() { Slide(*_Pause, _posXPuase); }

void TopPanel::Show() {
  Slide(*_moneyPanel, _posXMoney);
  Slide(*_hapticButton, _posXHaptic);
}

void TopPanel::Hide() {
  Slide(*_moneyPanel, kMoneyHiddenX);
  Slide(*_hapticButton, kHapticHiddenX);
}

void TopPanel::Slide(RectTransform& element, float x) {
  // The tween runs on after this call returns, so its lambdas capture a pointer to the element by
  // value.
  RectTransform* rect = &element;
  Tweens::Anchored(rect->Object(), [rect] { return rect->AnchoredX(); }, [rect](float v) { rect->SetAnchoredX(v); },
                   x, _speed);
}

CAROM_DECLARE(TopPanel, d) {
  d.Required("_hapticButton", &TopPanel::_hapticButton)
      .Required("_moneyPanel", &TopPanel::_moneyPanel)
      .Required("_Pause", &TopPanel::_Pause)
      .Field("_speed", &TopPanel::_speed)
      .Operation("Initing", &TopPanel::Initing)
      .Operation("LaunchGame", &TopPanel::LaunchGame)
      .Operation("EndGame", &TopPanel::EndGame)
      .Operation("HidePauseButton", &TopPanel::HidePauseButton)
      .Operation("ShowPauseButton", &TopPanel::ShowPauseButton);
}
