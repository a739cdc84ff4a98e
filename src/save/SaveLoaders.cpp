/*
 * Gives the save loaders their bodies and instantiates them for each pairing of record and file,
 * so that code including only the headers can link. A save puts the caller's value into the
 * loader's `record`, then hands that record to SaveFile with the path fixed at construction. A
 * load goes the other way: it replaces `record` from the file first, and the caller's answer is
 * taken from there. Loading a missing file throws, so a caller asks IsExistFile before the first
 * load.
 */
#include "save/SaveLoaders.h"

#include "core/registry/Declare.h"
#include "core/services/Log.h"
#include "save/SaveFile.h"
#include "save/SeenKindsSaveLoader.h"
#include "save/SoundSaveLoader.h"

// Declared beside the loaders that read them, so whatever links a loader links its record's
// declaration too.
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

template <class Record, const char* FileName, bool LogsSaves>
void SaveFileLoader<Record, FileName, LogsSaves>::SetPaths() {
  path = SaveFile::PathOf(FileName);
}
template <class Record, const char* FileName, bool LogsSaves>
bool SaveFileLoader<Record, FileName, LogsSaves>::IsExistFile() const {
  return SaveFile::Exists(path);
}
template <class Record, const char* FileName, bool LogsSaves>
bool SaveFileLoader<Record, FileName, LogsSaves>::SaveData(const std::string& after) {
  return SaveFile::Write(path, record, LogsSaves, after);
}
template <class Record, const char* FileName, bool LogsSaves>
void SaveFileLoader<Record, FileName, LogsSaves>::LoadData() {
  record = SaveFile::Read<Record>(path);
}

// The member bodies above are visible only in this source file, so a loader for a new record or
// file name needs its own line here, or it fails to link.
template class SaveFileLoader<LevelData, kLevelDataFile, true>;
template class SaveFileLoader<WalletData, kMoneyDataFile, true>;
template class SaveFileLoader<AccruedMoneyData, kAccruedMoneyDataFile, true>;
template class SaveFileLoader<SkinData, kSkinDataFile, true>;
template class SaveFileLoader<StatsData, kStatsFile, true>;
template class SaveFileLoader<HapticData, kHapticFile, false>;
template class SaveFileLoader<SoundData, kSoundFile, false>;
template class SaveFileLoader<SeenKindsData, kSeenKindsFile, false>;

template <class Record, int Record::*Value, const char* FileName>
bool IntValueSaveLoader<Record, Value, FileName>::Save(int value, const std::string& after) {
  this->record.*Value = value;
  return this->SaveData(after);
}
template <class Record, int Record::*Value, const char* FileName>
int IntValueSaveLoader<Record, Value, FileName>::Load() {
  // Load first: a missing file throws here, so nothing is logged and the old `record` value is not
  // handed out as if it had been loaded.
  this->LoadData();
  Log::Write("Load Data at " + std::to_string(this->record.*Value));
  return this->record.*Value;
}

template class IntValueSaveLoader<LevelData, &LevelData::LevelNumber, kLevelDataFile>;
template class IntValueSaveLoader<WalletData, &WalletData::Money, kMoneyDataFile>;
template class IntValueSaveLoader<AccruedMoneyData, &AccruedMoneyData::AccruedMoney, kAccruedMoneyDataFile>;
template class IntValueSaveLoader<SkinData, &SkinData::Skin, kSkinDataFile>;

bool StatsSaveLoad::Save() {
  // SaveData writes `record`, not the keeper's object, so the keeper's current levels have to be
  // copied in before each write.
  record = *_statsData;
  return SaveData();
}
StatsData& StatsSaveLoad::Load() {
  // If this throws, the keeper's levels stay as they were, because they are overwritten only after
  // the read has succeeded.
  LoadData();
  *_statsData = record;
  return *_statsData;
}

void HapticDataLoader::SaveState(bool state) {
  record.IsActive = state;
  SaveData();
}
bool HapticDataLoader::GetState() {
  LoadData();
  return record.IsActive;
}
