#pragma once

// Which level scene a level plays. Level n plays build index n while the build has one; a level
// past the last scene draws one of the scenes after the first `range` level scenes, by a
// rendezvous draw: each candidate scene gets a score from a hash of (level, build index) and the
// best score wins. Adding a scene at the end of the build so changes only the levels whose best
// score is now the new scene's; no level moves to another old scene.
//
// Consecutive levels never play the same scene: odd levels draw from the scenes at odd build
// indices and even levels from those at even ones, which also keeps the first drawn level off
// the last authored scene, the one the level before it played. Only a build with a single
// candidate scene repeats it.
namespace SceneDraw {
// `sceneCount` counts the start-up scene too; `range` is clamped into 0 .. sceneCount - 2.
// Needs at least one level scene (sceneCount >= 2).
int Choose(int level, int sceneCount, int range);
}  // namespace SceneDraw
