/*
 * Registers the two sound flags and copies the whole record between caller and file.
 */
#include "save/SoundSaveLoader.h"

#include "core/registry/Declare.h"

CAROM_DECLARE(SoundData, d) { d.Field("Music", &SoundData::Music).Field("Effects", &SoundData::Effects); }

void SoundDataLoader::Save(const SoundData& data) {
  record = data;
  SaveData();
}
SoundData SoundDataLoader::Load() {
  LoadData();
  return record;
}
