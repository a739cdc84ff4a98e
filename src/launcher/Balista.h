#pragma once
#include "core/render/Animator.h"
#include "launcher/PlatformGun.h"

// A platform gun whose loading and shooting are the animator states "Load" and "Shoot". Its
// shell stays visible and rests at the load position.
class Balista : public PlatformGun {
  CAROM_COMPONENT(Balista)
 public:
  Animator* BalistaAnimator() const { return _animator.Get(); }
  Vec3 LoadPosition() const { return _loadPosition; }

 protected:
  void OnInit() override;
  void OnShellMoving(Vec3 direction) override;
  void OnRelease() override;
  void OnReturn() override;

 private:
  Ref<Animator> _animator;
  Vec3 _loadPosition;
};
