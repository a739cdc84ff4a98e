#pragma once
#include "core/Signal.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/tween/Tween.h"

class EnemyManager;
class ProgressBar;
class Text;

// The wave's progress bar: kill points add up, the fill glides to points / points-to-win, and
// every kill that leaves the total at or past the goal raises OnCompleteBar. Titled "WAVE <n>";
// grows in when the wave starts and shrinks away when it ends.
class ProgressBarManager : public Component {
  CAROM_COMPONENT(ProgressBarManager)
 public:
  Signal<> OnCompleteBar;

  void SetLevelNumber(int number);
  void SetWinPoints(int points);
  // The kill handler.
  void EncreasePoints(int points);
  void LevelStarted();
  void LevelEnded();

  float Points() const { return _points; }
  float PointsToWin() const { return _pointsToWin; }
  const Tween& FillTween() const { return _tween; }

 protected:
  void HandleCreate() override;
  void HandleEnable() override;
  void HandleDestroy() override;

 private:
  // Scene fields.
  Ref<ProgressBar> _fill;
  Ref<EnemyManager> _enemyManager;
  Ref<Text> _textLevel;
  Ref<SceneObject> _progressBar;  // the bar's root; its local scale shows and hides it
  float _hideDuration = 0.5f;

  float _points = 0;
  float _pointsToWin = 0;
  Tween _tween;
  ScopedConnection _onPoints;
  bool _enabledOnce = false;
};
