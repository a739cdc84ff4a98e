#pragma once
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class LineRenderer;

// The aim preview shared by the guns of a level. While shown it redraws every frame, from the
// current positions of the gun's two points: the main line from the backward point to the first
// wall along backward -> forward, once enabled the second line from that wall along the mirror
// reflection (at most _traceShowDistance long), the arrow at the wall point, and Direction, the
// unit launch direction from the forward point to the wall point. Hidden, both lines collapse to
// (0, 0, 0), the arrow is off and Direction is zero, so a release then launches nothing.
class TracePainter : public Component {
  CAROM_COMPONENT(TracePainter)
 public:
  // The gun's forward and backward points (fire point and backward point, or anchor and shell).
  void SetPoints(SceneObject* forward, SceneObject* backward);
  void ShowArrow();
  void HideArrow();
  // Draws the second line from the next shown frame on; never switched off again.
  void EnableSecondLine();

  Vec3 Direction() const { return _direction; }
  bool IsShow() const { return _isShow; }
  bool IsShowSwcondLine() const { return _isShowSwcondLine; }
  // Where the shell starts its first leg, and the walls the aim sees (for aiming ahead of time).
  SceneObject* ForwardPoint() const { return _forwardPos.Get(); }
  int WallLayer() const { return _wallLayer; }

 protected:
  void HandleCreate() override;
  void HandleUpdate() override;

 private:
  void PaintTrace();
  void HideTrace();

  // Scene fields.
  float _traceShowDistance = 0;
  Ref<LineRenderer> _traceMain;
  Ref<LineRenderer> _traceSecond;
  int _wallLayer = 0;
  Ref<SceneObject> _arrow;

  Ref<SceneObject> _backwardPos;
  Ref<SceneObject> _forwardPos;
  Vec3 _direction;
  bool _isShow = false;
  bool _isShowSwcondLine = false;
};
