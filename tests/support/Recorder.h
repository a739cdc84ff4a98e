#pragma once
#include <string>
#include <vector>

#include "core/scene/Component.h"

// A shared journal of lifecycle calls, as "name.Hook".
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Records every lifecycle call into the journal under its own label.
class Recorder : public Component {
  CAROM_COMPONENT(Recorder)
 public:
  std::string label = "r";
  int updates = 0;
  int physicsSteps = 0;

 protected:
  void HandleCreate() override { Journal().push_back(label + ".HandleCreate"); }
  void HandleEnable() override { Journal().push_back(label + ".HandleEnable"); }
  void HandleStart() override { Journal().push_back(label + ".HandleStart"); }
  void HandleUpdate() override { ++updates; }
  void HandlePhysicsStep() override { ++physicsSteps; }
  void HandleDisable() override { Journal().push_back(label + ".HandleDisable"); }
  void HandleDestroy() override { Journal().push_back(label + ".HandleDestroy"); }
};
