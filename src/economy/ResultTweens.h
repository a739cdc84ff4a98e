#pragma once
#include <string>

#include "core/Signal.h"
#include "core/math/Vec3.h"
#include "core/scene/SceneObject.h"
#include "core/tween/Tweens.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Text.h"

// The moves the result screens share, each linked to the object it animates.
namespace ResultTweens {
// Slides one anchored coordinate from `from` back to where the scene placed it.
inline void SlideXFrom(RectTransform& rect, float from, float duration) {
  RectTransform* r = &rect;
  Tweens::Anchored(rect.Object(), [r] { return r->AnchoredX(); }, [r](float x) { r->SetAnchoredX(x); },
                   rect.AnchoredX(), duration)
      .From(from);
}
inline void SlideYFrom(RectTransform& rect, float from, float duration) {
  RectTransform* r = &rect;
  Tweens::Anchored(rect.Object(), [r] { return r->AnchoredY(); }, [r](float y) { r->SetAnchoredY(y); },
                   rect.AnchoredY(), duration)
      .From(from);
}
// Grows the local scale from 0 to the scene's.
inline Tween ScaleIn(SceneObject& object, float duration) {
  return Tweens::Scale(&object, object.LocalScale(), duration).From(Vec3::Zero()).SetLink(&object);
}
// Turns about z by 180 degrees every 3 seconds, endlessly, each turn going on from the last.
inline void TurnForever(SceneObject& object) {
  Tweens::LocalRotateBy(&object, {0, 0, 180}, 3.0f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental)
      .SetLink(&object);
}
// Raised each time a count-up shows a new number (the coin sound listens).
inline Signal<> OnCountStep;

// A linear integer count from 0 to `end` after `delay`, writing prefix + value into the text.
inline void CountUp(Text& text, const char* prefix, int end, float duration, float delay) {
  Text* t = &text;
  Tweens::ToInt(nullptr, [t, prefix, shown = -1](int v) mutable {
    t->SetText(prefix + std::to_string(v));
    if (v != shown && shown >= 0) OnCountStep.Raise();
    shown = v;
  }, end, duration)
      .From(0)
      .SetEase(Ease::Linear)
      .SetDelay(delay)
      .SetLink(text.Object());
}
}  // namespace ResultTweens
