#pragma once
#include "app/Options.h"

class Runtime;

// Hands --data-dir and --seed to the services and opens the log file in the data directory.
void WireServices(const Options& options);
// With --autoplay, adds the player that plays every level through the pointer input.
void StartAutoplay(Runtime& runtime, const Options& options);
