/*
 * Gives a test its own runtime and a clock that moves only through Step and Simulate, while log
 * lines collect in logLines for LogHas to search.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene/Runtime.h"
#include "core/services/Log.h"

// A fresh runtime per test, stepped at a fixed delta, with the log captured.
class RuntimeFixture : public ::testing::Test {
 protected:
  static constexpr float kDelta = 1.0f / 60.0f;

  RuntimeFixture() {
    Log::SetConsole(false);
    _sink = Log::AddSink([this](std::string_view line) { logLines.emplace_back(line); });
  }
  ~RuntimeFixture() override {
    // Members are destroyed after this body, logLines before runtime, so the sink must go first.
    Log::RemoveSink(_sink);
    Log::SetConsole(true);
  }

  void Step(int frames = 1) { runtime.RunFrames(frames, kDelta); }
  void Simulate(float seconds) { runtime.RunSeconds(seconds, kDelta); }
  bool LogHas(const std::string& part) const {
    for (auto& l : logLines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  Runtime runtime;
  std::vector<std::string> logLines;

 private:
  int _sink = 0;
};
