#include "save/SoundSaveLoader.h"

#include "save/SaveFile.h"

SoundDataLoader::SoundDataLoader() : path(SaveFile::PathOf("Sound.json")) {}
bool SoundDataLoader::IsExistFile() const { return Storage::Exists(path); }
void SoundDataLoader::Save(const SoundData& data) {
  _soundData = data;
  SaveFile::Write(path, _soundData, false);
}
SoundData SoundDataLoader::Load() {
  _soundData = SaveFile::Read<SoundData>(path);
  return _soundData;
}
