#pragma once
#include "core/scene/Component.h"

// Removes its scene object _lifetime seconds (scaled game time) after the object first comes
// alive: for one-shot effect copies that nothing else takes back, such as a barrel's explosion.
class EffectLifetime : public Component {
  CAROM_COMPONENT(EffectLifetime)
 public:
 protected:
  void HandleCreate() override;

 private:
  // Scene fields.
  float _lifetime = 2.0f;

  Routine RemoveLater();
};
