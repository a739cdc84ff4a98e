#pragma once
#include "shell/TriggerBase.h"
#include "tools/Tools.h"

// Reports tools (barrels, frost bombs): the shell's tool trigger.
class TriggerTools : public TriggerBase<Tools> {
  CAROM_COMPONENT(TriggerTools)
 public:
  TriggerTools() = default;
  TriggerTools(const TriggerTools&) = default;
  ~TriggerTools() override;
};
