#pragma once
#include "core/Signal.h"
#include "core/math/Vec2.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/tween/Tween.h"
#include "core/ui/SkeletonGraphic.h"

class Text;

// The hint shown while a level waits for its first tap: a hand playing the drag gesture and a
// text that pulses in size. The first tap on the play field removes both for the rest of the
// scene. In level 1 the text stands at anchored (0, 600); elsewhere where the scene puts it.
class Tutorial : public Component {
  CAROM_COMPONENT(Tutorial)
 public:
  static constexpr Vec2 kFirstLevelTextPosition{0, 600};

  // Called by the level flow first among its set-up calls, with the level number.
  void Initing(int level);
  // Plays `animation` on the hand's track 0, looped or not, at `timeScale` speed.
  void Animating(bool loop, float timeScale, const SkeletalAnimation& animation);

  bool IsShowing() const { return _isShowing; }
  const Tween& TextTween() const { return _textTween; }

 protected:
  void HandleCreate() override;
  void HandleEnable() override;

 private:
  // Scene fields.
  SkeletalAnimation _dragAnim;
  Ref<SkeletonGraphic> _skeletAnimatorPrefab;
  Ref<Text> _text;
  float _textAnimDuration = 0;
  float _scaleFactor = 0;

  void PlayerTapToSreen(Vec3 pos);

  ScopedConnection _onTap;  // the first tap ends the tutorial
  Tween _textTween;
  bool _isShowing = false;
  bool _enabledOnce = false;
};
