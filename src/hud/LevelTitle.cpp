/*
 * Fills in the title and the hard-level badge once at the start, then shrinks the whole object to
 * nothing when the wave's start signal arrives.
 */
#include "hud/LevelTitle.h"

#include "core/registry/Declare.h"
#include "core/tween/Tweens.h"
#include "core/ui/Text.h"
#include "flow/DifficultyCurveSO.h"
#include "flow/GameProcessManager.h"

void LevelTitle::HandleCreate() { _onStart = GameProcessManager::OnStart.Subscribe(this, &LevelTitle::WaveStarted); }

void LevelTitle::HandleStart() {
  // The level flow sets its level number when it is created, before any first frame.
  const int level = _levelFlow->CurrentLevel();
  std::string title = _titleFormat;
  const std::string key = "{level}";
  // With "LEVEL {level}" and level 7 the key is found at 6 and the result is "LEVEL 7". Only the
  // first key is replaced, and a format without one is shown unchanged.
  if (const size_t at = title.find(key); at != std::string::npos) title.replace(at, key.size(), std::to_string(level));
  _title->SetText(title);
  // Without a curve no level counts as hard.
  const bool hard = _curve && _curve->IsHard(level);
  if (hard) _badgeText->SetText(_curve->HardLevelText);
  _badge->SetActive(hard);
}

// The shrink at the wave's start changes only the scale, so it does not clear this flag.
bool LevelTitle::BadgeShown() const { return _badge->ActiveSelf(); }

void LevelTitle::WaveStarted() {
  SceneObject* self = Object();
  Tweens::Scale(self, Vec3::Zero(), _hideDuration).SetEase(Ease::InBack).SetLink(self);
}

CAROM_DECLARE(LevelTitle, d) {
  d.Field("_levelFlow", &LevelTitle::_levelFlow)
      .Field("_curve", &LevelTitle::_curve)
      .Field("_title", &LevelTitle::_title)
      .Field("_badge", &LevelTitle::_badge)
      .Field("_badgeText", &LevelTitle::_badgeText)
      .Field("_titleFormat", &LevelTitle::_titleFormat)
      .Field("_hideDuration", &LevelTitle::_hideDuration);
}
