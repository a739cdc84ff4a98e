#include "economy/LosePanel.h"

#include <cmath>
#include <string>

#include "core/registry/Declare.h"
#include "economy/ResultTweens.h"
#include "enemies/EnemyManager.h"

void LosePanel::HandleCreate() { _enemyManager->OnEncreasePoints.Subscribe(this, &LosePanel::EncreaseKilling); }

void LosePanel::HandleStart() { _loseRootPanel->SetActive(false); }

void LosePanel::HandleDestroy() {
  if (EnemyManager* m = _enemyManager.Get()) m->OnEncreasePoints.Unsubscribe(this, &LosePanel::EncreaseKilling);
}

void LosePanel::Initing(int level, int points, int rewards) {
  _currentLevel = static_cast<float>(level);
  _levelNumber = level;
  _PointsToWin = static_cast<float>(points);
  _rewardsOnLevel = static_cast<float>(rewards);
}

void LosePanel::EncreaseKilling(int points) {
  ++_killSumm;
  _pointsSumm += points;
}

int LosePanel::PartialReward(int pointsSumm, float pointsToWin, float rewardsOnLevel) {
  if (pointsToWin == 0.0f) return 0;
  // volatile keeps every step a rounded 32-bit operation, as the reward table's values expect.
  volatile float ratio = static_cast<float>(pointsSumm) / pointsToWin;
  ratio = ratio * 100.0f;
  ratio = ratio / 100.0f;
  volatile float x = rewardsOnLevel * ratio;
  if (x > 1.0f) x = x * 0.5f;
  return static_cast<int>(std::floor(x));
}

void LosePanel::Launch() {
  _loseRootPanel->SetActive(true);
  _loseTopPanelText->SetText("WAVE " + std::to_string(_levelNumber) + "\nFAILED!");
  EncreaseEnemy();
  _rewards = PartialReward(_pointsSumm, _PointsToWin, _rewardsOnLevel);
  EncreaseMoney();
  Animation();
}

void LosePanel::EncreaseEnemy() {
  ResultTweens::CountUp(*_enemyCounterText, "x", _killSumm, _rateSpeed, _duration * 0.8f);
}

void LosePanel::EncreaseMoney() {
  ResultTweens::CountUp(*_moneyCounterText, "", _rewards, _rateSpeed, _duration * 0.8f);
}

void LosePanel::Animation() {
  ResultTweens::SlideXFrom(*_enemyCounter, -1000, _duration);
  ResultTweens::SlideXFrom(*_moneyCounter, 1000, _duration);
  ResultTweens::SlideYFrom(*_loseTopPanel, 1180, _duration);
  ResultTweens::SlideYFrom(*_loseButton, -1300, _duration);
}

CAROM_DECLARE(LosePanel, d) {
  d.Field("_duration", &LosePanel::_duration)
      .Field("_rateSpeed", &LosePanel::_rateSpeed)
      .Field("_loseRootPanel", &LosePanel::_loseRootPanel)
      .Field("_loseTopPanel", &LosePanel::_loseTopPanel)
      .Field("_loseTopPanelText", &LosePanel::_loseTopPanelText)
      .Field("_loseButton", &LosePanel::_loseButton)
      .Field("_enemyCounter", &LosePanel::_enemyCounter)
      .Field("_enemyCounterText", &LosePanel::_enemyCounterText)
      .Field("_moneyCounter", &LosePanel::_moneyCounter)
      .Field("_moneyCounterText", &LosePanel::_moneyCounterText)
      .Field("_enemyManager", &LosePanel::_enemyManager)
      .Operation("Launch", &LosePanel::Launch);
}
