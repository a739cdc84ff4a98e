#pragma once
#include "app/Options.h"

class Runtime;

// Hands --data-dir, --seed and --verbose to the services, takes the data directory for this
// process (DataDirectoryInUse when another game holds it), opens the log file in it, starts
// looking for game controllers to vibrate and, unless --no-nav-cache, keeps navigation bakes in
// the user's cache directory.
void WireServices(const Options& options);
// Lets go of the devices that WireServices opened.
void UnwireServices();
// With --autoplay, adds the player that plays every level through the pointer input.
void StartAutoplay(Runtime& runtime, const Options& options);
