#include "flow/LevelManager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/registry/Declare.h"
#include "core/scene/Time.h"
#include "core/services/Log.h"
#include "core/services/Random.h"
#include "flow/SceneDraw.h"

void LevelManager::HandleCreate() {
  // Every copy gets its loader (it only works out the path), so a stray second one stays safe.
  _levelSaveLoader = std::make_shared<LevelSaveLoader>();
  if (Instance) return;
  Instance = this;
  Object()->MarkSurviveLoads();
}

void LevelManager::HandleStart() {
  if (Instance != this) return;  // a later copy stays inert
  if (_loadSpecificLevel >= 1) _currentTestLevel = _loadSpecificLevel;
  Load();
}

LevelManager::~LevelManager() {
  if (Instance == this) Instance = nullptr;
}

void LevelManager::HandleDestroy() {
  if (Instance == this) Instance = nullptr;
}

int LevelManager::CurrentLevel() const {
  if (_loadSpecificLevel >= 1) return _currentTestLevel;
  if (!_levelSaveLoader->IsExistFile()) return 1;
  const int stored = _levelSaveLoader->Load();
  // A damaged file is set aside and reads as 0; level 0 would pick the start-up scene again.
  if (stored < 1) {
    Log::Write(std::string(kLevelDataFile) + ": LevelNumber " + std::to_string(stored) + " is below 1; playing level 1");
    return 1;
  }
  // The last level stops one short of the int range, so the next one's number still fits.
  return std::min(stored, std::numeric_limits<int>::max() - 1);
}

void LevelManager::Save() {
  if (_loadSpecificLevel < 1) {
    _levelSaveLoader->Save(CurrentLevel() + 1);
  } else {
    _currentTestLevel += 1;
  }
}

void LevelManager::Load() {
  if (_loadSpecificLevel < 0) _levelSaveLoader->Save(1);
  Scenes::Load(SelectLevel(CurrentLevel()));
}

int LevelManager::SelectLevel(int levelNumber) const {
  const int c = Scenes::Count();
  if (c < 2) throw std::logic_error("LevelManager: the build has no level scene after the start-up scene");
  if (levelNumber <= c - 1) return levelNumber;
  // Clamped again here: the default was never edited, and a build may have fewer scenes than it.
  const int scene = SceneDraw::Choose(levelNumber, c, ClampedRange(_nonRandomizableRange));
  // The wave's draws carry on from a seed of the level number alone, so a drawn level meets the
  // same wave however many scenes the build has.
  Random::InitState(levelNumber);
  return scene;
}

void LevelManager::ResetAll() {
  _levelSaveLoader->Save(1);
  Log::Write("All progres has been reset");
}

int LevelManager::ClampedRange(int range) const {
  const int top = std::max(0, Scenes::Count() - 2);
  return std::clamp(range, 0, top);
}

void LevelManager::SetNonRandomizableRange(int range) { _nonRandomizableRange = ClampedRange(range); }

CAROM_DECLARE(LevelManager, d) {
  d.Field("_loadSpecificLevel", &LevelManager::_loadSpecificLevel)
      .Setter("_nonRandomizableRange", &LevelManager::SetNonRandomizableRange)
      .Operation("Save", &LevelManager::Save)
      .Operation("Load", &LevelManager::Load)
      .Operation("ResetAll", &LevelManager::ResetAll);
}
