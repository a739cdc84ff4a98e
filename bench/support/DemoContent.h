#pragma once
#include "core/math/Colour.h"
#include "core/math/Vec3.h"

class Runtime;
class SceneObject;
class Text;

// Scenes built in code, the renderer benchmark's load. Each returns its root object.
namespace DemoContent {
// A camera above and behind the field looking down its length, and a warm directional light.
SceneObject* BuildCameraAndLight(Runtime& runtime);
// A walking unit about 1 x 2 x 1: capsule body, head, eyes, a ground shadow and a run animator.
SceneObject* BuildUnit(Runtime& runtime, Vec3 position, Colour body, SceneObject* parent = nullptr);
// The field: floor, side walls, a launcher, barrels, units, an aim line, a particle effect and a
// ground blotch.
SceneObject* BuildField(Runtime& runtime);
// A HUD: top panel with money and level, a progress bar, a hint with a hand, a play button.
SceneObject* BuildHud(Runtime& runtime);
// All of the above.
void BuildDemoScene(Runtime& runtime);
}  // namespace DemoContent
