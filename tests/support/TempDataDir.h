#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/services/Storage.h"
#include "support/TempDir.h"

// A fresh data directory for one test, removed afterwards.
class TempDataDir {
 public:
  TempDataDir() : _path(_dir.Path()) { Storage::SetDataDirectory(_path.string()); }
  ~TempDataDir() { Storage::SetDataDirectory(""); }
  std::string File(const std::string& name) const { return (_path / name).string(); }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(File(name), std::ios::binary) << text;
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(_path / name); }
  // Files in it that are a save's temporary ("<file>.tmp..."); none is left after any write.
  int Temporaries() const {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(_path))
      if (entry.path().filename().string().find(".tmp") != std::string::npos) ++n;
    return n;
  }
  const std::filesystem::path& Path() const { return _path; }

 private:
  TempDir _dir;  // made before the path is read, removed after the data directory is let go
  std::filesystem::path _path;
};
