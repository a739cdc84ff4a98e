/*
 * Looks up a level's money reward in a table filled from asset data, refusing an empty table or a
 * negative level.
 */
#include "flow/LevelRewardsSO.h"

#include <stdexcept>
#include <string>

#include "core/registry/Declare.h"

int LevelRewardsSO::GetRewardsByLvl(int level) const {
  if (Rewards.empty())
    throw std::out_of_range("LevelRewardsSO \"" + AssetName() + "\": Rewards is empty, level " +
                            std::to_string(level) + " has no reward");
  if (level < 0)
    throw std::out_of_range("LevelRewardsSO \"" + AssetName() + "\": no reward for the negative level " +
                            std::to_string(level));
  // With 10 entries, level 9 reads entry 9 and level 25 reads entry 9 too.
  const size_t index = static_cast<size_t>(level) >= Rewards.size() ? Rewards.size() - 1 : static_cast<size_t>(level);
  return Rewards[index];
}

CAROM_DECLARE(LevelRewardsSO, d) { d.Field("Rewards", &LevelRewardsSO::Rewards); }
