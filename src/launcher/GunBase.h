#pragma once
#include "core/Signal.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "shell/Shell.h"
#include "shell/TracePainter.h"

class Picture;
template <class T>
struct Declarer;

// What every gun shares: the press position, the drag vector, and the launch of its own shell
// along the preview's Direction. The launcher controller makes a gun current with Initing and
// then forwards Click, Drag, Release and Return to it; subclasses fill in the On... steps.
class GunBase : public Component {
 public:
  // The kind name that scene references to any gun use.
  static constexpr const char* StaticTypeName() { return "GunBase"; }
  GunBase() = default;
  GunBase(const GunBase& other) = default;

  // Raised at each launch, before the shell starts to fly.
  Signal<> OnLaunch;

  // The picture that identifies this gun in the skin catalogue.
  const Picture* ReferenceSprite() const { return _referenseSprite; }

  void Initing(TracePainter* tracePainter, float minimalDistance);
  void SetStats(float speed, int bounceCount);
  // Pointer down: stores the press as (screen x, 0, screen y), then OnClick.
  virtual void Click(Vec3 mousePos);
  // Pointer moved: d = (press - position) / sence, screen x to world x and screen y to world z;
  // logs d, shows the preview, then OnDrag(d) and OnShellMoving(d).
  void Drag(Vec3 mousePos, float sence);
  // Launches only when the preview has a direction; otherwise nothing happens and the gun stays
  // armed.
  void Release();
  // The shell has been caught: it comes to rest, then OnReturn.
  void Return();

  Shell* GunShell() const { return _shell.Get(); }
  TracePainter* Painter() const { return _tracePainter.Get(); }
  Vec3 OriginPos() const { return _originPos; }
  Vec3 StartHitPos() const { return _startHitPos; }
  float MinimalDistance() const { return _minimalDistance; }
  float Speed() const { return _speed; }
  int BouceCount() const { return _bouceCount; }

 protected:
  virtual void OnInit() = 0;
  virtual void OnSetTracePainter() = 0;
  virtual void OnClick() = 0;
  virtual void OnDrag(Vec3 direction) = 0;
  virtual void OnShellMoving(Vec3 direction) = 0;
  virtual void OnRelease() = 0;
  virtual void OnReturn() = 0;

  // Scene fields.
  const Picture* _referenseSprite = nullptr;
  Ref<Shell> _shell;

  Ref<TracePainter> _tracePainter;
  Vec3 _originPos;
  Vec3 _startHitPos;
  float _minimalDistance = 0;
  float _speed = 0;
  int _bouceCount = 0;
  bool _isOverMinDistance = false;
  bool _isReStart = false;

  friend struct ::Declarer<GunBase>;
};
