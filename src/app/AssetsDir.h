#pragma once
#include <string>

#include "app/Options.h"

// The program's data directory in the installed layout: share/carom-keep beside the bin/ folder
// that holds the executable. A build tree has the same layout (share/carom-keep links to the
// source tree's assets and scripts), so a build anywhere and an installed or moved tree find their
// own copy the same way.
std::string DataDirectoryBeside(const std::string& executable);

// The assets directory: --assets, else $CAROM_ASSETS, else the program's own copy
// (DataDirectoryBeside()/assets), else "assets" in the working directory. A directory counts when
// it holds scenes/build.json. Throws std::invalid_argument naming --assets when none is found, or
// when the given one has no build order.
std::string FindAssetsDirectory(const Options& options, const std::string& executable);
