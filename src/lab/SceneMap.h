#pragma once
#include <string>

// The scene each level of first..last plays, one line per level: "LEVEL SCENE", the scene by its
// name in the build order. The range of never-drawn scenes comes from the start-up scene's
// LevelManager, as in the game. Throws DataError naming the file when the build cannot be read.
std::string SceneMapText(const std::string& assetsDir, int firstLevel, int lastLevel);
