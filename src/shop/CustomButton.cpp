/*
 * Turns pointer events into a button that sinks, swaps its picture and raises signals. A press
 * sets _held, and the release or a disable undoes the sinking and the picture only if _held is
 * set, so each shift down is matched by at most one shift up. Clicks go a separate way and do not
 * look at _held.
 */
#include "shop/CustomButton.h"

#include "core/registry/Declare.h"
#include "core/render/Picture.h"
#include "core/ui/Image.h"
#include "core/ui/RectTransform.h"

void CustomButton::HandleEnable() {
  if (!_partsTaken) TakeOwnParts();
}

// Switched off while held, it gets no release: it comes back up and shows its own picture.
void CustomButton::HandleDisable() {
  if (!_held) return;
  _held = false;
  Sink(-_pressingDepth);
  if (_clickedSprite)
    if (Image* image = _buttonImage.Get()) image->SetSprite(_defaultSprite);
}

void CustomButton::TakeOwnParts() {
  _partsTaken = true;
  _selfRTransform = Object()->GetComponent<RectTransform>();
  _buttonImage = Object()->GetComponent<Image>();
  // Read on the first enable, before a press can swap the picture, so a release has the right one
  // to restore.
  if (Image* image = _buttonImage.Get()) _defaultSprite = image->GetSprite();
}

void CustomButton::Sink(float depth) {
  SceneObject* self = Object();
  // The shift is relative to the current position: a depth of 6 moves 6 down the button's own axis
  // and -6 moves it back. Unpaired calls would make the button drift.
  self->SetPosition(self->Position() + self->TransformDirection({0, -depth, 0}));
}

void CustomButton::HandlePointerDown(const PointerEventData& /*event*/) {
  if (IgnorePress || _held) return;
  _held = true;
  Sink(_pressingDepth);
  if (_clickedSprite)
    if (Image* image = _buttonImage.Get()) image->SetSprite(_clickedSprite);
  _pointerDown.Raise();
}

void CustomButton::HandlePointerUp(const PointerEventData& /*event*/) {
  if (IgnorePress || !_held) return;
  _held = false;
  Sink(-_pressingDepth);
  if (_clickedSprite)
    if (Image* image = _buttonImage.Get()) image->SetSprite(_defaultSprite);
}

void CustomButton::HandlePointerClick(const PointerEventData& /*event*/) {
  if (IgnorePress) return;
  OnPressed.Raise();
  _actions.Raise();
}

CAROM_DECLARE(CustomButton, d) {
  d.Field("_clickedSprite", &CustomButton::_clickedSprite)
      .Field("_pressingDepth", &CustomButton::_pressingDepth)
      .Field("_actions", &CustomButton::_actions)
      .Field("_pointerDown", &CustomButton::_pointerDown)
      .Field("IgnorePress", &CustomButton::IgnorePress);
}
