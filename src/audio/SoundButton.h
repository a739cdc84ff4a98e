#pragma once
#include <memory>

#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "save/SoundSaveLoader.h"

class Image;
class Picture;

// The sound on/off switch beside the vibration switch, shaped and behaving like it: a speaker
// icon showing On or Off, rocked when pressed. The choice is kept in "Sound.json" and read when
// the switch is created (and written straight back); with no file sound is on and nothing is
// written until the first press. The file keeps music and effects apart: the switch shows on
// while either is on, and a press sets both to the opposite. ChangeSoundState is bound to the
// switch's press in the scene.
class SoundButton : public Component {
  CAROM_COMPONENT(SoundButton)
 public:
  SoundButton() = default;
  // Template copies take the scene fields; each copy makes its own loader when created.
  SoundButton(const SoundButton& other)
      : Component(other), SpeakerImage(other.SpeakerImage), On(other.On), Off(other.Off), IsSound(other.IsSound) {}

  Ref<SceneObject> IconObject;  // SpeakerImage's object, set by SetImage; the press rocks it
  // Scene fields.
  Ref<Image> SpeakerImage;
  const Picture* On = nullptr;
  const Picture* Off = nullptr;
  bool IsSound = true;

  // The press: toggles music and effects together, swaps and rocks the icon, saves.
  void ChangeSoundState();

 protected:
  void HandleCreate() override;

 private:
  void Apply();
  void SetImage();
  void Animation();

  std::unique_ptr<SoundDataLoader> _dataLoader;
  SoundData _data;
};
