#pragma once
#include <string>

// What every save loader is: one file in the data directory and the record it holds, read and
// written whole (see SaveFile for atomic writes, damaged files and writes kept in memory). The
// loaders on top give the record's values their own names; none holds policy: each file's keeper
// (the component that holds its values) decides when to read and write, and checks that the file
// exists before loading it.
//
// `LogsSaves`: a save logs "Saving Data at <file name>" and the text once it has landed.
template <class Record, const char* FileName, bool LogsSaves>
class SaveFileLoader {
 public:
  // Whether the file is on disk or its content was kept in memory by a failed write.
  bool IsExistFile() const;
  const std::string& Path() const { return path; }

 protected:
  SaveFileLoader() { SetPaths(); }
  // Writes `record`; true when it reached the disk. With `after`, the write lands only once that
  // file holds its latest content (the giving side of a money move; see SaveFile::WriteText).
  bool SaveData(const std::string& after = {});
  // Replaces `record` with the file's; a missing file throws StorageError.
  void LoadData();

  Record record;

 private:
  void SetPaths();
  std::string path;
};
