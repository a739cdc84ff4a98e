#pragma once
#include "core/Signal.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/tween/Tween.h"

class Image;

// The full-screen black image that fades in before a scene change and out when a level scene
// starts. Its colour's alpha is what fades; the fades run on scaled time.
class Curtain : public Component {
  CAROM_COMPONENT(Curtain)
 public:
  // Raised when a fade to black has completed.
  Signal<> OnBlackouted;
  // Raised when the curtain has cleared, after a fade-out or at once.
  Signal<> OnHighLingted;

  // Fades to black, then raises OnBlackouted; the curtain stays black.
  void Blackout();
  // Fades out from the current alpha, then hides the curtain and raises OnHighLingted.
  void Higlinghting();
  // Hides the curtain at once and raises OnHighLingted.
  void ImmidiatelliHighlighting();

  float Alpha() const;
  const Tween& Fade() const { return _fade; }

 protected:
  void HandleDestroy() override;

 private:
  // Scene fields.
  Ref<Image> _curtain;
  float _duration = 0.5f;

  Tween FadeTo(float alpha);

  // Only one fade at a time: a blackout started during a fade-out must not be hidden at its end.
  Tween _fade;
};

// Keeps its object alive across scene loads; every load of a scene holding it leaves one more.
class DontDestroy : public Component {
  CAROM_COMPONENT(DontDestroy)

 protected:
  void HandleCreate() override;
};
