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

// The record read from the file; a missing file throws StorageError, as the files' keepers check first.
template <FieldRecord R>
R Read(const std::string& path) {
  std::string text = Storage::ReadText(path);
  try {
    return Json::FromJson<R>(text, path);
  } catch (const JsonError& e) {
    std::string aside = Storage::MoveAside(path);
    Log::Write("Damaged save file set aside as " + aside + " (" + e.what() + "); using defaults");
    return R{};
  }
}
}  // namespace SaveFile
