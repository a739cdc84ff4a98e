#pragma once
#include "core/math/Vec3.h"
#include "core/scene/Component.h"

// Sets the physics world's gravity while the level lives, in the field's own units, so that loose
// bodies such as a barrel's debris fall as things of their size would. The gravity before it comes
// back when the level goes, so a scene without one keeps the world's default.
class FieldGravity : public Component {
  CAROM_COMPONENT(FieldGravity)
 public:
 protected:
  void HandleCreate() override;
  void HandleDestroy() override;

 private:
  // Scene fields.
  Vec3 _gravity{0, -9.81f, 0};

  Vec3 _before;
};
