#pragma once
#include <cstdint>
#include <string>

#include "core/assets/TableAsset.h"
#include "flow/PlayerProfile.h"

// A range the population draws a trait from, uniformly, and why it is where it is.
struct TraitRange {
  float Min = 0;
  float Max = 0;
  std::string Why;
};

// One share of the population, and why.
struct TraitShare {
  float Share = 0;
  std::string Why;
};

// How the population spends: the share of players of each kind (any scale; they are normalised).
struct SpendingShares {
  float Cheapest = 1;
  float SaveForOne = 0;
  float Never = 0;
  std::string Why;
};

// One simulated player: how they play (the autoplayer's profile) and when they stop.
struct DrawnPlayer {
  PlayerProfile profile;
  int persistence = 1;  // attempts at a level before giving up on it
  float boredom = 0;    // chance of quitting after a win, per easy level in a row
};

// The simulated player population of the balance lab, assets/tables/lab/Population.json.
class PopulationSO : public TableAsset {
  CAROM_TABLE_ASSET(PopulationSO)
 public:
  TraitRange AimErrorDegrees;
  TraitRange ShotPauseSeconds;
  TraitRange Lead;
  // The share of players who plan bank shots at all, and for them the share of shots they plan.
  TraitShare BankShotPlanners;
  TraitRange BankShotShare;
  SpendingShares Spending;
  TraitRange Persistence;  // attempts, rounded down
  TraitRange Boredom;
  // A win is easy when it came at the first try with at least this share of the keep left.
  TraitShare EasyWinKeepShare;

  // Throws std::invalid_argument naming `file` and the field for a range that is upside down or
  // outside what the trait can be.
  void Validate(const std::string& file) const;
  // The same player for the same seed, drawn apart from the game's generator.
  DrawnPlayer Draw(uint32_t seed) const;
};
