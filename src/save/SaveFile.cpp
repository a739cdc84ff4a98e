/*
 * Reads and writes save records while keeping, in one shared map, any text that has not reached
 * the disk. ReadInto prefers that kept text to the file. WriteText either stores the text to wait
 * for another file, or writes it and keeps it if the write fails. A successful write goes through
 * Land, which removes the entry and writes the files that waited for it, so one success can
 * release a whole chain.
 */
#include "save/SaveFile.h"

#include <map>
#include <vector>

#include "core/data/DataError.h"
#include "core/data/Json.h"
#include "core/registry/FieldError.h"
#include "core/registry/RecordValue.h"
#include "core/services/Log.h"

namespace {
struct Kept {
  std::string text;
  std::string waitsFor;  // another file whose content must land first; empty once it may be tried
  bool log = true;
};
struct Memory {
  std::map<std::string, Kept> files;
  int failures = 0;
  std::string lastFailure;
};
// Built on first use, so it is ready even for a caller that runs during static initialisation.
Memory& State() {
  static Memory memory;
  return memory;
}

// Returns the file that must land first, or an empty string. A wait already recorded for path wins
// over the new after, and a name counts only while its own content is still in the map.
std::string StillWaitingFor(const std::string& path, const std::string& after) {
  Memory& m = State();
  auto own = m.files.find(path);
  if (own != m.files.end() && !own->second.waitsFor.empty() && m.files.count(own->second.waitsFor))
    return own->second.waitsFor;
  if (!after.empty() && m.files.count(after)) return after;
  return {};
}

void Land(const std::string& path);
}  // namespace

namespace SaveFile {
std::string Format(const TypeKey& type, const void* record) {
  return Json::Write(RecordValue::Write(type, record), -1);
}

void Parse(std::string_view text, const std::string& fileName, const TypeKey& type, void* record) {
  const DataValue tree = Json::Parse(text, fileName);
  try {
    RecordValue::Read(type, record, tree);
  } catch (const FieldError& e) {
    // An error without a position of its own is reported at the start of the whole document.
    const int line = e.Line() ? e.Line() : tree.Line();
    const int column = e.Line() ? e.Column() : tree.Column();
    throw DataError(fileName, line, column, e.Where(), e.what());
  }
}

bool ReadInto(const std::string& path, const TypeKey& type, void* record) {
  // After a failed write the disk holds older content, so reading it would undo progress made in
  // this run.
  if (const std::string* kept = Unsaved(path)) {
    Parse(*kept, FileName(path), type, record);
    return true;
  }
  if (!Storage::Exists(path)) throw StorageError(path, "no such save file");
  std::string reason;
  try {
    Parse(Storage::ReadText(path, kMaxBytes), FileName(path), type, record);
    return true;
  } catch (const DataError& e) {
    reason = e.what();
  } catch (const StorageError& e) {
    reason = FileName(path) + ": " + e.Reason();
  }
  // The damage is logged in either case; failing to move the file does not stop the fallback to
  // defaults.
  try {
    std::string aside = Storage::MoveAside(path);
    Log::Write("Damaged save file set aside as " + FileName(aside) + " (" + reason + "); using defaults");
  } catch (const StorageError& e) {
    Log::Write("Damaged save file " + FileName(path) + " could not be set aside (" + e.Reason() + "; " + reason +
               "); using defaults");
  }
  // False makes Read replace the record, so fields set before the error do not survive.
  return false;
}

// For example, if A failed to write and B is saved with after = A, B is kept with waitsFor = A and
// returns false. When A is next saved successfully, Land writes B as well.
bool WriteText(const std::string& path, const std::string& text, bool log, const std::string& after) {
  Memory& m = State();
  if (std::string first = StillWaitingFor(path, after); !first.empty()) {
    // Replaces older kept text, so only the newest version is written later. Waiting does not
    // count as a failure.
    m.files[path] = Kept{text, first, log};
    Log::Write("Saving " + SaveFile::FileName(path) + " waits until " + SaveFile::FileName(first) + " is saved");
    return false;
  }
  try {
    Storage::WriteTextAtomic(path, text);
  } catch (const std::exception& e) {
    const auto* storage = dynamic_cast<const StorageError*>(&e);
    m.lastFailure = SaveFile::FileName(path) + ": " + (storage ? storage->Reason() : std::string(e.what()));
    Log::Write("Could not save " + m.lastFailure);
    // An empty waitsFor marks the file as due, so RetryUnsaved will try it.
    m.files[path] = Kept{text, {}, log};
    ++m.failures;
    return false;
  }
  if (log) {
    Log::Write("Saving Data at " + SaveFile::FileName(path));
    Log::Write(text);
  }
  Land(path);
  return true;
}

bool Exists(const std::string& path) { return Unsaved(path) || Storage::Exists(path); }

// The pointer leads into the map: a later save of the same file can change or free the text.
const std::string* Unsaved(const std::string& path) {
  auto it = State().files.find(path);
  return it == State().files.end() ? nullptr : &it->second.text;
}

int FailureCount() { return State().failures; }

const std::string& LastFailure() { return State().lastFailure; }

std::vector<std::string> UnsavedFiles() {
  std::vector<std::string> names;
  for (const auto& [path, kept] : State().files) names.push_back(FileName(path));
  return names;
}

bool RetryUnsaved() {
  // Works on copies because WriteText and Land add and erase map entries during the loop below.
  std::vector<std::pair<std::string, Kept>> due;
  for (const auto& [path, kept] : State().files)
    if (kept.waitsFor.empty()) due.emplace_back(path, kept);
  // One that lands writes what waited for it; those left waiting still wait for a failed one.
  for (const auto& [path, kept] : due)
    if (Unsaved(path)) WriteText(path, kept.text, kept.log);
  return State().files.empty();
}

void ForgetUnsaved() { State() = Memory{}; }
}  // namespace SaveFile

namespace {
// The file's latest content is on disk: what waited for it is written now, in name order.
void Land(const std::string& path) {
  Memory& m = State();
  // From here on, loads of this file read the disk again.
  m.files.erase(path);
  // Copied first, since each WriteText below changes the map and may erase the entry whose text it
  // was given.
  std::vector<std::pair<std::string, Kept>> due;
  for (auto& [file, kept] : m.files)
    if (kept.waitsFor == path) due.emplace_back(file, kept);
  for (auto& [file, kept] : due) {
    m.files[file].waitsFor.clear();
    // If this write fails, the file is kept as due, and files waiting for it go on waiting.
    SaveFile::WriteText(file, kept.text, kept.log);  // logged as the file's own save would be
  }
}
}  // namespace
