#pragma once
#include <string>

#include "save/SaveFileLoader.h"
#include "save/SaveRecords.h"

// Loaders of the save files, one per file, each a SaveFileLoader with the operations its keeper
// uses. A save returns whether it reached the disk; one that did not is kept in memory for the run.

inline constexpr char kLevelDataFile[] = "LevelData.json";
inline constexpr char kMoneyDataFile[] = "MoneyData.json";
inline constexpr char kAccruedMoneyDataFile[] = "AccruedMoneyData.json";
inline constexpr char kSkinDataFile[] = "SkinData.json";
inline constexpr char kStatsFile[] = "Stats.json";
inline constexpr char kHapticFile[] = "Haptic.json";

// The single-value files: a record with one integer that Save sets and Load returns. Saves log the
// file name and the JSON text; loads log the value. Save(value, after) is the giving side of a
// money move: it lands only once the file at `after` (the receiving side, saved just before) holds
// its latest content.
template <class Record, int Record::*Value, const char* FileName>
class IntValueSaveLoader : public SaveFileLoader<Record, FileName, true> {
 public:
  bool Save(int value, const std::string& after = {});
  int Load();
};

// Save(int lvl), Load() -> LevelNumber.
class LevelSaveLoader : public IntValueSaveLoader<LevelData, &LevelData::LevelNumber, kLevelDataFile> {};
// Save(int money), Load() -> Money.
class WalletsaveLoad : public IntValueSaveLoader<WalletData, &WalletData::Money, kMoneyDataFile> {};
// Save(int money), Load() -> AccruedMoney.
class AccruedMoneySaveLoad
    : public IntValueSaveLoader<AccruedMoneyData, &AccruedMoneyData::AccruedMoney, kAccruedMoneyDataFile> {};
// Save(int skinNumber), Load() -> Skin.
class SkinSaveLoad : public IntValueSaveLoader<SkinData, &SkinData::Skin, kSkinDataFile> {};

// Shares the keeper's record: the keeper changes its fields and calls Save(); a load replaces the
// shared record's values with the file's, so keeper and loader keep seeing the same record. Saves
// log like the single-value files; loads log nothing.
class StatsSaveLoad : public SaveFileLoader<StatsData, kStatsFile, true> {
 public:
  explicit StatsSaveLoad(StatsData* statsData) : _statsData(statsData) {}
  bool Save();
  StatsData& Load();

 private:
  StatsData* _statsData;
};

// The vibration switch; logs nothing at all.
class HapticDataLoader : public SaveFileLoader<HapticData, kHapticFile, false> {
 public:
  void SaveState(bool state);
  bool GetState();
};
