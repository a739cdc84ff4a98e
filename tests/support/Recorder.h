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
  void OnCreate() override { Journal().push_back(label + ".OnCreate"); }
  void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
  void OnStart() override { Journal().push_back(label + ".OnStart"); }
  void OnUpdate() override { ++updates; }
  void OnPhysicsStep() override { ++physicsSteps; }
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};
