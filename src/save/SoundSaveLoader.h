#pragma once
#include <string>

#include "core/services/Record.h"

// The sound switch's file, "Sound.json": music and effects on or off, kept apart so that either
// can be set alone in the file even though the switch turns both.
struct SoundData {
  bool Music = true;
  bool Effects = true;
  void Fields(FieldVisitor& v) {
    v("Music", Music);
    v("Effects", Effects);
  }
};

// Reads and writes the whole file like the other loaders (atomic write, a damaged file set aside
// with defaults); logs nothing, like the vibration switch's.
class SoundDataLoader {
 public:
  SoundDataLoader();
  void Save(const SoundData& data);
  // The file's record; a missing file throws StorageError, so check IsExistFile first.
  SoundData Load();
  bool IsExistFile() const;

 private:
  std::string path;
  SoundData _soundData;
};
