/*
 * Ties the members of the six progress records to their key names in the type registry; renaming a
 * key string here changes which key of a save file fills that member.
 */
#include "save/SaveRecords.h"

#include "core/registry/Declare.h"

CAROM_DECLARE(LevelData, d) { d.Field("LevelNumber", &LevelData::LevelNumber); }
CAROM_DECLARE(WalletData, d) { d.Field("Money", &WalletData::Money); }
CAROM_DECLARE(AccruedMoneyData, d) { d.Field("AccruedMoney", &AccruedMoneyData::AccruedMoney); }
CAROM_DECLARE(StatsData, d) {
  d.Field("SpeedLevel", &StatsData::SpeedLevel)
      .Field("BounceLevel", &StatsData::BounceLevel)
      .Field("HitPointLevel", &StatsData::HitPointLevel);
}
CAROM_DECLARE(SkinData, d) { d.Field("Skin", &SkinData::Skin); }
CAROM_DECLARE(HapticData, d) { d.Field("IsActive", &HapticData::IsActive); }
