/*
 * Gathers a lost wave's points as kills are signalled, then turns them into a title, a kill count,
 * a partial reward and a wave share. Initing supplies the goal and the full reward and has to run
 * before Launch: with the goal still 0, both the reward and the share come out as 0. The slides
 * and count-ups come from ResultScreen, so they share its timings.
 */
#include "economy/LosePanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/registry/Declare.h"
#include "core/tween/Tweens.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Text.h"

void LosePanel::HandleStart() { _loseRootPanel->SetActive(false); }

void LosePanel::Initing(int level, int points, int rewards) {
  _currentLevel = static_cast<float>(level);
  _levelNumber = level;
  _PointsToWin = static_cast<float>(points);
  _rewardsOnLevel = static_cast<float>(rewards);
}

// The base subscribes this virtual method to the kill signal, so the override receives each
// report; the base call keeps KillSumm counting.
void LosePanel::EncreaseKilling(int points) {
  ResultScreen::EncreaseKilling(points);
  _pointsSumm += points;
}

// The ratio is not capped here, unlike in WaveShare. With 150 of 200 points and a reward of 100,
// the ratio is 0.75, x is 75, halved to 37.5, and 37 is paid.
int LosePanel::PartialReward(int pointsSumm, float pointsToWin, float rewardsOnLevel) {
  if (pointsToWin == 0.0f) return 0;
  // volatile keeps every step a rounded 32-bit operation, as the reward table's values expect.
  volatile float ratio = static_cast<float>(pointsSumm) / pointsToWin;
  // Multiplying by 100 and dividing again can change the ratio's last bit, so dropping the pair
  // could move a reward across a whole number.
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
  // Must precede EncreaseMoney, which counts up to _rewards.
  _rewards = PartialReward(_pointsSumm, _PointsToWin, _rewardsOnLevel);
  EncreaseMoney();
  Animation();
  ShowWaveShare();
}

float LosePanel::WaveShare() const {
  if (_PointsToWin <= 0) return 0;
  return std::clamp(static_cast<float>(_pointsSumm) / _PointsToWin, 0.0f, 1.0f);
}

std::string LosePanel::WaveText(const std::string& format, float share) {
  // The 1e-4 lifts a product that rounding left just below a whole number, yet is too small to
  // turn 99.9 into 100.
  const int percent = static_cast<int>(std::floor(std::clamp(share, 0.0f, 1.0f) * 100.0f + 1e-4f));
  std::string text = format;
  const std::string key = "{percent}";
  // The search resumes after the inserted digits, so several keys are replaced in turn and a
  // format without one comes back unchanged.
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
    text.replace(at, key.size(), std::to_string(percent)), at += std::to_string(percent).size();
  return text;
}

// The three wave references are declared as plain fields, not required ones, so each part is
// skipped on its own when unset.
void LosePanel::ShowWaveShare() {
  const float share = WaveShare();
  if (Text* text = _waveText.Get()) text->SetText(WaveText(share >= _nearMissShare ? _nearMissFormat : _waveFormat, share));
  if (RectTransform* panel = _wavePanel.Get()) SlideXIn(*panel, -1000);
  if (ProgressBar* fill = _waveFill.Get()) {
    fill->SetValue(0);
    // Starts after the same delay and runs for the same time as the count-ups, so bar and numbers
    // move together.
    Tweens::To([fill] { return fill->Value(); }, [fill](float v) { fill->SetValue(v); }, share, _rateSpeed)
        .SetEase(Ease::Linear)
        .SetDelay(_duration * 0.8f)
        .SetLink(fill->Object());
  }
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
      .Field("_wavePanel", &LosePanel::_wavePanel)
      .Field("_waveFill", &LosePanel::_waveFill)
      .Field("_waveText", &LosePanel::_waveText)
      .Field("_nearMissShare", &LosePanel::_nearMissShare)
      .Field("_waveFormat", &LosePanel::_waveFormat)
      .Field("_nearMissFormat", &LosePanel::_nearMissFormat)
      .Operation("Launch", &LosePanel::Launch);
}
