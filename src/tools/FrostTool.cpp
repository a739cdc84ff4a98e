#include "tools/FrostTool.h"

#include "core/tween/Tweens.h"
#include "core/registry/Declare.h"

void FrostTool::HandleEnable() {
  // Only the first activation starts the loop; it runs until the model is gone.
  if (_turning) return;
  _turning = true;
  SceneObject* model = _rotateModel.Get();
  if (!model) throw MissingReferenceError("FrostTool on '" + Object()->Path() + "': _rotateModel is not set");
  Tweens::Rotate(model, {-90, 20, 0}, 0.2f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).SetLink(model);
}

void FrostTool::MakeEffect() { OnFrosted.Raise(); }

CAROM_DECLARE(FrostTool, d) {
  d.Field("_rotateModel", &FrostTool::_rotateModel).Operation("UseTool", &FrostTool::UseTool);
}
