#pragma once
#include "core/scene/Component.h"

// Base of the things the shell sets off when it touches them (barrels, frost bombs). The shell's
// tool trigger finds a Tools on the entering collider's object and calls UseTool.
class Tools : public Component {
 public:
  Tools() = default;
  Tools(const Tools&) = default;
  // Sets the tool off.
  virtual void UseTool() = 0;
};
