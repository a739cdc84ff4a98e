#pragma once
#include "core/scene/Ref.h"
#include "economy/ResultScreen.h"

#include <string>

class ProgressBar;
class RectTransform;
class Text;

// The screen after a lost wave: the kills counted and a partial reward that grows with the share
// of the wave's points earned, halved once it is above 1. Hidden from its first frame until
// Launch; shown for the rest of the scene.
class LosePanel : public ResultScreen {
  CAROM_COMPONENT(LosePanel)
 public:
  LosePanel() : ResultScreen(0.0f) {}

  // The level number, its points to win and its full reward.
  void Initing(int level, int points, int rewards);
  // Shows the screen and sets Rewards.
  void Launch();

  int Rewards() const { return _rewards; }
  // The share of the wave's points earned, 0..1, as the screen shows it.
  float WaveShare() const;
  // `format` with "{percent}" replaced by `share` in whole percent, rounded down (99.9% is not done).
  static std::string WaveText(const std::string& format, float share);
  int PointsSumm() const { return _pointsSumm; }

  // The partial reward in single precision: floor(reward x ratio, halved above 1). A level that
  // needs no points pays nothing rather than dividing by zero.
  static int PartialReward(int pointsSumm, float pointsToWin, float rewardsOnLevel);

 protected:
  void HandleStart() override;

 private:
  // Scene fields.
  Ref<SceneObject> _loseRootPanel;
  Ref<RectTransform> _loseTopPanel;
  Ref<Text> _loseTopPanelText;
  Ref<RectTransform> _loseButton;
  Ref<RectTransform> _enemyCounter;
  Ref<Text> _enemyCounterText;
  Ref<RectTransform> _moneyCounter;
  Ref<Text> _moneyCounterText;
  Ref<RectTransform> _wavePanel;
  Ref<ProgressBar> _waveFill;
  Ref<Text> _waveText;
  float _nearMissShare = 0.75f;
  std::string _waveFormat = "{percent}% OF THE WAVE";
  std::string _nearMissFormat = "SO CLOSE! {percent}%";

  void EncreaseKilling(int points) override;
  void EncreaseMoney();
  void EncreaseEnemy();
  void Animation();
  void ShowWaveShare();

  int _rewards = 0;
  float _currentLevel = 0;
  // The title's number: a float holds levels above 2^24 only rounded.
  int _levelNumber = 0;
  float _PointsToWin = 0;
  float _rewardsOnLevel = 0;
  int _pointsSumm = 0;
};
