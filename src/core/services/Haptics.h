#pragma once

// The platform's vibration presets. On this platform a connected game controller with rumble
// plays them; with none, each vibration is only a debug log line. Main thread only.
namespace Haptics {
enum class Preset {
  Selection,    // a faint tick: a contact, a pick
  LightImpact,  // a short light knock
};

// "selection", "light impact".
const char* PresetName(Preset preset);
// Plays the preset now on the first connected controller that can rumble, and logs one debug line
// naming the preset and where it played. Never fails: a device that refuses is skipped.
void Play(Preset preset);
// Looks for controllers from now on (the program calls it once at start-up); before it, or when
// the platform has no controller support, Play only logs.
void OpenDevices();
// Lets go of every controller (the program's end).
void CloseDevices();
}  // namespace Haptics
