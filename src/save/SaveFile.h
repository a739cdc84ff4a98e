#pragma once
#include <string>

#include "core/services/Json.h"
#include "core/services/Log.h"
#include "core/services/Storage.h"

// What every save loader does with its file. Writes replace the file atomically, so a crash in
// the middle of a save leaves the old or the new content. A file that exists but does not parse
// is moved aside to "<file>.bad" and logged, and the record falls back to its defaults, so the
// damaged content is kept and never overwritten by the next save.
namespace SaveFile {
// The data directory, "/", the file name.
inline std::string PathOf(const char* fileName) { return Storage::DataDirectory() + "/" + fileName; }

template <FieldRecord R>
void Write(const std::string& path, const R& record, bool log) {
  if (log) Log::Write("Saving Data at " + path);
  std::string json = Json::ToJson(record);
  if (log) Log::Write(json);
  Storage::WriteTextAtomic(path, json);
}

// The record read from the file; a missing file throws StorageError, as the owners check first.
// Anything else wrong with the file ends here: it is set aside when it can be, and the record
// falls back to its defaults, so a damaged save never stops the game.
template <FieldRecord R>
R Read(const std::string& path) {
  if (!Storage::Exists(path)) throw StorageError(path, "no such save file");
  std::string reason;
  try {
    return Json::FromJson<R>(Storage::ReadText(path), path);
  } catch (const JsonError& e) {
    reason = e.what();
  } catch (const StorageError& e) {
    reason = e.what();
  }
  try {
    std::string aside = Storage::MoveAside(path);
    Log::Write("Damaged save file set aside as " + aside + " (" + reason + "); using defaults");
  } catch (const StorageError& e) {
    Log::Write("Damaged save file " + path + " could not be set aside (" + e.what() + "; " + reason +
               "); using defaults");
  }
  return R{};
}
}  // namespace SaveFile
