/*
 * Runs the stain's life as a zero-length fade to full alpha, a wait, and a timed fade to 0 that
 * reports completion.
 */
#include "tools/Blotch.h"

#include "core/render/SpriteRenderer.h"
#include "core/tween/Tweens.h"
#include "core/registry/Declare.h"

void Blotch::Launch() {
  FadeTo(1, 0, false);
  StartRoutine(FadeAwait());
}

Routine Blotch::FadeAwait() {
  co_await WaitSeconds{_lifeTime};
  FadeTo(0, _fadeDuration, true);
}

void Blotch::FadeTo(float alpha, float duration, bool completes) {
  SpriteRenderer* renderer = spriteRenderer.operator->();
  Tween fade = Tweens::To([renderer] { return renderer->Color.a; }, [renderer](float a) { renderer->Color.a = a; },
                          alpha, duration)
                   .SetLink(renderer->Object());
  // The opening fade ends here, so that OnComplete is not called as the stain appears.
  if (!completes) return;
  fade.OnComplete([this] {
    if (OnComplete) {
      // The copy keeps the running function alive if the callback reassigns OnComplete.
      auto complete = OnComplete;
      complete();
    }
  });
}

CAROM_DECLARE(Blotch, d) {
  d.Field("spriteRenderer", &Blotch::spriteRenderer)
      .Field("_lifeTime", &Blotch::_lifeTime)
      .Field("_fadeDuration", &Blotch::_fadeDuration)
      .Operation("Launch", &Blotch::Launch);
}
