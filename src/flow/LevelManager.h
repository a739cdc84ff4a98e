#pragma once
#include <memory>

#include "core/scene/Component.h"
#include "save/SaveLoaders.h"

// Keeps the player's level number for the whole run and turns it into the level scene to load.
// Lives in the start-up scene (build index 0, which no level selects); its single instance
// survives every later load. Level n is the scene at build index n; levels past the last scene
// get one by SceneDraw, never one of the first _nonRandomizableRange level scenes, and the shared
// generator is then seeded with the level number.
//
// _loadSpecificLevel > 0 is a test launch from that level (the save file is neither read nor
// written); 0 plays from "LevelData.json"; < 0 writes level 1 before every scene choice.
class LevelManager : public Component {
  CAROM_COMPONENT(LevelManager)
 public:
  // The single instance; none before the first one registers or after it is destroyed.
  static inline LevelManager* Instance = nullptr;

  LevelManager() = default;
  LevelManager(const LevelManager& other) : Component(other), _loadSpecificLevel(other._loadSpecificLevel),
      _nonRandomizableRange(other._nonRandomizableRange) {}
  // A runtime that ends goes without lifecycle calls; the instance must not dangle past it.
  ~LevelManager() override;

  // The level being played or about to be chosen, worked out afresh at every read. Throws when
  // the level file exists but cannot be read.
  int CurrentLevel() const;
  // The current level has been won: the next number is stored (in memory for a test launch).
  void Save();
  // Loads, as the only scene at the end of this frame, the scene chosen for the current level.
  void Load();

  int LoadSpecificLevel() const { return _loadSpecificLevel; }
  // Before the first frame: the launch mode (a test launch from --level N, say).
  void SetLoadSpecificLevel(int level) { _loadSpecificLevel = level; }
  int NonRandomizableRange() const { return _nonRandomizableRange; }
  // Clamped into 0 .. (scenes in the build - 2).
  void SetNonRandomizableRange(int range);

 protected:
  void HandleCreate() override;
  void HandleStart() override;
  void HandleDestroy() override;

 private:
  bool IsTestLaunch() const { return _loadSpecificLevel > 0; }
  int SelectLevel(int levelNumber) const;
  void ResetAll();
  int ClampedRange(int range) const;

  std::shared_ptr<LevelSaveLoader> _levelSaveLoader;
  int _loadSpecificLevel = 0;
  int _nonRandomizableRange = 3;
  int _currentTestLevel = 0;
};
