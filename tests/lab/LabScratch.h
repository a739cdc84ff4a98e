#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A scratch directory for one test's lab runs, named by process and test (CTest runs these tests
// side by side, each in a process of its own), and the lab program's command line into it.
class LabScratch : public ::testing::Test {
 protected:
  explicit LabScratch(const std::string& prefix)
      : dir(std::filesystem::temp_directory_path() /
            (prefix + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(dir);
  }
  ~LabScratch() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // The lab on the source tree's assets with `args`, its results in dir/out, without charts.
  std::string LabCommand(const std::string& out, const std::string& args) const {
    return std::string("'") + CAROM_LAB_PROGRAM + "' --out '" + (dir / out).string() + "' --assets '" +
           CAROM_SOURCE_DIR + "/assets' --no-charts " + args;
  }
  static std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir;
};
