/*
 * Settles a run's exit code from its save failures: with none the code passes through, otherwise a
 * single retry decides between a late success and a loss, and either one is logged and printed.
 */
#include "app/UnsavedProgress.h"

#include <cstdio>
#include <string>

#include "app/ExitCodes.h"
#include "core/services/Log.h"
#include "save/SaveFile.h"

int SettleUnsavedProgress(int exitCode) {
  const int failures = SaveFile::FailureCount();
  if (failures == 0) return exitCode;
  const bool saved = SaveFile::RetryUnsaved();
  // Read after the retry, so the message gives the count as it stands then; `failures` only
  // decides whether there is anything to report.
  const std::string count = std::to_string(SaveFile::FailureCount()) + " save" + (SaveFile::FailureCount() == 1 ? "" : "s");
  std::string message;
  if (saved) {
    message = "progress saved in the end, after " + count + " had failed (the last: " + SaveFile::LastFailure() + ")";
  } else {
    std::string files;
    for (const std::string& name : SaveFile::UnsavedFiles()) files += (files.empty() ? "" : ", ") + name;
    message = "progress could not be saved: " + count + " failed (the last: " + SaveFile::LastFailure() +
              "); not on disk: " + files;
  }
  Log::Write("Saves: " + message);
  std::fprintf(stderr, "carom-keep: %s\n", message.c_str());
  if (saved || exitCode != 0) return exitCode;
  return kProgressNotSavedExit;
}
