#pragma once

// The program's exit codes (listed in --help and the README).
inline constexpr int kBrokenDataExit = 1;          // a scene, template, table or recording is unusable
inline constexpr int kBadOptionExit = 2;           // a command-line value that cannot be honoured
inline constexpr int kDataDirectoryInUseExit = 3;  // another game holds the data directory
inline constexpr int kProgressNotSavedExit = 4;    // the run ended with progress it could not save
