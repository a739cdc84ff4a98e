#pragma once
#include <cstdint>
#include <vector>

#include "core/assets/TableAsset.h"

class Picture;

enum class ECardCondition : int32_t { Lock = 0, Unlock = 1 };

// One launcher skin of the catalogue.
struct Skin {
  int RequariedLevel = 0;                       // first level at which the skin is available
  const Picture* Sprite = nullptr;              // the shop card's picture; keys the gun to show
  const Picture* WinerSprites = nullptr;        // the win screen's skin card picture
  ECardCondition Condition = ECardCondition::Lock;  // run-time only, computed by the shop
};

// The skin catalogue: rows in unlock order (RequariedLevel not decreasing), a row's index being
// its skin number. One shared instance per asset, so CurrentSkinNumber and the rows' Condition
// are shared by the shop, the win screen and the gun selector.
class SkinsSO : public TableAsset {
  CAROM_TABLE_ASSET(SkinsSO)
 public:
  std::vector<Skin> Skins;
  int CurrentSkinNumber = 0;  // run-time only

  // The first row whose RequariedLevel >= level: Level = its RequariedLevel, LevelPrevs = the row
  // before it's (its own for the first row), and its win picture. None found: both 0, no picture.
  const Picture* GetSpriteByLevel(int level, int& Level, int& LevelPrevs) const;
};
