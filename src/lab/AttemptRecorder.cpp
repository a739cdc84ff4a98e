/*
 * Follows a running game by polling and by signals, and hands each finished attempt to the sink.
 * Signal callbacks set flags, count hits and close the wave; Poll, called after every frame,
 * notices new scenes, starts the wave record and counts shots. A record goes out only when the
 * next scene appears, because the reward is read from that scene's wallet. Once _stop holds a
 * reason, Poll does nothing more.
 */
#include "lab/AttemptRecorder.h"

#include <algorithm>
#include <cstdint>

#include "core/scene/Runtime.h"
#include "core/services/Random.h"
#include "economy/MoneyManager.h"
#include "economy/StatsSO.h"
#include "economy/UpgradeManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "flow/GameProcessManager.h"
#include "hud/HitPointsManager.h"
#include "hud/Multiplier.h"
#include "launcher/Canon.h"
#include "launcher/GunBase.h"
#include "shell/Shell.h"
#include "shop/ShopManager.h"
#include "shop/SkinsSO.h"

namespace {
// An attempt whose wave has not ended after this much game time has lost its way.
constexpr float kAttemptLimit = 1800.0f;

int NextPrice(const std::vector<Stats>& rows, int level) {
  const size_t next = static_cast<size_t>(level) + 1;
  // A level is an index into the rows, so the price of the next one sits in the row after it. With
  // 4 rows, level 3 has no next row and gives -1, as does a negative price.
  if (level < 0 || next >= rows.size() || rows[next].Price < 0) return -1;
  return rows[next].Price;
}

// Mixes the three numbers so that neighbouring levels and attempts get unrelated seeds, while the
// same three always give the same one. The arithmetic is unsigned, where overflow wraps, and the
// final mask keeps the result non-negative.
int AttemptSeed(int seed, int level, int attempt) {
  uint64_t h = static_cast<uint64_t>(seed) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<uint64_t>(level) * 0xBF58476D1CE4E5B9ull + static_cast<uint64_t>(attempt) * 0x94D049BB133111EBull;
  h ^= h >> 31;
  return static_cast<int>(h & 0x7fffffff);
}
}  // namespace

AttemptRecorder::AttemptRecorder(int seed, int lastLevel, int maxAttempts, Sink sink)
    : _seed(seed), _lastLevel(lastLevel), _maxAttempts(maxAttempts), _sink(std::move(sink)) {
  // Only sets a flag; the wave's opening figures are read by the next Poll, once the frame is
  // over. The callbacks hold `this`, and the scoped connections end them with the recorder.
  _subscriptions.emplace_back(GameProcessManager::OnStart.SubscribeCallback({}, this, [this] { _started = true; }));
  _subscriptions.emplace_back(GameProcessManager::OnWin.SubscribeCallback({}, this, [this] { WaveEnded("win"); }));
  _subscriptions.emplace_back(GameProcessManager::OnLose.SubscribeCallback({}, this, [this] { WaveEnded("lose"); }));
  _subscriptions.emplace_back(Enemy::OnHit.SubscribeCallback({}, this, [this] {
    if (_waveRunning) ++_record.hits;
  }));
}

void AttemptRecorder::WaveEnded(const char* result) {
  // Only the first result of an open attempt counts. _open stays set afterwards, which is how
  // OpenAttempt knows a record is waiting.
  if (!_open || _ended) return;
  _ended = true;
  _waveRunning = false;
  _record.result = result;
  Runtime& runtime = Runtime::Current();
  _record.gameSeconds = runtime.TimeSinceStart() - _waveTime;
  // The cast avoids whole-number division: 3 hits from 2 shots give 1.5. Without shots the figure
  // is 0.
  _record.hitsPerShot = _record.shots ? static_cast<double>(_record.hits) / _record.shots : 0.0;
  if (GameProcessManager* game = runtime.FindFirst<GameProcessManager>()) {
    if (EnemyManager* spawner = game->Spawner())
      for (const auto& [name, count] : spawner->KindCounts())
        _record.kinds[name] = KindFigures{count.spawned, count.killed, count.keepHits};
    if (HitPointsManager* keep = game->Keep()) {
      _record.keepHitPoints = keep->HitPoints();
      _record.keepHitPointsMax = keep->MaxHP();
    }
    if (UpgradeManager* upgrades = game->Upgrades())
      if (const StatsSO* table = upgrades->Tables()) {
        int cheapest = -1;
        for (int price : {NextPrice(table->BounceCount, upgrades->BounceLevel()),
                          NextPrice(table->ShellSpeed, upgrades->SpeedLevel()),
                          NextPrice(table->BaseHitPoints, upgrades->HealthLevel())})
          if (price >= 0 && (cheapest < 0 || price < cheapest)) cheapest = price;
        _record.nextUpgradePrice = cheapest;
      }
  }
}

void AttemptRecorder::DecideQuit() {
  const AttemptRecord& r = _record;
  if (r.result != "win") {
    _easyInARow = 0;
    // Tested before persistence, so at the overall limit the stop reason comes from OpenAttempt's
    // attempt count.
    if (r.attempt >= _maxAttempts) {
      _record.quit = "gave up";  // the next scene's attempt stops the run, as for every player
    } else if (_player.persistence > 0 && r.attempt >= _player.persistence) {
      _record.quit = "gave up";
      _stop = "gave up on level " + std::to_string(r.level) + " after " + std::to_string(r.attempt) + " attempts";
    }
    return;
  }
  if (r.level >= _lastLevel) return;
  // The check on the maximum keeps a record without keep figures, where both are 0, from counting
  // as easy. With a share of 0.5 and a maximum of 10, 5 points left is easy and 4 is not.
  const bool easy = r.attempt == 1 && r.keepHitPointsMax > 0 &&
                    r.keepHitPoints >= _player.easyKeepShare * r.keepHitPointsMax;
  _easyInARow = easy ? _easyInARow + 1 : 0;
  if (_player.boredom <= 0 || _easyInARow == 0) return;
  // A draw of its own per player and level, apart from the game's generator.
  uint64_t h = static_cast<uint64_t>(AttemptSeed(_seed, r.level, 0x5eed)) * 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  const double u = static_cast<double>(h & 0xffffffffu) / 4294967296.0;
  // u lies in [0, 1). A boredom of 0.1 after three easy wins quits when u is below 0.3.
  if (u < _player.boredom * _easyInARow) {
    _record.quit = "bored";
    _stop = "bored after level " + std::to_string(r.level) + " (" + std::to_string(_easyInARow) +
            (_easyInARow == 1 ? " easy level)" : " easy levels in a row)");
  }
}

// Closes the previous attempt and opens one for the new scene. Poll calls it only after finding
// the game manager, so that lookup is not checked again.
void AttemptRecorder::OpenAttempt(Runtime& runtime) {
  GameProcessManager* game = runtime.FindFirst<GameProcessManager>();
  MoneyManager* wallet = game->Wallet();
  const int money = wallet ? wallet->Money() : 0;
  if (_open) {
    if (_ended) {
      // The new scene's start paid the last attempt's reward in.
      _record.moneyEarned = money - _waveMoney;
      DecideQuit();
      // Comes after DecideQuit, so the record carries its quit reason, and before the returns
      // below, so the last attempt is delivered too.
      _sink(_record);
      if (_record.result == "win" && _record.level >= _lastLevel) {
        _stop = "done";
        return;
      }
      if (Done()) return;
    }
    // An attempt whose scene was replaced before its wave ended is dropped without reaching the
    // sink, though its number stays used.
    _open = false;
  }
  // Remembering the scene's identity makes Poll call this once per scene.
  _scene = game->ObjectIdentity();
  const int level = game->CurrentLevel();
  const int attempt = ++_attempts[level];
  if (attempt > _maxAttempts) {
    _stop = "level " + std::to_string(level) + " not won in " + std::to_string(_maxAttempts) + " attempts";
    return;
  }
  Random::InitState(AttemptSeed(_seed, level, attempt));
  _record = AttemptRecord{};
  _record.seed = _seed;
  _record.level = level;
  _record.attempt = attempt;
  _record.player = _seed;
  _record.traits = _player.traits;
  _record.moneyBefore = money;
  _open = true;
  _ended = false;
  _started = false;
  _waveRunning = false;
  _sceneTime = runtime.TimeSinceStart();
}

void AttemptRecorder::WaveStarted(Runtime& runtime) {
  GameProcessManager* game = runtime.FindFirst<GameProcessManager>();
  _waveRunning = true;
  _waveTime = runtime.TimeSinceStart();
  MoneyManager* wallet = game->Wallet();
  _waveMoney = wallet ? wallet->Money() : 0;
  _record.moneySpent = _record.moneyBefore - _waveMoney;
  if (UpgradeManager* upgrades = game->Upgrades()) {
    _record.bounceLevel = upgrades->BounceLevel();
    _record.speedLevel = upgrades->SpeedLevel();
    _record.healthLevel = upgrades->HealthLevel();
  }
  if (ShopManager* shop = game->Shop())
    if (SkinsSO* skins = shop->Skins()) _record.skin = skins->CurrentSkinNumber;
}

void AttemptRecorder::Poll(Runtime& runtime) {
  if (Done()) return;
  // Counted from the scene's opening and not from the first tap, so a wave that never starts also
  // runs into the limit.
  if (runtime.TimeSinceStart() - _sceneTime > kAttemptLimit) {
    _stop = _open ? "level " + std::to_string(_record.level) + ": attempt " + std::to_string(_record.attempt) +
                        " did not end within " + std::to_string(static_cast<int>(kAttemptLimit)) + " s of game time"
                  : "no level scene came within " + std::to_string(static_cast<int>(kAttemptLimit)) + " s of game time";
    return;
  }
  GameProcessManager* game = runtime.FindFirst<GameProcessManager>();
  if (!game) return;
  if (game->ObjectIdentity() != _scene) {
    OpenAttempt(runtime);
    if (Done()) return;
  }
  if (!_open) return;
  // _started stays set after the wave, so without the _ended test a finished wave would start
  // again.
  if (_started && !_waveRunning && !_ended) WaveStarted(runtime);
  if (_waveRunning) {
    if (Multiplier* combo = game->Combo()) _record.bestMultiplier = std::max(_record.bestMultiplier, combo->Count());
    bool flying = false;
    if (Canon* canon = game->Launcher())
      if (GunBase* gun = canon->GunCurent())
        if (Shell* shell = gun->GunShell()) flying = shell->IsLaunch();
    // Counts the change from resting to flying: a shell seen as resting, flying, flying, resting,
    // flying makes two shots.
    if (flying && !_wasFlying) ++_record.shots;
    _wasFlying = flying;
  }
}
