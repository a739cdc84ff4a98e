/*
 * Holds one replaceable callback, which Selection calls if set.
 */
#include "shell/ShellHaptics.h"

#include <utility>

namespace {
std::function<void()>& Installed() {
  // Built on first use, so it is ready however early SetSelection runs.
  static std::function<void()> selection;
  return selection;
}
}  // namespace

void ShellHaptics::SetSelection(std::function<void()> selection) { Installed() = std::move(selection); }

void ShellHaptics::Selection() {
  if (Installed()) Installed()();
}
