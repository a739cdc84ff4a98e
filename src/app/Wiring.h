#pragma once
#include "app/Options.h"

// Hands --data-dir, --seed and --level to the services and the level progression that other
// parts of the program provide. Kept in one place so the connection is made once.
void WireServices(const Options& options);
