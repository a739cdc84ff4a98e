#include "save/SaveLoaders.h"

#include "save/SaveFile.h"

template <class Record, int Record::*Value, const char* FileName>
void IntValueSaveLoader<Record, Value, FileName>::SetPaths() {
  path = SaveFile::PathOf(FileName);
}
template <class Record, int Record::*Value, const char* FileName>
bool IntValueSaveLoader<Record, Value, FileName>::IsExistFile() const {
  return SaveFile::Exists(path);
}
template <class Record, int Record::*Value, const char* FileName>
bool IntValueSaveLoader<Record, Value, FileName>::SaveData(const std::string& after) {
  return SaveFile::Write(path, record, true, after);
}
template <class Record, int Record::*Value, const char* FileName>
void IntValueSaveLoader<Record, Value, FileName>::LoadData() {
  record = SaveFile::Read<Record>(path);
  Log::Write("Load Data at " + std::to_string(record.*Value));
}
template <class Record, int Record::*Value, const char* FileName>
bool IntValueSaveLoader<Record, Value, FileName>::Save(int value, const std::string& after) {
  record.*Value = value;
  return SaveData(after);
}
template <class Record, int Record::*Value, const char* FileName>
int IntValueSaveLoader<Record, Value, FileName>::Load() {
  LoadData();
  return record.*Value;
}

template class IntValueSaveLoader<LevelData, &LevelData::LevelNumber, kLevelDataFile>;
template class IntValueSaveLoader<WalletData, &WalletData::Money, kMoneyDataFile>;
template class IntValueSaveLoader<AccruedMoneyData, &AccruedMoneyData::AccruedMoney, kAccruedMoneyDataFile>;
template class IntValueSaveLoader<SkinData, &SkinData::Skin, kSkinDataFile>;

void StatsSaveLoad::SetPaths() { path = SaveFile::PathOf("Stats.json"); }
bool StatsSaveLoad::IsExistFile() const { return SaveFile::Exists(path); }
bool StatsSaveLoad::SaveData() { return SaveFile::Write(path, *_statsData, true); }
void StatsSaveLoad::LoadData() { *_statsData = SaveFile::Read<StatsData>(path); }
bool StatsSaveLoad::Save() { return SaveData(); }
StatsData& StatsSaveLoad::Load() {
  LoadData();
  return *_statsData;
}

void HapticDataLoader::SetPaths() { path = SaveFile::PathOf("Haptic.json"); }
bool HapticDataLoader::IsExistFile() const { return SaveFile::Exists(path); }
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
