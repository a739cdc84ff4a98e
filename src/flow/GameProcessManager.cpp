/*
 * Runs one level from scene creation to the next scene load. HandleCreate connects the signals,
 * fixes the level number and hands its numbers to the other components; a tap then starts the
 * spawning. A full bar runs ProgressBarComplete, whose sweep reports to AllEnemyClear for the win
 * panel, while the keep's fall runs Defeat. Claim and RestartLevel only set _isRestart and close
 * the curtain; CurtainBlackoutComplete reads that flag and loads the scene. Handlers that must run
 * once drop their own connection.
 */
#include "flow/GameProcessManager.h"

#include <string>

#include "core/scene/Time.h"
#include "core/services/Log.h"
#include "economy/LosePanel.h"
#include "economy/MoneyManager.h"
#include "economy/UpgradeManager.h"
#include "economy/WinPanel.h"
#include "enemies/EnemyManager.h"
#include "flow/CameraCotroller.h"
#include "flow/Curtain.h"
#include "flow/InputListener.h"
#include "flow/LevelManager.h"
#include "flow/LevelRewardsSO.h"
#include "hud/HitPointsManager.h"
#include "hud/Multiplier.h"
#include "hud/ProgressBarManager.h"
#include "hud/TopPanel.h"
#include "hud/Tutorial.h"
#include "launcher/Canon.h"
#include "launcher/SkinSelector.h"
#include "shop/ShopManager.h"
#include "tools/Confetti.h"
#include "tools/GradientKilling.h"
#include "core/registry/Declare.h"

namespace {
// An unset table becomes a MissingReferenceError naming the field instead of a null dereference.
// The reference is borrowed: it lasts as long as the shared_ptr keeps the table.
template <class T>
T& Need(const std::shared_ptr<T>& table, const char* field) {
  if (!table) throw MissingReferenceError(std::string("GameProcessManager: the table ") + field + " is not set");
  return *table;
}

// The level progression's calls are the only failures caught here: without it (a level scene
// started on its own) the level scene falls back quietly; when its call fails, it falls back too
// and logs why.
int LevelOrDebug(int debugLevel) {
  try {
    if (LevelManager* levels = LevelManager::Instance) return levels->CurrentLevel();
  } catch (...) {
    Log::CaughtFailure("GameProcessManager reading the current level (playing the debug level)");
  }
  return debugLevel;
}
// Save() moves the stored number on, so after winning level 4 the level progression answers 5
// while _currentLevel here stays 4. A failure is logged and swallowed so that the rest of the win
// sequence still runs.
void SaveProgress() {
  try {
    if (LevelManager* levels = LevelManager::Instance) levels->Save();
  } catch (...) {
    Log::CaughtFailure("GameProcessManager saving the level progress");
  }
}
// True only when Load() returned normally; false tells the caller to reload the active scene
// itself.
bool LoadProgress() {
  try {
    if (LevelManager* levels = LevelManager::Instance) {
      levels->Load();
      return true;
    }
  } catch (...) {
    Log::CaughtFailure("GameProcessManager loading the next level (restarting this one)");
  }
  return false;
}
}  // namespace

void GameProcessManager::HandleCreate() {
  // Connections kept for the component's whole life go into _subscriptions; the four that a
  // handler ends early have a member each, so they can be disconnected by name.
  _subscriptions.emplace_back(_curtian->OnBlackouted.Subscribe(this, &GameProcessManager::CurtainBlackoutComplete));
  _onCompleteBar = _progressBar->OnCompleteBar.Subscribe(this, &GameProcessManager::ProgressBarComplete);
  _onAllKilled = _gradientKilling->OnAllKilled.Subscribe(this, &GameProcessManager::AllEnemyClear);
  _subscriptions.emplace_back(_statsManager->OnChange.Subscribe(this, &GameProcessManager::CanonSetParams));
  _subscriptions.emplace_back(_statsManager->OnChange.Subscribe(this, &GameProcessManager::BaseSetHP));
  _onDefeat = _hitPointsManager->OnDefeat.Subscribe(this, &GameProcessManager::Defeat);
  _onTap = InputListener::OnTap.Subscribe(this, &GameProcessManager::StartGame);

  // The level number comes first because the row, the rewards and most of the calls below depend
  // on it.
  _currentLevel = LevelOrDebug(_debugLevel);
  // Kept as a copy of the row. With rows ending at LevelMax 5 and 10, level 5 takes the first,
  // level 7 the second, and level 12 keeps the second. A table without rows throws here.
  _enemyParams = Need(_enemySO, "_enemySO").GetlevelParams(_currentLevel);
  _tutorial->Initing(_currentLevel);
  _moneyManager->Initing(_currentLevel);
  _statsManager->InitStats(_currentLevel);
  _shopManager->Initing(_currentLevel);
  _canonSelector->SelectorInit();
  // Called directly as well as through OnChange, so the launcher and the keep get their starting
  // values whether or not InitStats raises the signal. Both read the upgrades, so they must follow
  // InitStats.
  CanonSetParams();
  BaseSetHP();
  ProgressBarInit();
  _losePanel->Initing(_currentLevel, _enemyParams.PointsToWin,
                      Need(_levelRewardsSO, "_levelRewardsSO").GetRewardsByLvl(_currentLevel));
  _winPanel->Initing(_currentLevel, Need(_levelRewardsSO, "_levelRewardsSO").GetRewardsByLvl(_currentLevel));
  _topPanel->Initing();
}

void GameProcessManager::HandleStart() {
  // The flag is static and outlives the scene: only the first level scene of the run is uncovered
  // at once, and reloads and later levels take the other branch.
  if (_isFirstLaunch) {
    _isFirstLaunch = false;
    _curtian->ImmidiatelliHighlighting();
  } else {
    _curtian->Higlinghting();
  }
}

void GameProcessManager::CanonSetParams() {
  UpgradeManager& stats = *_statsManager;
  _canon->SetParams(stats.Speed(), stats.Bounce());
}

// Runs on each OnChange, even when only the speed or the bounce count went up, since the handler
// is not told which upgrade changed.
void GameProcessManager::BaseSetHP() {
  _hitPointsManager->SetStartHitPoint(_statsManager->HitPoint());
}

void GameProcessManager::ProgressBarInit() {
  _progressBar->SetWinPoints(_enemyParams.PointsToWin);
  _progressBar->SetLevelNumber(_currentLevel);
}

void GameProcessManager::StartGame(Vec3 /*pos*/) {
  // StartGame is also a registered operation, so it can be called without a tap; the flag keeps a
  // second call from starting the spawning again.
  if (_isStartGame) return;
  _onTap.Disconnect();
  _topPanel->LaunchGame();
  _cameraCotroller->StartGame();
  _progressBar->LevelStarted();
  _shopManager->StartGame();
  _enemyManager->StartSpawn();
  // Set before OnStart is raised, so listeners that ask IsStartGame() already get true.
  _isStartGame = true;
  OnStart.Raise();
}

void GameProcessManager::ProgressBarComplete() {
  // A second run would save again and skip a level: a win on 4 would store 5 and then 6.
  _onCompleteBar.Disconnect();
  // The win stands: a unit that reaches the keep during the sweep can no longer bring it down,
  // which put the lose screen over the win screen and paid the partial reward in place of the
  // win's, with the next level already stored.
  _onDefeat.Disconnect();
  _progressBar->LevelEnded();
  // The win panel is not opened here: it waits for the sweep's OnAllKilled, which calls
  // AllEnemyClear.
  _gradientKilling->KillOthers();
  _enemyManager->GameEnd();
  _canon->LevelComplete();
  _moneyManager->LevelComplete();
  _multiplier->LevelEnded();
  _topPanel->EndGame();
  // Stored before the player claims anything, so a game closed on the win panel keeps the win, and
  // Claim has only to load.
  SaveProgress();
  OnWin.Raise();
}

void GameProcessManager::AllEnemyClear() {
  _onAllKilled.Disconnect();
  _winPanel->LevelComplete();
  Log::Write("game win");
  _confetti->Launch();
}

// Nothing is saved on this path, so the level number stays and the same level is played again. The
// partial reward is read from the lose panel after its Launch() and passed on to the money
// manager.
void GameProcessManager::Defeat() {
  _losePanel->Launch();
  _moneyManager->LevelFailed(_losePanel->Rewards());
  _progressBar->LevelEnded();
  _topPanel->EndGame();
  _enemyManager->GameEnd();
  _onDefeat.Disconnect();
  _hitPointsManager->EndGame();
  _multiplier->LevelEnded();
  OnLose.Raise();
}

void GameProcessManager::Claim() {
  _curtian->Blackout();
  _isRestart = false;
}

void GameProcessManager::RestartLevel() {
  // Set before the curtain closes, so CurtainBlackoutComplete finds it however soon the curtain
  // reports.
  _isRestart = true;
  _curtian->Blackout();
}

void GameProcessManager::CurtainBlackoutComplete() {
  // After a claim the level progression picks the scene. Without one, or when its load fails,
  // control falls through to the same reload that a restart uses.
  if (!_isRestart) {
    if (LoadProgress()) return;
    Log::Write("отсутствует LevelManager, будет рестарт");
  }
  Scenes::Load(Scenes::ActiveIndex());
}

// Only tells the listeners; the reload itself is RestartLevel's work.
void GameProcessManager::RestartEventsend() { OnRestart.Raise(); }

ShopManager* GameProcessManager::Shop() const { return _shopManager.Get(); }
UpgradeManager* GameProcessManager::Upgrades() const { return _statsManager.Get(); }
MoneyManager* GameProcessManager::Wallet() const { return _moneyManager.Get(); }
EnemyManager* GameProcessManager::Spawner() const { return _enemyManager.Get(); }
HitPointsManager* GameProcessManager::Keep() const { return _hitPointsManager.Get(); }
Multiplier* GameProcessManager::Combo() const { return _multiplier.Get(); }
Canon* GameProcessManager::Launcher() const { return _canon.Get(); }

CAROM_DECLARE(GameProcessManager, d) {
  d.Field("_enemySO", &GameProcessManager::_enemySO)
      .Field("_levelRewardsSO", &GameProcessManager::_levelRewardsSO)
      .Required("_progressBar", &GameProcessManager::_progressBar)
      .Required("_gradientKilling", &GameProcessManager::_gradientKilling)
      .Required("_enemyManager", &GameProcessManager::_enemyManager)
      .Field("_statsManager", &GameProcessManager::_statsManager)
      .Field("_canon", &GameProcessManager::_canon)
      .Required("_canonSelector", &GameProcessManager::_canonSelector)
      .Field("_shopManager", &GameProcessManager::_shopManager)
      .Field("_hitPointsManager", &GameProcessManager::_hitPointsManager)
      .Field("_moneyManager", &GameProcessManager::_moneyManager)
      .Required("_topPanel", &GameProcessManager::_topPanel)
      .Required("_curtian", &GameProcessManager::_curtian)
      .Required("_cameraCotroller", &GameProcessManager::_cameraCotroller)
      .Required("_confetti", &GameProcessManager::_confetti)
      .Field("_multiplier", &GameProcessManager::_multiplier)
      .Required("_tutorial", &GameProcessManager::_tutorial)
      .Field("_debugLevel", &GameProcessManager::_debugLevel)
      .Required("_losePanel", &GameProcessManager::_losePanel)
      .Required("_winPanel", &GameProcessManager::_winPanel)
      .Operation("StartGame", &GameProcessManager::StartGame)
      .Operation("AllEnemyClear", &GameProcessManager::AllEnemyClear)
      .Operation("Claim", &GameProcessManager::Claim)
      .Operation("RestartLevel", &GameProcessManager::RestartLevel)
      .Operation("RestartEventsend", &GameProcessManager::RestartEventsend);
}
