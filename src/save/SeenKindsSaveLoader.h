#pragma once
#include <string>
#include <vector>

#include "save/SaveFileLoader.h"

// "SeenKinds.json": the unit kinds whose hint the player has already been shown, so that each
// kind is announced once, the first time it walks on.
struct SeenKindsData {
  std::vector<std::string> Kinds;
};

inline constexpr char kSeenKindsFile[] = "SeenKinds.json";

// Logs nothing, like the switches' files.
class SeenKindsLoader : public SaveFileLoader<SeenKindsData, kSeenKindsFile, false> {
 public:
  void Save(const SeenKindsData& data);
  // The file's record; a missing file throws StorageError, so check IsExistFile first.
  SeenKindsData Load();
};
