/*
 * Turns each unit that reaches the finish into one lost point and drives the text, both fills and
 * the bar's visibility from it. Damage stores the new ratio in _relativeHP, which the yellow drain
 * reads afresh on each physics step, so a hit during a drain just lowers its target.
 * SetStartHitPoint has to run before the first hit, since the ratio divides by the maximum it
 * sets.
 */
#include "hud/HitPointsManager.h"

#include <algorithm>
#include <string>

#include "core/ui/ProgressBar.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Text.h"
#include "enemies/EnemyManager.h"
#include "core/render/Picture.h"
#include "core/registry/Declare.h"

void HitPointsManager::HandleCreate() {
  _onReachFinish = _enemyManager->OnEnemyReachFinish.Subscribe(this, &HitPointsManager::Damage);
  _fill->SetPicture(sprite);
  _fillYellow->SetPicture(spriteYellow);
  _fillYellow->SetValue(1);
}

void HitPointsManager::HandleEnable() {
  // Only the first enable hides the bar; a later one leaves it as it stands.
  if (_enabledOnce) return;
  _enabledOnce = true;
  Hide();
}

void HitPointsManager::SetStartHitPoint(int hp) {
  _hitPoints = hp;
  _maxHP = hp;
  HP_text->SetText(std::to_string(hp));
}

void HitPointsManager::EndGame() {
  Hide();
  _isGameActive = false;
}

void HitPointsManager::Damage() {
  _hitPoints = std::max(_hitPoints - 1, 0);
  HP_text->SetText(std::to_string(_hitPoints));
  // With 3 of 4 points left the ratio is 0.75; without the casts integer division would give 0.
  _relativeHP = static_cast<float>(_hitPoints) / static_cast<float>(_maxHP);
  _fill->SetValue(_relativeHP);
  // One drain serves all hits that land while it waits or runs.
  if (!_isDecrease) StartRoutine(YellowLineAwait());
  if (_hitPoints > 0) {
    Show();
  } else {
    OnDefeat.Raise();
  }
}

void HitPointsManager::Show() {
  if (!_isGameActive) return;
  // The earlier countdown is stopped, or it would hide the bar too soon after this hit.
  if (!_hideCorutine.IsNone()) StopRoutine(_hideCorutine);
  HP_bar->Object()->SetActive(true);
  _hideCorutine = StartRoutine(HideAwait());
}

void HitPointsManager::Hide() { HP_bar->Object()->SetActive(false); }

Routine HitPointsManager::HideAwait() {
  co_await WaitSeconds{_hideTime};
  Hide();
}

Routine HitPointsManager::YellowLineAwait() {
  _isDecrease = true;
  co_await WaitSeconds{_yellowlineMoveAwait};
  StartRoutine(DecreaseYellow());
}

Routine HitPointsManager::DecreaseYellow() {
  co_await NextPhysicsStep{};
  // The step must be above 0 for the loop to end. From 1 down to 0.75 at 0.05 takes about five
  // steps, and the last may land below the target by less than one step.
  while (_fillYellow->Value() > _relativeHP) {
    _fillYellow->SetValue(_fillYellow->Value() - _descreaseStep);
    co_await NextPhysicsStep{};
  }
  _isDecrease = false;
}

CAROM_DECLARE(HitPointsManager, d) {
  d.Required("HP_bar", &HitPointsManager::HP_bar)
      .Required("HP_text", &HitPointsManager::HP_text)
      .Required("_fill", &HitPointsManager::_fill)
      .Required("_fillYellow", &HitPointsManager::_fillYellow)
      .Setter<std::string>("sprite", [](HitPointsManager& h, std::string name) { h.sprite = Picture::Get(name); })
      .Setter<std::string>("spriteYellow",
                           [](HitPointsManager& h, std::string name) { h.spriteYellow = Picture::Get(name); })
      .Required("_enemyManager", &HitPointsManager::_enemyManager)
      .Field("_descreaseStep", &HitPointsManager::_descreaseStep)
      .Field("_hideTime", &HitPointsManager::_hideTime)
      .Field("_yellowlineMoveAwait", &HitPointsManager::_yellowlineMoveAwait)
      .Field("OnDefeat", &HitPointsManager::OnDefeat)
      .Operation("SetStartHitPoint", &HitPointsManager::SetStartHitPoint)
      .Operation("EndGame", &HitPointsManager::EndGame);
}
