#pragma once
#include <optional>
#include <string>

#include "core/scene/Component.h"
#include "core/services/Analytics.h"
#include "core/services/Clock.h"

// Builds the level reports for the analytics client: "level_start" {"level_number"} and
// "level_finish" {"level_number", "result", "time"}, each sent at once and logged. The first one
// created is the single instance while it exists.
class SDKEventsRaiser : public Component {
  CAROM_COMPONENT(SDKEventsRaiser)
 public:
  static inline SDKEventsRaiser* Instanse = nullptr;

  SDKEventsRaiser() = default;
  // A template copy is a fresh raiser: no level started, no parameters.
  SDKEventsRaiser(const SDKEventsRaiser& other) : Component(other) {}
  // A runtime that ends goes without lifecycle calls; the instance must not dangle past it.
  ~SDKEventsRaiser() override;

  void LevelStarted(int level);
  // result: "win", "lose" or "restart".
  void LevelEnded(int level, std::string result);
  // Reports the event and asks the client to send its queue now.
  void SendEvent(std::string message, Analytics::Params data);
  // Whole seconds since this instance's last LevelStarted, truncated; 0 before any.
  int PassLevelTime() const;

 protected:
  void HandleCreate() override;
  void HandleDestroy() override;

 private:
  std::optional<Clock::DateTime> _startLevelTime;
  Analytics::Params _data;
};
