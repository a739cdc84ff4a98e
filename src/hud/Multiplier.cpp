/*
 * Counts hits into a combo, lets the count fall when hits stop, and shows each change as text,
 * colour and a punch. Encrease moves a deadline forward, HandleUpdate lowers the count each time
 * the deadline passes, and Hide resets everything for the next combo. The fall is timed against
 * absolute game time, while the hide delay is summed from frame times.
 */
#include "hud/Multiplier.h"

#include <algorithm>
#include <string>

#include "core/scene/Time.h"
#include "core/tween/Tweens.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Text.h"
#include "enemies/Enemy.h"
#include "hud/MultiplierColorsSO.h"
#include "core/registry/Declare.h"

void Multiplier::HandleCreate() {
  _onHit = Enemy::OnHit.Subscribe(this, &Multiplier::Encrease);
  _rectTransform = Object()->GetComponent<RectTransform>();
  if (!_rectTransform) throw MissingReferenceError("Multiplier: '" + Object()->Path() + "' has no RectTransform");
}

void Multiplier::HandleEnable() {
  if (_enabledOnce) return;
  _enabledOnce = true;
  // Parked first: a faulty colour table must not leave the counter standing in view.
  _rectTransform->SetAnchoredX(kHiddenX);
  if (!_multiplierColorsSO) throw MissingReferenceError("Multiplier: the table _multiplierColorsSO is not set");
  const MultiplierColorsSO& colors = *_multiplierColorsSO;
  colors.CheckCounts();
  // The scale is copied once, so later changes to the asset do not reach this counter.
  _colorDefault = colors.ColorDefault;
  _color1 = colors.Color1;
  _color2 = colors.Color2;
  _color3 = colors.Color3;
  _color4 = colors.Color4;
  _count1 = colors.Count1;
  _count2 = colors.Count2;
  _count3 = colors.Count3;
  _count4 = colors.Count4;
}

void Multiplier::Encrease() {
  // A hit also throws away any hide delay gathered so far.
  _hideDelayCurrent = 0;
  _isShow = true;
  _countCurrent += 1;
  _notHitAwaitCurrent = Time::TimeSinceStart() + _notHitAwait;
  if (_countCurrent > 1) ChangeColorAndCount();
}

void Multiplier::HandleUpdate() {
  if (!_isShow) return;
  const float now = Time::TimeSinceStart();
  // At most one step falls per frame. With _notHitAwait 1 and _decreaseDelay 0.5, a count of 3
  // last hit at second 10 becomes 2 at 11, 1 at 11.5 and 0 at 12, and the hide delay starts
  // gathering in that same frame.
  if (now >= _notHitAwaitCurrent) {
    _countCurrent -= 1;
    _notHitAwaitCurrent = now + _decreaseDelay;
    if (_countCurrent >= 1) {
      ChangeColorAndCount();
      return;
    }
  } else if (_countCurrent > 0) {
    return;
  }
  // The count is at or below zero; the fall steps go on while the hide delay gathers.
  _hideDelayCurrent += Time::DeltaTime();
  if (_hideDelayCurrent >= _hideDelay) Hide();
}

void Multiplier::ChangeColorAndCount() {
  SlideTo(kShownX);
  // Appended rather than "x" + ...: g++ 12 at -O3 warns on that form (bogus -Wrestrict, GCC bug 105651).
  _text->SetText(std::string("x").append(std::to_string(_countCurrent)));
  _text->Color = GetColorByCount();
  // The punch is sized from the text's current scale, so one started during another would measure
  // a scale already in motion. Hits in the meantime change only the text and colour.
  if (_isScaling) return;
  _isScaling = true;
  SceneObject* text = _text->Object();
  const Vec3 scale = text->LocalScale();
  Tweens::PunchScale(text, scale * 0.3f, 0.1f, 10, 1.0f).OnComplete([this] { _isScaling = false; });
}

// Finds the section of the scale that holds the count and blends between its two end colours. With
// Count1 5 and Count2 10, a count of 7 lies (7 - 5) / (10 - 5) = 0.4 of the way from Color1 to
// Color2. A count equal to a threshold opens the next section at fraction 0, so 5 gives exactly
// Color1.
Colour Multiplier::GetColorByCount() {
  const int c = _countCurrent;
  float fraction;
  if (c < _count1) {
    _colorStart = _colorDefault, _colorTarger = _color1;
    fraction = static_cast<float>(c) / static_cast<float>(_count1);
  } else if (c < _count2) {
    _colorStart = _color1, _colorTarger = _color2;
    fraction = static_cast<float>(c - _count1) / static_cast<float>(_count2 - _count1);
  } else if (c < _count3) {
    _colorStart = _color2, _colorTarger = _color3;
    fraction = static_cast<float>(c - _count2) / static_cast<float>(_count3 - _count2);
  } else {
    _colorStart = _color3, _colorTarger = _color4;
    fraction = static_cast<float>(c - _count3) / static_cast<float>(_count4 - _count3);
  }
  // Holds counts beyond Count4 at Color4, and counts below zero at ColorDefault.
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  return _colorStart + (_colorTarger - _colorStart) * fraction;
}

void Multiplier::Hide() {
  // With this cleared HandleUpdate does nothing until the next hit.
  _isShow = false;
  SlideTo(kHiddenX);
  _countCurrent = 0;
  _hideDelayCurrent = 0;
}

void Multiplier::LevelEnded() {
  Hide();
  _onHit.Disconnect();
}

void Multiplier::SlideTo(float x) {
  // The lambdas run after this call returns, so they hold a plain pointer, which stays good only
  // as long as the RectTransform does.
  RectTransform* rect = _rectTransform.operator->();
  Tweens::Anchored(Object(), [rect] { return rect->AnchoredX(); }, [rect](float v) { rect->SetAnchoredX(v); }, x, 0.2f);
}

CAROM_DECLARE(Multiplier, d) {
  d.Setter<std::string>("_clickAnim", [](Multiplier& m, std::string name) { m._clickAnim.Name = std::move(name); })
      .Field("_skeletAnimatorPrefab", &Multiplier::_skeletAnimatorPrefab)
      .Field("_multiplierColorsSO", &Multiplier::_multiplierColorsSO)
      .Required("_text", &Multiplier::_text)
      .Field("_notHitAwait", &Multiplier::_notHitAwait)
      .Field("_decreaseDelay", &Multiplier::_decreaseDelay)
      .Field("_hideDelay", &Multiplier::_hideDelay)
      .Operation("Encrease", &Multiplier::Encrease)
      .Operation("Hide", &Multiplier::Hide)
      .Operation("LevelEnded", &Multiplier::LevelEnded);
}
