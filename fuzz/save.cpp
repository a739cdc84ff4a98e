// The six save records, read as the game reads them. The first byte picks the file, the rest is
// its content. Whatever the content, the read gives a record and keeps the content: in place,
// or set aside unchanged.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzSupport.h"
#include "save/SaveLoaders.h"

namespace {
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::Initialise();
  Fuzz::CleanDataDir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kFiles[] = {"LevelData.json", "MoneyData.json", "AccruedMoneyData.json",
                                       "SkinData.json",  "Stats.json",     "Haptic.json"};
  const int which = data[0] % 6;
  const std::string path = Fuzz::CleanDataDir() + "/" + kFiles[which];
  const std::string content = Fuzz::Text(data + 1, size - 1);
  std::ofstream(path, std::ios::binary) << content;
  try {
    StatsData stats;
    switch (which) {
      case 0: LevelSaveLoader().Load(); break;
      case 1: WalletsaveLoad().Load(); break;
      case 2: AccruedMoneySaveLoad().Load(); break;
      case 3: SkinSaveLoad().Load(); break;
      case 4: StatsSaveLoad(&stats).Load(); break;
      default: HapticDataLoader().GetState(); break;
    }
  } catch (const std::exception& e) {
    Fuzz::Abort(std::string("a save read let an error escape: ") + e.what());
  }
  const bool kept = std::filesystem::exists(path) ? ReadAll(path) == content : ReadAll(path + ".bad") == content;
  if (!kept) Fuzz::Abort("the save file's content was lost or changed by reading it");
  return 0;
}
