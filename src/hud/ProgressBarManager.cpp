/*
 * Adds up the points it is handed, turns them into a fill ratio and reports when the goal is
 * reached. Points arrive through the enemy manager's signal, connected on creation and held in
 * _onPoints, or through the declared operation. The wave calls only scale the bar's root and leave
 * the points alone. SetWinPoints has to come before the first points, because the goal is the
 * divisor.
 */
#include "hud/ProgressBarManager.h"

#include <string>

#include "core/tween/Tweens.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/Text.h"
#include "enemies/EnemyManager.h"
#include "core/registry/Declare.h"

void ProgressBarManager::HandleCreate() {
  _onPoints = _enemyManager->OnEncreasePoints.Subscribe(this, &ProgressBarManager::EncreasePoints);
}

void ProgressBarManager::HandleEnable() {
  // Emptying and hiding happen on the first enable only, so a later disable and enable keeps the
  // fill and the scale.
  if (_enabledOnce) return;
  _enabledOnce = true;
  _fill->SetValue(0);
  _progressBar->SetLocalScale(Vec3::Zero());
}

void ProgressBarManager::HandleDestroy() {
  _tween.Kill();
}

void ProgressBarManager::SetLevelNumber(int number) { _textLevel->SetText("WAVE " + std::to_string(number)); }

void ProgressBarManager::SetWinPoints(int points) { _pointsToWin = static_cast<float>(points); }

void ProgressBarManager::EncreasePoints(int points) {
  // The old glide must stop first, or two tweens would write the fill at once. The new one starts
  // from wherever the fill stands.
  _tween.Kill();
  _points += static_cast<float>(points);
  SceneObject* fillObject = _fill->Object();
  _tween = Tweens::To([this] { return _fill->Value(); }, [this](float v) { _fill->SetValue(v); },
                      _points / _pointsToWin, 0.1f)
               .SetEase(Ease::Linear)
               .SetLink(fillObject);
  // Tests the totals and not the fill, so the signal comes while the glide is still running. With
  // a goal of 10, kills of 6, 5 and 2 give 0.6, 1.1 and 1.3, and the last two raise it.
  if (_points / _pointsToWin >= 1.0f) OnCompleteBar.Raise();
}

void ProgressBarManager::LevelStarted() {
  SceneObject& bar = *_progressBar;
  Tweens::Scale(&bar, Vec3::One(), 1.0f).SetLink(&bar);
}

void ProgressBarManager::LevelEnded() {
  SceneObject& bar = *_progressBar;
  // InBack first runs slightly backwards, so the bar swells a little before it shrinks.
  Tweens::Scale(&bar, Vec3::Zero(), _hideDuration).SetEase(Ease::InBack).SetLink(&bar);
}

CAROM_DECLARE(ProgressBarManager, d) {
  d.Required("_fill", &ProgressBarManager::_fill)
      .Field("_enemyManager", &ProgressBarManager::_enemyManager)
      .Required("_textLevel", &ProgressBarManager::_textLevel)
      .Required("_progressBar", &ProgressBarManager::_progressBar)
      .Field("_hideDuration", &ProgressBarManager::_hideDuration)
      .Field("OnCompleteBar", &ProgressBarManager::OnCompleteBar)
      .Operation("SetLevelNumber", &ProgressBarManager::SetLevelNumber)
      .Operation("SetWinPoints", &ProgressBarManager::SetWinPoints)
      .Operation("EncreasePoints", &ProgressBarManager::EncreasePoints)
      .Operation("LevelStarted", &ProgressBarManager::LevelStarted)
      .Operation("LevelEnded", &ProgressBarManager::LevelEnded);
}
