#pragma once
#include <vector>

#include "core/Signal.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"

class Sound;

// The tools' sounds: a barrel's blast, a frost bomb's freeze, and a crackle as each unit thaws.
class ToolSounds : public Component {
  CAROM_COMPONENT(ToolSounds)
 public:
 protected:
  void HandleCreate() override;

 private:
  // Scene fields.
  const Sound* _blast = nullptr;
  const Sound* _freeze = nullptr;
  const Sound* _thaw = nullptr;
  float _panWidth = 120.0f;

  void Blast(Vec3 at);
  void Freeze();
  void Thaw();
  std::vector<ScopedConnection> _subscriptions;
};
