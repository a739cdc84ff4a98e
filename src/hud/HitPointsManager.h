#pragma once
#include "core/Signal.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/scene/Routine.h"

class EnemyManager;
class Picture;
class ProgressBar;
class RectTransform;
class Text;

// The keep's hit points and their small bar. Each unit that reaches the keep costs one point: the
// main fill drops at once, the yellow fill behind it waits, then drains one step per physics step
// down to the main fill. A hit that leaves the keep alive shows the bar, which hides _hideTime
// seconds after the last such hit; a hit that leaves 0 raises OnDefeat instead.
class HitPointsManager : public Component {
  CAROM_COMPONENT(HitPointsManager)
 public:
  // Scene fields.
  Ref<RectTransform> HP_bar;
  Ref<Text> HP_text;
  const Picture* sprite = nullptr;
  const Picture* spriteYellow = nullptr;

  Signal<> OnDefeat;

  // Full and current hit points, and the text. Leaves the fills alone.
  void SetStartHitPoint(int hp);
  // Hides the bar for good.
  void EndGame();

  int HitPoints() const { return _hitPoints; }
  int MaxHP() const { return _maxHP; }
  float RelativeHP() const { return _relativeHP; }
  bool IsDecrease() const { return _isDecrease; }

 protected:
  void HandleCreate() override;
  void HandleEnable() override;

 private:
  // Scene fields.
  Ref<ProgressBar> _fill;
  Ref<ProgressBar> _fillYellow;
  Ref<EnemyManager> _enemyManager;
  float _descreaseStep = 0.05f;
  float _hideTime = 2.0f;
  float _yellowlineMoveAwait = 0.5f;

  void Damage();
  void Show();
  void Hide();
  Routine HideAwait();
  Routine YellowLineAwait();
  Routine DecreaseYellow();

  int _hitPoints = 0;
  int _maxHP = 0;
  RoutineHandle _hideCorutine;
  bool _isDecrease = false;
  bool _isGameActive = true;
  float _relativeHP = 1.0f;
  bool _enabledOnce = false;
  ScopedConnection _onReachFinish;
};
