#include "save/SaveFile.h"

#include <map>
#include <vector>

namespace {
struct Kept {
  std::string text;
  std::string waitsFor;  // another file whose content must land first; empty once it may be tried
};
struct Memory {
  std::map<std::string, Kept> files;
  int failures = 0;
};
Memory& State() {
  static Memory memory;
  return memory;
}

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
bool WriteText(const std::string& path, const std::string& text, bool log, const std::string& after) {
  Memory& m = State();
  if (std::string first = StillWaitingFor(path, after); !first.empty()) {
    m.files[path] = Kept{text, first};
    Log::Write("Saving " + SaveFile::FileName(path) + " waits until " + SaveFile::FileName(first) + " is saved");
    return false;
  }
  try {
    Storage::WriteTextAtomic(path, text);
  } catch (const std::exception& e) {
    const auto* storage = dynamic_cast<const StorageError*>(&e);
    Log::Write("Could not save " + SaveFile::FileName(path) + ": " + (storage ? storage->Reason() : std::string(e.what())));
    m.files[path] = Kept{text, {}};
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

const std::string* Unsaved(const std::string& path) {
  auto it = State().files.find(path);
  return it == State().files.end() ? nullptr : &it->second.text;
}

int FailureCount() { return State().failures; }

void ForgetUnsaved() { State() = Memory{}; }
}  // namespace SaveFile

namespace {
// The file's latest content is on disk: what waited for it is written now, in name order.
void Land(const std::string& path) {
  Memory& m = State();
  m.files.erase(path);
  std::vector<std::pair<std::string, std::string>> due;
  for (auto& [file, kept] : m.files)
    if (kept.waitsFor == path) due.emplace_back(file, kept.text);
  for (auto& [file, text] : due) {
    m.files[file].waitsFor.clear();
    // Logged as the file's own save would be; the vibration file never waits for another.
    SaveFile::WriteText(file, text, true);
  }
}
}  // namespace
