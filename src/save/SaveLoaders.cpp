#include "save/SaveLoaders.h"

#include "save/SaveFile.h"

void LevelSaveLoader::SetPaths() { path = SaveFile::PathOf("LevelData.json"); }
bool LevelSaveLoader::IsExistFile() const { return Storage::Exists(path); }
void LevelSaveLoader::SaveData() { SaveFile::Write(path, levelData, true); }
void LevelSaveLoader::LoadData() {
  levelData = SaveFile::Read<LevelData>(path);
  Log::Write("Load Data at " + std::to_string(levelData.LevelNumber));
}
void LevelSaveLoader::Save(int lvl) {
  levelData.LevelNumber = lvl;
  SaveData();
}
int LevelSaveLoader::Load() {
  LoadData();
  return levelData.LevelNumber;
}

void WalletsaveLoad::SetPaths() { path = SaveFile::PathOf("MoneyData.json"); }
bool WalletsaveLoad::IsExistFile() const { return Storage::Exists(path); }
void WalletsaveLoad::SaveData() { SaveFile::Write(path, walletData, true); }
void WalletsaveLoad::LoadData() {
  walletData = SaveFile::Read<WalletData>(path);
  Log::Write("Load Data at " + std::to_string(walletData.Money));
}
void WalletsaveLoad::Save(int money) {
  walletData.Money = money;
  SaveData();
}
int WalletsaveLoad::Load() {
  LoadData();
  return walletData.Money;
}

void AccruedMoneySaveLoad::SetPaths() { path = SaveFile::PathOf("AccruedMoneyData.json"); }
bool AccruedMoneySaveLoad::IsExistFile() const { return Storage::Exists(path); }
void AccruedMoneySaveLoad::SaveData() { SaveFile::Write(path, AccruedMoneyData, true); }
void AccruedMoneySaveLoad::LoadData() {
  AccruedMoneyData = SaveFile::Read<::AccruedMoneyData>(path);
  Log::Write("Load Data at " + std::to_string(AccruedMoneyData.AccruedMoney));
}
void AccruedMoneySaveLoad::Save(int money) {
  AccruedMoneyData.AccruedMoney = money;
  SaveData();
}
int AccruedMoneySaveLoad::Load() {
  LoadData();
  return AccruedMoneyData.AccruedMoney;
}

void SkinSaveLoad::SetPaths() { path = SaveFile::PathOf("SkinData.json"); }
bool SkinSaveLoad::IsExistFile() const { return Storage::Exists(path); }
void SkinSaveLoad::SaveData() { SaveFile::Write(path, _skinData, true); }
void SkinSaveLoad::LoadData() {
  _skinData = SaveFile::Read<SkinData>(path);
  Log::Write("Load Data at " + std::to_string(_skinData.Skin));
}
void SkinSaveLoad::Save(int skinNumber) {
  _skinData.Skin = skinNumber;
  SaveData();
}
int SkinSaveLoad::Load() {
  LoadData();
  return _skinData.Skin;
}

void StatsSaveLoad::SetPaths() { path = SaveFile::PathOf("Stats.json"); }
bool StatsSaveLoad::IsExistFile() const { return Storage::Exists(path); }
void StatsSaveLoad::SaveData() { SaveFile::Write(path, *_statsData, true); }
void StatsSaveLoad::LoadData() { *_statsData = SaveFile::Read<StatsData>(path); }
void StatsSaveLoad::Save() { SaveData(); }
StatsData& StatsSaveLoad::Load() {
  LoadData();
  return *_statsData;
}

void HapticDataLoader::SetPaths() { path = SaveFile::PathOf("Haptic.json"); }
bool HapticDataLoader::IsExistFile() const { return Storage::Exists(path); }
void HapticDataLoader::SaveData() { SaveFile::Write(path, _hapticData, false); }
void HapticDataLoader::LoadData() { _hapticData = SaveFile::Read<HapticData>(path); }
void HapticDataLoader::SaveState(bool state) {
  _hapticData.IsActive = state;
  SaveData();
}
bool HapticDataLoader::GetState() {
  LoadData();
  return _hapticData.IsActive;
}
