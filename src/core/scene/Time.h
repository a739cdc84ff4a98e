#pragma once
#include "core/scene/Runtime.h"

// The current runtime's clocks, for game code.
namespace Time {
// The frame's scaled delta (the fixed step inside a physics step).
inline float DeltaTime() { return Runtime::Current().DeltaTime(); }
inline float UnscaledDeltaTime() { return Runtime::Current().UnscaledDeltaTime(); }
// Scaled seconds since the program started.
inline float TimeSinceStart() { return Runtime::Current().TimeSinceStart(); }
inline float TimeScale() { return Runtime::Current().TimeScale(); }
inline void SetTimeScale(float scale) { Runtime::Current().SetTimeScale(scale); }
}  // namespace Time

// Scenes of the build, for game code.
namespace Scenes {
inline void Load(int buildIndex) { Runtime::Current().LoadScene(buildIndex); }
inline int Count() { return Runtime::Current().SceneCount(); }
inline int ActiveIndex() { return Runtime::Current().ActiveSceneIndex(); }
}  // namespace Scenes
