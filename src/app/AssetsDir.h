#pragma once
#include <string>

#include "app/Options.h"

// The assets directory: --assets, else $CAROM_ASSETS, else "assets" in the working directory,
// else the one beside the executable (in the source tree above a build directory, or an
// installed layout's share/carom-keep/assets). A directory counts when it holds
// scenes/build.json. Throws std::invalid_argument naming --assets when none is found, or when
// the given one has no build order.
std::string FindAssetsDirectory(const Options& options, const std::string& executable);
