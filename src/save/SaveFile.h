#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/TypeKey.h"
#include "core/services/Storage.h"

// What every save loader does with its file. Writes replace the file atomically, so a crash in
// the middle of a save leaves the old or the new content. A file that exists but does not parse
// is moved aside to "<file>.bad" and logged, and the record falls back to its defaults, so the
// damaged content is kept and never overwritten by the next save.
//
// A write that fails (a full disk, a read-only directory, a directory in the file's place) is
// logged with the file and the system's reason and kept in memory: loads and existence checks
// see the kept content for the rest of the run, so the game goes on, and the file's next save
// tries the disk again. Nothing already on disk is touched by a failed write.
namespace SaveFile {
// A save file's text: the record's declared fields as compact JSON, keys in field order, floats in
// their shortest exact form ({"SpeedLevel":2,"BounceLevel":0,"HitPointLevel":1}).
std::string Format(const TypeKey& type, const void* record);
// Sets the record's fields from the text (keys it does not declare are skipped); anything wrong
// with the text throws DataError naming the file and, for a value that does not fit, the field.
void Parse(std::string_view text, const std::string& fileName, const TypeKey& type, void* record);

// The data directory, "/", the file name.
inline std::string PathOf(const char* fileName) { return Storage::DataDirectory() + "/" + fileName; }
// The file name alone, as the log shows save files: the data directory is the player's home.
inline std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Writes the text to `path`; true when it reached the disk. With `after` naming another save
// file whose latest content is still only in memory, the text waits in memory too and is written
// right after that file's content lands: money that moves between two files is written to the
// receiving file first and taken from the giving file only once that write has succeeded. A file
// whose content already waits keeps waiting. "Saving Data at <file name>" and the text are logged
// once the write has landed, when `log` is on.
bool WriteText(const std::string& path, const std::string& text, bool log, const std::string& after = {});

template <class R>
bool Write(const std::string& path, const R& record, bool log, const std::string& after = {}) {
  return WriteText(path, Format(TypeKey::Of<R>(), &record), log, after);
}

// Whether the file exists on disk or has content kept in memory.
bool Exists(const std::string& path);
// The content kept in memory for `path`, or none when the disk holds its latest content.
const std::string* Unsaved(const std::string& path);
// Failed writes in this run of the program.
int FailureCount();
// The last failed write: the file name and the system's reason; empty when none failed.
const std::string& LastFailure();
// Names of the files whose latest content is only in memory, in name order.
std::vector<std::string> UnsavedFiles();
// Tries the disk again for every file whose latest content is only in memory (the program does
// at its end); true when nothing is left unsaved.
bool RetryUnsaved();
// Drops everything kept in memory and the failure count (a test's fresh start).
void ForgetUnsaved();

// The largest save file read: the game's own are a few dozen bytes, so anything near this is
// damage (or not a save), set aside unread.
inline constexpr size_t kMaxBytes = 64 * 1024;

// Reads the file into the record, which starts at its defaults; a missing file throws StorageError,
// as the files' keepers check first. Anything else wrong with the file ends here (text that does not
// parse, a NUL byte, more than kMaxBytes): it is set aside when it can be, and false tells the
// caller to fall back to the defaults, so a damaged save never stops the game. Content a failed
// write kept in memory is this run's latest, and read instead.
bool ReadInto(const std::string& path, const TypeKey& type, void* record);

template <class R>
R Read(const std::string& path) {
  R record{};
  if (!ReadInto(path, TypeKey::Of<R>(), &record)) record = R{};
  return record;
}
}  // namespace SaveFile
