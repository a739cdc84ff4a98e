#pragma once
#include <string>

#include "save/SaveRecords.h"

// Loaders of the save files, one per file; each knows its path and reads or writes the whole file.
// None holds policy: the owners decide when to read and write, and check that a file exists before
// loading it.

class LevelSaveLoader {
 public:
  LevelSaveLoader() { SetPaths(); }
  void Save(int lvl);
  int Load();
  bool IsExistFile() const;

 private:
  void SetPaths();
  void SaveData();
  void LoadData();
  std::string path;
  LevelData levelData;
};

class WalletsaveLoad {
 public:
  WalletsaveLoad() { SetPaths(); }
  void Save(int money);
  int Load();
  bool IsExistFile() const;

 private:
  void SetPaths();
  void SaveData();
  void LoadData();
  std::string path;
  WalletData walletData;
};

class AccruedMoneySaveLoad {
 public:
  AccruedMoneySaveLoad() { SetPaths(); }
  void Save(int money);
  int Load();
  bool IsExistFile() const;

 private:
  void SetPaths();
  void SaveData();
  void LoadData();
  std::string path;
  ::AccruedMoneyData AccruedMoneyData;
};

class SkinSaveLoad {
 public:
  SkinSaveLoad() { SetPaths(); }
  void Save(int skinNumber);
  int Load();
  bool IsExistFile() const;

 private:
  void SetPaths();
  void SaveData();
  void LoadData();
  std::string path;
  SkinData _skinData;
};

// Shares the owner's record: the owner changes its fields and calls Save(); a load replaces the
// shared record's values with the file's, so owner and loader keep seeing the same record.
class StatsSaveLoad {
 public:
  explicit StatsSaveLoad(StatsData* statsData) : _statsData(statsData) { SetPaths(); }
  void Save();
  StatsData& Load();
  bool IsExistFile() const;

 private:
  void SetPaths();
  void SaveData();
  void LoadData();
  std::string path;
  StatsData* _statsData;
};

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
