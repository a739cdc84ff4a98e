#pragma once
#include "core/scene/Component.h"

// Base of the things the shell sets off when it touches them (barrels, frost bombs). The shell's
// tool trigger finds a Tools on the entering collider's object and calls UseTool. A tool works
// once: UseTool makes the kind's effect and then removes the tool's scene object.
class Tools : public Component {
 public:
  Tools() = default;
  Tools(const Tools&) = default;
  // Sets the tool off: MakeEffect, then the tool's scene object is destroyed.
  void UseTool();

 protected:
  // The kind's effect. Runs while the tool's scene object is still alive.
  virtual void MakeEffect() = 0;
};
