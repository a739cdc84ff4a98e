#pragma once
#include <filesystem>
#include <random>
#include <string>

// A fresh directory under $TMPDIR for one test's files, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    _path = std::filesystem::temp_directory_path() / ("carom-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(_path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string File(const std::string& name) const { return (_path / name).string(); }
  std::string Path() const { return _path.string(); }

 private:
  std::filesystem::path _path;
};
