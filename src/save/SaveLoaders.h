#pragma once
#include <string>

#include "save/SaveRecords.h"

// Loaders of the save files, one per file; each knows its path and reads or writes the whole file.
// None holds policy: each file's keeper (the component that holds its values) decides when to read
// and write, and checks that the file exists before loading it.

// The pattern the single-value files share: a record with one integer that Save sets and Load
// returns. Saves log the file name and the JSON text; loads log the value.
//
// A save returns whether it reached the disk; one that did not is kept in memory for the run
// (see SaveFile). Save(value, after) is the giving side of a money move: it lands only once the
// file at `after` (the receiving side, saved just before) holds its latest content.
template <class Record, int Record::*Value, const char* FileName>
class IntValueSaveLoader {
 public:
  IntValueSaveLoader() { SetPaths(); }
  bool Save(int value, const std::string& after = {});
  int Load();
  bool IsExistFile() const;
  const std::string& Path() const { return path; }

 private:
  void SetPaths();
  bool SaveData(const std::string& after = {});
  void LoadData();
  std::string path;
  Record record;
};

inline constexpr char kLevelDataFile[] = "LevelData.json";
inline constexpr char kMoneyDataFile[] = "MoneyData.json";
inline constexpr char kAccruedMoneyDataFile[] = "AccruedMoneyData.json";
inline constexpr char kSkinDataFile[] = "SkinData.json";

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
// shared record's values with the file's, so keeper and loader keep seeing the same record. Loads
// log nothing.
class StatsSaveLoad {
 public:
  explicit StatsSaveLoad(StatsData* statsData) : _statsData(statsData) { SetPaths(); }
  bool Save();
  StatsData& Load();
  bool IsExistFile() const;
  const std::string& Path() const { return path; }

 private:
  void SetPaths();
  bool SaveData();
  void LoadData();
  std::string path;
  StatsData* _statsData;
};

// The vibration switch; logs nothing at all.
class HapticDataLoader {
 public:
  HapticDataLoader() { SetPaths(); }
  void SaveState(bool state);
  bool GetState();
  bool IsExistFile() const;

 private:
  void SetPaths();
  void SaveData();
  void LoadData();
  std::string path;
  HapticData _hapticData;
};
