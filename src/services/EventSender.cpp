/*
 * Forwards four class-wide game signals to the SDKEventsRaiser instance, all with the level number
 * stored at creation. Win, Lose and Restart meet in Ended, while StartRun reports by itself.
 * Failures while reporting are caught and logged, so they do not reach the code that raised the
 * signal.
 */
#include "services/EventSender.h"

#include "core/registry/Declare.h"
#include "core/scene/Ref.h"
#include "core/services/Log.h"
#include "flow/GameProcessManager.h"
#include "flow/LevelManager.h"
#include "services/SDKEventsRaiser.h"

CAROM_DECLARE(EventSender, ) {}

namespace {
SDKEventsRaiser& Raiser() {
  // Throwing instead of returning null lets both callers handle a missing instance in the catch
  // they already have.
  if (!SDKEventsRaiser::Instanse) throw MissingReferenceError("no SDKEventsRaiser instance");
  return *SDKEventsRaiser::Instanse;
}
}  // namespace

void EventSender::HandleCreate() {
  // Without a level progression (a level scene started on its own) the reports carry level 1.
  try {
    // With no LevelManager, _level keeps its initial 1. The read comes before the subscriptions,
    // so the handlers find the number settled.
    if (LevelManager* levels = LevelManager::Instance) _level = levels->CurrentLevel();
  } catch (...) {
    Log::CaughtFailure("EventSender reading the current level (reporting level 1)");
  }
  _onLose = GameProcessManager::OnLose.Subscribe(this, &EventSender::Lose);
  _onWin = GameProcessManager::OnWin.Subscribe(this, &EventSender::Win);
  _onStart = GameProcessManager::OnStart.Subscribe(this, &EventSender::StartRun);
  _onRestart = GameProcessManager::OnRestart.Subscribe(this, &EventSender::Restart);
}

void EventSender::StartRun() {
  Log::Write("SDK EVENT ------ START");
  try {
    Raiser().LevelStarted(_level);
  } catch (...) {
    Log::Write("SDKEventsRaiser error!");
  }
}

void EventSender::Win() {
  Log::Write("SDK EVENT ------ WIN");
  Ended("win");
}

void EventSender::Lose() {
  // A restart after a lost wave is not a second ending.
  _onRestart.Disconnect();
  Log::Write("SDK EVENT ------ LOSE");
  Ended("lose");
}

void EventSender::Restart() {
  Log::Write("SDK EVENT ------ RESTART");
  Ended("restart");
}

void EventSender::Ended(std::string state) {
  try {
    Raiser().LevelEnded(_level, std::move(state));
  } catch (...) {
    Log::Write("SDKEventsRaiser error!");
  }
}
