#pragma once

// At the end of a run: saves that failed are tried once more, and a run that still holds
// progress it could not write says so on standard error (and in the log) with the files and the
// last reason, and ends with kProgressNotSavedExit instead of `exitCode`, so a script or a service
// manager sees that the run's progress is lost. Saves that failed and landed later are reported
// too, with `exitCode` kept. Broken data (a non-zero `exitCode`) keeps its own code.
int SettleUnsavedProgress(int exitCode);
