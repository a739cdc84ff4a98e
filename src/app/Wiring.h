#pragma once
#include "app/Options.h"

class Runtime;

// Hands --data-dir, --seed and --verbose to the services, opens the log file in the data
// directory and starts looking for game controllers to vibrate.
void WireServices(const Options& options);
// Lets go of the devices that WireServices opened.
void UnwireServices();
// With --autoplay, adds the player that plays every level through the pointer input.
void StartAutoplay(Runtime& runtime, const Options& options);
