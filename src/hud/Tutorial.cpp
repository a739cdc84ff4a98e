/*
 * Shows an animated hand and a pulsing text until the first tap. Creation subscribes to the tap
 * signal, the first enable starts both animations, and the tap handler stops them and disconnects
 * itself. Initing only places the text, so the pulse does not depend on it.
 */
#include "hud/Tutorial.h"

#include <string>

#include "core/tween/Tweens.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Text.h"
#include "flow/InputListener.h"
#include "core/registry/Declare.h"

void Tutorial::HandleCreate() { _onTap = InputListener::OnTap.Subscribe(this, &Tutorial::PlayerTapToSreen); }

void Tutorial::Initing(int level) {
  if (level != 1) return;
  RectTransform* rect = _text->Object()->GetComponent<RectTransform>();
  if (!rect) throw MissingReferenceError("Tutorial: the text '" + _text->Object()->Path() + "' has no RectTransform");
  rect->SetAnchoredPosition(kFirstLevelTextPosition);
}

void Tutorial::HandleEnable() {
  // Without this check, enabling the component again after the tap would bring the hint back.
  if (_enabledOnce) return;
  _enabledOnce = true;
  SceneObject* text = _text->Object();
  text->SetActive(true);
  _skeletAnimatorPrefab->Object()->SetActive(true);
  _isShowing = true;
  Animating(true, 1, _dragAnim);
  // The target is relative to the scene's scale: at scale 1 and factor 1.2 the text swings between
  // 1 and 1.2. The -1 loops forever, so the tween ends only by Kill or with the linked text.
  _textTween = Tweens::Scale(text, text->LocalScale() * _scaleFactor, _textAnimDuration)
                   .SetLoops(-1, LoopType::Yoyo)
                   .SetLink(text);
}

void Tutorial::Animating(bool loop, float timeScale, const SkeletalAnimation& animation) {
  SkeletonGraphic::TrackEntry& entry = _skeletAnimatorPrefab->SetAnimation(0, animation, loop);
  entry.TimeScale = timeScale;
}

void Tutorial::PlayerTapToSreen(Vec3 /*pos*/) {
  _textTween.Kill();
  _text->Object()->SetActive(false);
  _skeletAnimatorPrefab->Object()->SetActive(false);
  _isShowing = false;
  _onTap.Disconnect();
}

CAROM_DECLARE(Tutorial, d) {
  // The scene gives a plain string, which goes into the Name of the animation reference.
  d.Setter<std::string>("_dragAnim", [](Tutorial& t, std::string name) { t._dragAnim.Name = std::move(name); })
      .Required("_skeletAnimatorPrefab", &Tutorial::_skeletAnimatorPrefab)
      .Required("_text", &Tutorial::_text)
      .Field("_textAnimDuration", &Tutorial::_textAnimDuration)
      .Field("_scaleFactor", &Tutorial::_scaleFactor)
      .Operation("Initing", &Tutorial::Initing);
}
