#pragma once
#include "save/SaveFileLoader.h"

// The sound switch's file, "Sound.json": music and effects on or off, kept apart so that either
// can be set alone in the file even though the switch turns both.
struct SoundData {
  bool Music = true;
  bool Effects = true;
};

inline constexpr char kSoundFile[] = "Sound.json";

// Reads and writes the whole file like the other loaders; logs nothing, like the vibration
// switch's.
class SoundDataLoader : public SaveFileLoader<SoundData, kSoundFile, false> {
 public:
  void Save(const SoundData& data);
  // The file's record; a missing file throws StorageError, so check IsExistFile first.
  SoundData Load();
};
