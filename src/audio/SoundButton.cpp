/*
 * Keeps the saved choice, the audio switches and the icon in step, both on creation and on each
 * press.
 */
#include "audio/SoundButton.h"

#include "core/audio/Audio.h"
#include "core/registry/Declare.h"
#include "core/tween/Tweens.h"
#include "core/ui/Image.h"

CAROM_DECLARE(SoundButton, d) {
  d.Required("SpeakerImage", &SoundButton::SpeakerImage)
      .Field("On", &SoundButton::On)
      .Field("Off", &SoundButton::Off)
      .Field("IsSound", &SoundButton::IsSound)
      .Operation("ChangeSoundState", &SoundButton::ChangeSoundState);
}

void SoundButton::HandleCreate() {
  _dataLoader = std::make_unique<SoundDataLoader>();
  // The scene's IsSound is the default for both channels until a file overrides it.
  _data.Music = _data.Effects = IsSound;
  if (_dataLoader->IsExistFile()) {
    _data = _dataLoader->Load();
    _dataLoader->Save(_data);
  }
  // A file with music off and effects on shows On, so the next press turns both off.
  IsSound = _data.Music || _data.Effects;
  Apply();
  SetImage();
}

void SoundButton::Apply() {
  Audio::SetMusicOn(_data.Music);
  Audio::SetEffectsOn(_data.Effects);
}

void SoundButton::SetImage() {
  Image& image = *SpeakerImage;
  image.SetSprite(IsSound ? On : Off);
  IconObject = image.Object();
}

void SoundButton::Animation() {
  SceneObject* icon = IconObject.Get();
  // Tilts 45 degrees in 0.3 s, then back in another 0.3; the links tie both tweens to the icon,
  // whose raw pointer the callback captures.
  Tweens::Rotate(icon, {0, 0, 45}, 0.3f).SetLink(icon).OnComplete([icon] {
    Tweens::Rotate(icon, {0, 0, 0}, 0.3f).SetLink(icon);
  });
}

void SoundButton::ChangeSoundState() {
  IsSound = !IsSound;
  _data.Music = _data.Effects = IsSound;
  SetImage();
  Animation();
  Apply();
  _dataLoader->Save(_data);
}
