/*
 * Takes the progress files as text, checks and compares such text, and writes it back. One table
 * of kinds drives the work, pairing each file name with functions that know its record type. Text
 * is parsed into a record and formatted again before it is compared, so two files differ by their
 * values and not by their spacing. Problem comes before Difference or Restore for files from
 * outside, as neither reports a bad name or text the way it does.
 */
#include "save/StartingProgress.h"

#include "core/data/DataError.h"
#include "core/services/Storage.h"
#include "save/SaveFile.h"
#include "save/SaveLoaders.h"

namespace {
// One progress file: its name and its record's text read from a path or made from a given text.
struct Kind {
  const char* file;
  std::string (*read)(const std::string& path);
  std::string (*parse)(const std::string& text);  // throws DataError
  std::string (*defaults)();
};

// The lambdas capture nothing, so they convert to plain function pointers and one table can serve
// different record types.
template <class R>
Kind KindOf(const char* file) {
  return {file,
          [](const std::string& path) {
            const R record = SaveFile::Read<R>(path);
            return SaveFile::Format(TypeKey::Of<R>(), &record);
          },
          [](const std::string& text) {
            R record{};
            SaveFile::Parse(text, "the recording's start", TypeKey::Of<R>(), &record);
            return SaveFile::Format(TypeKey::Of<R>(), &record);
          },
          [] {
            const R record{};
            return SaveFile::Format(TypeKey::Of<R>(), &record);
          }};
}

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      KindOf<LevelData>(kLevelDataFile),
      KindOf<WalletData>(kMoneyDataFile),
      KindOf<AccruedMoneyData>(kAccruedMoneyDataFile),
      KindOf<StatsData>(kStatsFile),
      KindOf<SkinData>(kSkinDataFile),
  };
  return kinds;
}

const std::string* Find(const StartingProgress::Files& files, const char* name) {
  for (const auto& [file, text] : files)
    if (file == name) return &text;
  return nullptr;
}
}  // namespace

namespace StartingProgress {
Files Capture() {
  Files files;
  for (const Kind& k : Kinds()) {
    const std::string path = SaveFile::PathOf(k.file);
    if (!SaveFile::Exists(path)) continue;
    std::string text = k.read(path);
    // The second check matters: reading a damaged file sets it aside, and what the read returned
    // must then not pass for saved progress.
    if (SaveFile::Exists(path)) files.emplace_back(k.file, std::move(text));
  }
  return files;
}

std::string Problem(const Files& files) {
  for (const auto& [name, text] : files) {
    const Kind* kind = nullptr;
    for (const Kind& k : Kinds())
      if (name == k.file) kind = &k;
    if (!kind) return name + " is no file of the progress a run starts from";
    try {
      // The formatted text is dropped; only whether parsing throws counts here.
      kind->parse(text);
    } catch (const DataError& e) {
      return name + ": " + e.what();
    }
  }
  return {};
}

std::string Difference(const Files& recorded) {
  std::string differences;
  for (const Kind& k : Kinds()) {
    const std::string* given = Find(recorded, k.file);
    // A file absent on either side counts as defaults: a recorded Skin of 0 equals a missing skin
    // file, while a recorded Money of 50 differs from a missing money file.
    const std::string there = given ? k.parse(*given) : k.defaults();
    const std::string path = SaveFile::PathOf(k.file);
    const std::string here = SaveFile::Exists(path) ? k.read(path) : k.defaults();
    if (there == here) continue;
    if (!differences.empty()) differences += "; ";
    differences += std::string(k.file) + ": " + there + " in the recording, " + here + " here";
  }
  return differences;
}

bool IsFresh() {
  for (const Kind& k : Kinds())
    if (SaveFile::Exists(SaveFile::PathOf(k.file))) return false;
  return true;
}

void Restore(const Files& files) {
  // Files not in the list are neither removed nor reset, so in a directory that is not fresh old
  // progress would mix with the restored one.
  for (const auto& [name, text] : files) Storage::WriteTextAtomic(SaveFile::PathOf(name.c_str()), text);
}
}  // namespace StartingProgress
