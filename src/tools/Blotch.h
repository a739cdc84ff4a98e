#pragma once
#include <functional>

#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/scene/Routine.h"

class SpriteRenderer;

// A pooled stain on the ground where a unit died. Launch makes it fully opaque, keeps it so for
// _lifeTime seconds, fades it out over _fadeDuration and then calls OnComplete (the manager gives
// it back to its pool there). All on scaled time.
class Blotch : public Component {
  CAROM_COMPONENT(Blotch)
 public:
  // Scene fields.
  Ref<SpriteRenderer> spriteRenderer;

  // One callback slot: assigning replaces the earlier one.
  std::function<void()> OnComplete;

  void Launch();

 private:
  // Scene fields.
  float _lifeTime = 3.0f;
  float _fadeDuration = 1.0f;

  Routine FadeAwait();
  void FadeTo(float alpha, float duration, bool completes);
};
