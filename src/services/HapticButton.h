#pragma once
#include <memory>

#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "save/SaveLoaders.h"
#include "services/HapticPlayer.h"

class Image;
class Picture;

// The vibration on/off switch: a phone icon showing On or Off, rocked when pressed. The choice is
// kept in "Haptic.json" and read when the switch is created, which also makes the scene's
// HapticPlayer; with no file vibration is on and nothing is written until the first press.
// ChageVibroState is bound to the switch's press in the scene.
class HapticButton : public Component {
  CAROM_COMPONENT(HapticButton)
 public:
  HapticButton() = default;
  // Template copies take the scene fields; each copy makes its own loader and player when created.
  HapticButton(const HapticButton& other)
      : Component(other), PhoneImage(other.PhoneImage), On(other.On), Off(other.Off), IsVibro(other.IsVibro) {}

  Ref<SceneObject> IconObject;  // PhoneImage's object, set by SetImage; the press rocks it
  // Scene fields.
  Ref<Image> PhoneImage;
  const Picture* On = nullptr;
  const Picture* Off = nullptr;
  bool IsVibro = true;

  // The press: toggles the switch, swaps and rocks the icon, tells the player and saves.
  void ChageVibroState();

  HapticPlayer* Player() const { return _player.get(); }

 protected:
  void HandleCreate() override;

 private:
  void SetImage();
  void Animation();

  std::unique_ptr<HapticDataLoader> _dataLoader;
  std::unique_ptr<HapticPlayer> _player;
};
