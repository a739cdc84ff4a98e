/*
 * Keeps the icon, the stored choice and the player in step with IsVibro, which is settled at
 * creation and flipped on each press.
 */
#include "services/HapticButton.h"

#include "core/registry/Declare.h"
#include "core/tween/Tweens.h"
#include "core/ui/Image.h"

CAROM_DECLARE(HapticButton, d) {
  d.Required("PhoneImage", &HapticButton::PhoneImage)
      .Field("On", &HapticButton::On)
      .Field("Off", &HapticButton::Off)
      .Field("IsVibro", &HapticButton::IsVibro)
      .Operation("ChageVibroState", &HapticButton::ChageVibroState);
}

void HapticButton::HandleCreate() {
  _dataLoader = std::make_unique<HapticDataLoader>();
  if (_dataLoader->IsExistFile()) {
    IsVibro = _dataLoader->GetState();
    _dataLoader->SaveState(IsVibro);
  }
  // Made after the load, because the player takes its starting state from IsVibro.
  _player = std::make_unique<HapticPlayer>(IsVibro);
  SetImage();
}

void HapticButton::SetImage() {
  Image& image = *PhoneImage;
  image.SetSprite(IsVibro ? On : Off);
  IconObject = image.Object();
}

void HapticButton::Animation() {
  SceneObject* icon = IconObject.Get();
  // The turn back starts when the first turn completes, so a full rock takes 0.3 + 0.3 = 0.6
  // seconds.
  Tweens::Rotate(icon, {0, 0, 45}, 0.3f).SetLink(icon).OnComplete([icon] {
    Tweens::Rotate(icon, {0, 0, 0}, 0.3f).SetLink(icon);
  });
}

void HapticButton::ChageVibroState() {
  // Flipped first, since the steps below read the new value.
  IsVibro = !IsVibro;
  SetImage();
  Animation();
  _player->IsActive = IsVibro;
  _dataLoader->SaveState(IsVibro);
}
