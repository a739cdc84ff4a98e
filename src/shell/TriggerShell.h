#pragma once
#include "shell/Shell.h"
#include "shell/TriggerBase.h"

// Reports the shell: the launcher's catchers.
class TriggerShell : public TriggerBase<Shell> {
  CAROM_COMPONENT(TriggerShell)
 public:
  TriggerShell() = default;
  TriggerShell(const TriggerShell&) = default;
  ~TriggerShell() override;
};
