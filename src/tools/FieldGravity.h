#pragma once
#include "core/math/Vec3.h"
#include "core/scene/Component.h"

// Sets the physics world's gravity when the level is created, in the field's own units, so that
// loose bodies such as a barrel's debris fall as things of their size would.
class FieldGravity : public Component {
  CAROM_COMPONENT(FieldGravity)
 public:
  Vec3 _gravity{0, -9.81f, 0};

 protected:
  void OnCreate() override;
};
