#pragma once
#include "core/Signal.h"
#include "core/assets/TableAsset.h"
#include "core/math/Colour.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/ui/SkeletonGraphic.h"

class MultiplierColorsSO;
class RectTransform;
class Text;

// The hit combo counter. Every hit on any unit counts one; from the second hit on the counter
// slides in (anchored x 0) and shows "x<count>" in a colour along the asset's scale, with a short
// punch of the text. _notHitAwait seconds after the latest hit the count falls one step every
// _decreaseDelay seconds; once it has spent _hideDelay seconds of frame time at or below zero the
// counter slides out (anchored x 350) and starts again from 0. Shown only: nothing reads the count.
class Multiplier : public Component {
  CAROM_COMPONENT(Multiplier)
 public:
  static constexpr float kShownX = 0.0f;
  static constexpr float kHiddenX = 350.0f;

  // The hit handler (Enemy.OnHit).
  void Encrease();
  // Slides the counter out and resets the count.
  void Hide();
  // Hide, and no later hit reaches the counter in this scene. Called by the level flow at a win
  // and at a defeat.
  void LevelEnded();
  // The colour for the current count along the copied scale.
  Colour GetColorByCount();

  int Count() const { return _countCurrent; }
  bool IsShow() const { return _isShow; }
  bool IsScaling() const { return _isScaling; }
  Colour ColorStart() const { return _colorStart; }
  Colour ColorTarget() const { return _colorTarger; }

 protected:
  void HandleCreate() override;
  void HandleEnable() override;
  void HandleUpdate() override;

 private:
  // Scene fields. The click animation and its graphic are held for the scene; nothing plays them.
  SkeletalAnimation _clickAnim;
  Ref<SkeletonGraphic> _skeletAnimatorPrefab;
  TableRef<MultiplierColorsSO> _multiplierColorsSO;
  Ref<Text> _text;
  float _notHitAwait = 0;
  float _decreaseDelay = 0;
  float _hideDelay = 0;

  void ChangeColorAndCount();
  void SlideTo(float x);

  ScopedConnection _onHit;  // until the level ends
  float _notHitAwaitCurrent = 0;
  float _hideDelayCurrent = 0;
  Ref<RectTransform> _rectTransform;
  bool _isShow = false;
  bool _isScaling = false;
  int _countCurrent = 0;
  Colour _colorDefault, _color1, _color2, _color3, _color4;
  int _count1 = 0, _count2 = 0, _count3 = 0, _count4 = 0;
  Colour _colorStart, _colorTarger;
  bool _enabledOnce = false;
};
