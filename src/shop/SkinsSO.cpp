/*
 * Registers the catalogue's stored fields, leaving out the run-time Condition and
 * CurrentSkinNumber, and looks up the row for a level.
 */
#include "shop/SkinsSO.h"

#include <algorithm>

#include "core/registry/Declare.h"

CAROM_DECLARE_ENUM(ECardCondition, {"Lock", ECardCondition::Lock}, {"Unlock", ECardCondition::Unlock});

CAROM_DECLARE(SkinsSO, d) {
  d.Record<Skin>("Skin", [](TypeBuilder<Skin>& skin) {
     skin.Field("RequariedLevel", &Skin::RequariedLevel)
         .Field("Sprite", &Skin::Sprite)
         .Field("WinerSprites", &Skin::WinerSprites);
   }).Field("Skins", &SkinsSO::Skins);
}

const Picture* SkinsSO::GetSpriteByLevel(int level, int& Level, int& LevelPrevs) const {
  for (size_t j = 0; j < Skins.size(); ++j) {
    if (Skins[j].RequariedLevel < level) continue;
    Level = Skins[j].RequariedLevel;
    // The max keeps row 0 from wrapping below zero. With rows at 1, 5 and 10, level 6 gives Level
    // 10 and LevelPrevs 5.
    LevelPrevs = Skins[std::max<size_t>(j, 1) - 1].RequariedLevel;
    return Skins[j].WinerSprites;
  }
  Level = 0;
  LevelPrevs = 0;
  return nullptr;
}
