#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "core/services/Storage.h"

// A fresh data directory for one test, removed afterwards.
class TempDataDir {
 public:
  TempDataDir() {
    std::random_device rd;
    _path = std::filesystem::temp_directory_path() / ("carom-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(_path);
    Storage::SetDataDirectory(_path.string());
  }
  ~TempDataDir() {
    Storage::SetDataDirectory("");
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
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
  std::filesystem::path _path;
};
