#pragma once
#include "core/math/Vec3.h"
#include "core/render/LineRenderer.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/tween/Tween.h"

// The rope gun's rope: a three-point line from _ropeStart through the pouch (point 1) to
// _ropeEnd, in world positions. After a shot the pouch swings back to rest in four 0.25 s steps:
// towards the rest point by _Wave1, _Wave2 and _Wave3 of the pull (1 reaches it, more overshoots,
// less than 0 goes the other way), then onto it.
class RopeGunVisual : public Component {
  CAROM_COMPONENT(RopeGunVisual)
 public:
  // Stops a swing where it is and lays the rope at rest with its pouch at originPos.
  void RopeReset(Vec3 originPos);
  // Moves the pouch to trowPos; a running swing goes on.
  void RopeTension(Vec3 trowPos);
  // Starts the swing from where the pouch is now.
  void RopeRelease();
  // The rope renderer's object off or on (the launcher shows the rope only for a rope gun).
  void HideVisual();
  void ShowVisual();

  LineRenderer* Rope() const { return _ropeRenderer.Get(); }
  Vec3 RopeMiddleOrigin() const { return _ropeMiddleOrigin; }
  bool IsSwinging() const { return _tween.IsActive(); }

 protected:
  void HandleDestroy() override;

 private:
  // Swing step `step` (0..3) towards _targets[step]; each completion starts the next.
  void Swing(int step);
  Vec3 Pouch() const;
  void SetPouch(Vec3 p);

  // Scene fields.
  Ref<LineRenderer> _ropeRenderer;
  Ref<SceneObject> _ropeStart;
  Ref<SceneObject> _ropeEnd;
  float _Wave1 = 1.5f;
  float _Wave2 = 0.7f;
  float _Wave3 = 1.1f;

  Vec3 _ropeMiddleOrigin;
  Tween _tween;
  Vec3 _targets[4];
};
