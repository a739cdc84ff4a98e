#pragma once
#include <vector>

#include "core/assets/TableAsset.h"

// Money reward per level number: entry i serves level i (entry 0 only a debug level 0).
// Read-only at run time.
class LevelRewardsSO : public TableAsset {
  CAROM_TABLE_ASSET(LevelRewardsSO)

 public:
  LevelRewardsSO() = default;
  explicit LevelRewardsSO(std::vector<int> rewards) : Rewards(std::move(rewards)) {}

  // Rewards[level], with every level at or past the end taking the last entry. Throws
  // std::out_of_range naming the table for an empty list or a negative level.
  int GetRewardsByLvl(int level) const;

  size_t Count() const { return Rewards.size(); }

 private:
  std::vector<int> Rewards;
};
