#pragma once
#include "core/Signal.h"
#include "core/scene/Ref.h"
#include "tools/Tools.h"

// A frost bomb. While it waits its model keeps turning; set off, it raises the class-wide
// OnFrosted, on which the freeze controller freezes every enemy.
class FrostTool : public Tools {
  CAROM_COMPONENT(FrostTool)
 public:
  // Raised whenever any frost bomb goes off; lives for the whole program run.
  static inline Signal<> OnFrosted;

 protected:
  void HandleEnable() override;
  void MakeEffect() override;

 private:
  // Scene field: the model that turns. Its rest pose is where the turning starts.
  Ref<SceneObject> _rotateModel;

  bool _turning = false;
};
