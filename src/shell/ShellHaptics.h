#pragma once
#include <functional>

// Where the shell's contacts ask for the selection vibration. The haptics player installs its
// preset here when it exists; with nothing installed a contact vibrates nothing.
namespace ShellHaptics {
// Replaces the installed selection preset; an empty function removes it.
void SetSelection(std::function<void()> selection);
// Plays the installed selection preset, if any.
void Selection();
}  // namespace ShellHaptics
