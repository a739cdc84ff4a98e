#pragma once
#include <memory>
#include <vector>

#include "core/Signal.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "flow/EnemySO.h"

class CameraCotroller;
class Canon;
class Confetti;
class Curtain;
class EnemyManager;
class GradientKilling;
class HitPointsManager;
class LevelRewardsSO;
class LosePanel;
class MoneyManager;
class Multiplier;
class ProgressBarManager;
class ShopManager;
class SkinSelector;
class TopPanel;
class Tutorial;
class UpgradeManager;
class WinPanel;

// Drives one level scene: wires the other components' signals when created, reads the level
// number and its parameter row, initialises the others in a fixed order, starts the wave on the
// first tap and runs the end sequences (win: the bar is full; all cleared after a win; defeat: the
// keep falls; claim; restart). Its class-wide signals reach listeners outside the scene.
//
// The launcher's shell speed and bounce count and the keep's hit points come from the upgrades, at
// creation and again after every purchase.
class GameProcessManager : public Component {
  CAROM_COMPONENT(GameProcessManager)
 public:
  static inline Signal<> OnStart;
  static inline Signal<> OnRestart;
  static inline Signal<> OnWin;
  static inline Signal<> OnLose;

  int CurrentLevel() const { return _currentLevel; }
  const ::LevelParrams& LevelParrams() const { return _enemyParams; }
  bool IsStartGame() const { return _isStartGame; }
  // The scene parts the level runs with (for the autoplayer and the balance lab).
  ShopManager* Shop() const;
  UpgradeManager* Upgrades() const;
  MoneyManager* Wallet() const;
  HitPointsManager* Keep() const;
  EnemyManager* Spawner() const;
  Multiplier* Combo() const;
  Canon* Launcher() const;
  static bool IsFirstLaunch() { return _isFirstLaunch; }

  // Starts the wave (the first tap; the position is ignored).
  void StartGame(Vec3 pos);
  // The win screen, once the level-end sweep has killed the rest.
  void AllEnemyClear();
  // Fades to black, then the level progression loads the scene for its current level.
  void Claim();
  // Fades to black, then this scene reloads.
  void RestartLevel();
  // Raises OnRestart.
  void RestartEventsend();

 protected:
  void HandleCreate() override;
  void HandleStart() override;

 private:
  // Scene fields.
  std::shared_ptr<EnemySO> _enemySO;
  std::shared_ptr<LevelRewardsSO> _levelRewardsSO;
  Ref<ProgressBarManager> _progressBar;
  Ref<GradientKilling> _gradientKilling;
  Ref<EnemyManager> _enemyManager;
  Ref<UpgradeManager> _statsManager;
  Ref<Canon> _canon;
  Ref<SkinSelector> _canonSelector;
  Ref<ShopManager> _shopManager;
  Ref<HitPointsManager> _hitPointsManager;
  Ref<MoneyManager> _moneyManager;
  Ref<TopPanel> _topPanel;
  Ref<Curtain> _curtian;
  Ref<CameraCotroller> _cameraCotroller;
  Ref<Confetti> _confetti;
  Ref<Multiplier> _multiplier;
  Ref<Tutorial> _tutorial;
  int _debugLevel = 0;
  Ref<LosePanel> _losePanel;
  Ref<WinPanel> _winPanel;

  void CanonSetParams();
  void BaseSetHP();
  void ProgressBarInit();
  void ProgressBarComplete();
  void Defeat();
  void CurtainBlackoutComplete();

  static inline bool _isFirstLaunch = true;

  int _currentLevel = 0;
  ::LevelParrams _enemyParams;
  bool _isStartGame = false;
  bool _isRestart = false;
  // Each of these ends in its handler, the first tap starting the wave, the first ending ending it.
  ScopedConnection _onTap, _onCompleteBar, _onAllKilled, _onDefeat;
  std::vector<ScopedConnection> _subscriptions;
};
