#pragma once
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/scene/Routine.h"

class Camera;
class RectTransform;

// The small bar floating over a damaged enemy, made under the bars' canvas at every Initial of
// its enemy. It follows the enemy's bar point on screen, stays hidden until a hit, and shows for
// 2 seconds after each hit. A red line jumps at once to the level of the hit points left; a yellow
// line behind it follows 0.2 seconds later, sliding over _duration seconds. A level is a line's
// right inset in the bar's own units. Units of 2 and 3 hit points have fixed insets that fit the
// template's line width; any other count empties an equal share of the line per hit point lost.
class HitPointBar : public Component {
  CAROM_COMPONENT(HitPointBar)
 public:
  void SetMaxPoints(int count) { _maxPoints = count; }
  void SetTarget(SceneObject* target) { _target = target; }
  // Moves the bar under `parent`, keeping its place on screen.
  void SetParent(SceneObject* parent);
  // Shows the panel and restarts the 2-second wait before it hides.
  void Show();
  // Moves the lines to the level of `currentHP`.
  void Decrease(int currentHP);
  void Hide();
  // Destroys the bar with its routines.
  void Delete();
  // Sets rt's right edge `right` units in from its parent's right edge (its top stays).
  static void SetRight(RectTransform& rt, float right);

  // Run-time state, for tests.
  bool IsDecrease() const { return _decrease; }
  float AligmentStart() const { return _aligmentstart; }
  float AlighmentTarget() const { return _alighmentTarget; }
  int MaxPoints() const { return _maxPoints; }
  SceneObject* Target() const { return _target.Get(); }

 protected:
  void HandleStart() override;
  void HandleUpdate() override;

 private:
  // Scene fields (set in the bar's template).
  Ref<RectTransform> _redLine;
  Ref<RectTransform> _yellowLine;
  Ref<RectTransform> _panel;  // shown and hidden as a whole
  Vec3 _positionOffset;       // added to the followed point's screen position, in pixels
  Ref<RectTransform> _rectTransform;
  float _duration = 0.7f;

  Routine LaunchDecrease();
  float FullWidth();  // the lines' width at no inset
  Routine HideAwait();

  bool _decrease = false;
  float _timer = 0;
  float _aligmentstart = 0;
  float _alighmentTarget = 0;
  int _maxPoints = 0;
  float _fullWidth = 0;
  Ref<SceneObject> _target;
  RoutineHandle _hideAwait;
  Ref<Camera> _camera;
};
