/*
 * Times a level from LevelStarted to LevelEnded and passes both moments to Analytics. Each call
 * builds its parameters, sends them through SendEvent and then writes the log line, so an
 * exception from sending leaves that line unwritten.
 */
#include "services/SDKEventsRaiser.h"

#include "core/registry/Declare.h"
#include "core/services/Log.h"

CAROM_DECLARE(SDKEventsRaiser, ) {}

SDKEventsRaiser::~SDKEventsRaiser() {
  if (Instanse == this) Instanse = nullptr;
}

void SDKEventsRaiser::HandleCreate() {
  // A later raiser leaves the current one in place, and does not take over when that one goes.
  if (!Instanse) Instanse = this;
}

void SDKEventsRaiser::HandleDestroy() {
  if (Instanse == this) Instanse = nullptr;
}

void SDKEventsRaiser::LevelStarted(int level) {
  _startLevelTime = Clock::Now();
  const std::string line = "<color=yellow>Level started: " + std::to_string(level) + "</color>";
  _data = Analytics::Params{{"level_number", level}};
  SendEvent("level_start", _data);
  Log::Write(line);
}

void SDKEventsRaiser::LevelEnded(int level, std::string result) {
  const std::string line = "<color=yellow>Level finished: " + std::to_string(level) + "; Result: " + result +
                           "; Time: " + std::to_string(PassLevelTime()) + "</color>";
  _data = Analytics::Params{{"level_number", level}, {"result", result}, {"time", PassLevelTime()}};
  SendEvent("level_finish", _data);
  Log::Write(line);
}

void SDKEventsRaiser::SendEvent(std::string message, Analytics::Params data) {
  Analytics::ReportEvent(message, data);
  Analytics::SendQueuedEvents();
}

int SDKEventsRaiser::PassLevelTime() const {
  // LevelEnded does not clear the start time, so a second end without a new start is measured from
  // the same moment.
  if (!_startLevelTime) return 0;
  return Clock::WholeSecondsBetween(*_startLevelTime, Clock::Now());
}
