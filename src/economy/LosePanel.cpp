#include "economy/LosePanel.h"

#include <cmath>
#include <string>

#include "core/registry/Declare.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Text.h"

void LosePanel::HandleStart() { _loseRootPanel->SetActive(false); }

void LosePanel::Initing(int level, int points, int rewards) {
  _currentLevel = static_cast<float>(level);
  _levelNumber = level;
  _PointsToWin = static_cast<float>(points);
  _rewardsOnLevel = static_cast<float>(rewards);
}

void LosePanel::EncreaseKilling(int points) {
  ResultScreen::EncreaseKilling(points);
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

void LosePanel::EncreaseEnemy() { CountUp(*_enemyCounterText, "x", KillSumm()); }

void LosePanel::EncreaseMoney() { CountUp(*_moneyCounterText, "", _rewards); }

void LosePanel::Animation() {
  SlideXIn(*_enemyCounter, -1000);
  SlideXIn(*_moneyCounter, 1000);
  SlideYIn(*_loseTopPanel, 1180);
  SlideYIn(*_loseButton, -1300);
}

CAROM_DECLARE(LosePanel, d) {
  d.Base<ResultScreen>()
      .Required("_loseRootPanel", &LosePanel::_loseRootPanel)
      .Required("_loseTopPanel", &LosePanel::_loseTopPanel)
      .Required("_loseTopPanelText", &LosePanel::_loseTopPanelText)
      .Required("_loseButton", &LosePanel::_loseButton)
      .Required("_enemyCounter", &LosePanel::_enemyCounter)
      .Required("_enemyCounterText", &LosePanel::_enemyCounterText)
      .Required("_moneyCounter", &LosePanel::_moneyCounter)
      .Required("_moneyCounterText", &LosePanel::_moneyCounterText)
      .Operation("Launch", &LosePanel::Launch);
}
