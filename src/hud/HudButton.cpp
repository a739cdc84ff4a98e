/*
 * Shrinks the button's object while it is pressed and restores it on release; a click raises the
 * shared signal first, then the button's own listeners.
 */
#include "hud/HudButton.h"

#include "core/registry/Declare.h"

void HudButton::HandlePointerDown(const PointerEventData& /*event*/) {
  // A repeated press must not record the already shrunken scale as the rest scale.
  if (_held) return;
  _held = true;
  _restScale = Object()->LocalScale();
  Object()->SetLocalScale(_restScale * _pressedScale);
}

void HudButton::HandlePointerUp(const PointerEventData& /*event*/) {
  if (!_held) return;
  _held = false;
  Object()->SetLocalScale(_restScale);
}

void HudButton::HandlePointerClick(const PointerEventData& /*event*/) {
  OnPressed.Raise();
  _actions.Raise();
}

CAROM_DECLARE(HudButton, d) {
  d.Field("_pressedScale", &HudButton::_pressedScale).Field("_actions", &HudButton::_actions);
}
