#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/scene/Runtime.h"
#include "scenes/AssetLibrary.h"

// A runtime and an asset library over a fresh temporary assets directory that a test fills.
class AssetsFixture : public ::testing::Test {
 protected:
  AssetsFixture()
      : _dir(std::filesystem::temp_directory_path() / ("carom_assets_" + std::to_string(::getpid()) + "_" + TestName())),
        library(runtime, _dir.string()) {
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
  }
  ~AssetsFixture() override { std::filesystem::remove_all(_dir); }

  // The running test's name as one path element: a parameterised test's name holds a '/'.
  static std::string TestName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) c = c == '/' ? '_' : c;
    return name;
  }

  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::path p = _dir / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // The root of the loaded scene with this name.
  SceneObject* Root(const std::string& name) {
    for (SceneObject* r : runtime.Roots())
      if (r->Name() == name) return r;
    return nullptr;
  }
  // `Level/Launcher/Muzzle` takes the root `Level` and asks it for `Launcher/Muzzle`. A path
  // without a slash gives the root itself, and an unknown root gives null.
  SceneObject* Find(const std::string& path) {
    size_t slash = path.find('/');
    SceneObject* r = Root(path.substr(0, slash));
    return r && slash != std::string::npos ? r->Find(path.substr(slash + 1)) : r;
  }
  template <class T>
  T* Get(const std::string& path) {
    SceneObject* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // Declaration order matters: `library` is constructed from both members above it, and destroyed
  // before them.
  std::filesystem::path _dir;
  Runtime runtime;
  AssetLibrary library;
};
