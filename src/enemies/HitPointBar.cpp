#include "enemies/HitPointBar.h"

#include <algorithm>

#include "core/render/Camera.h"
#include "core/scene/Runtime.h"
#include "core/scene/Time.h"
#include "core/ui/RectTransform.h"
#include "core/registry/Declare.h"

void HitPointBar::HandleStart() {
  // The physics step runs before a new object's first frame: a unit hit right after its spawn has
  // shown its bar already, and that hit keeps it in view for its 2 seconds.
  if (_hideAwait.IsNone()) Hide();
}

void HitPointBar::HandleUpdate() {
  // Without a camera or a point to follow the bar stays where it is.
  // The main camera is looked up once, not every frame: the search walks every component.
  if (!_camera) _camera = Camera::Main();
  if (SceneObject* target = _target.Get())
    if (Camera* camera = _camera.Get()) {
      // A rectangle never laid out yet would take its anchored place over the move below.
      if (RectTransform* rect = _rectTransform.Get()) rect->Sync();
      Object()->SetPosition(camera->WorldToScreenPoint(target->Position()) + _positionOffset);
    }
  if (_decrease) {
    _timer += Time::DeltaTime();
    const float r = _timer / _duration;
    const float t = std::clamp(r, 0.0f, 1.0f);
    SetRight(*_yellowLine, _aligmentstart + (_alighmentTarget - _aligmentstart) * t);
    if (r >= 1) {
      _timer = 0;
      _decrease = false;
    }
  }
}

void HitPointBar::SetParent(SceneObject* parent) { _rectTransform->Object()->SetParent(parent, true); }

void HitPointBar::Show() {
  if (!_hideAwait.IsNone()) StopRoutine(_hideAwait);
  _panel->Object()->SetActive(true);
  _hideAwait = StartRoutine(HideAwait());
}

void HitPointBar::Decrease(int currentHP) {
  if (_maxPoints == 3) {
    if (currentHP == 2) {
      _aligmentstart = 0;
      _alighmentTarget = 600;
    } else if (currentHP == 1) {
      _aligmentstart = _alighmentTarget;
      _alighmentTarget = 1250;
    }
  } else if (_maxPoints == 2) {
    _aligmentstart = 0;
    _alighmentTarget = 915;
  } else if (_maxPoints > 0) {
    // Other kinds' bars: a share of the line per hit point, from the line's own width.
    const int left = std::clamp(currentHP, 0, _maxPoints);
    _aligmentstart = _alighmentTarget;
    _alighmentTarget = FullWidth() * static_cast<float>(_maxPoints - left) / static_cast<float>(_maxPoints);
  }
  SetRight(*_redLine, _alighmentTarget);
  StartRoutine(LaunchDecrease());
}

float HitPointBar::FullWidth() {
  // The red line spans its parent less its right inset.
  if (_fullWidth <= 0) _fullWidth = _redLine->Size().x - _redLine->OffsetMax().x;
  return _fullWidth;
}

void HitPointBar::Hide() { _panel->Object()->SetActive(false); }

void HitPointBar::Delete() { Runtime::Current().Destroy(Object()); }

void HitPointBar::SetRight(RectTransform& rt, float right) { rt.SetOffsetMax({-right, rt.OffsetMax().y}); }

Routine HitPointBar::LaunchDecrease() {
  co_await WaitSeconds{0.2f};
  _decrease = true;
}

Routine HitPointBar::HideAwait() {
  co_await WaitSeconds{2.0f};
  Hide();
}

CAROM_DECLARE(HitPointBar, d) {
  d.Required("_redLine", &HitPointBar::_redLine)
      .Required("_yellowLine", &HitPointBar::_yellowLine)
      .Required("_panel", &HitPointBar::_panel)
      .Field("_positionOffset", &HitPointBar::_positionOffset)
      .Field("_rectTransform", &HitPointBar::_rectTransform)
      .Field("_duration", &HitPointBar::_duration)
      .Operation("Show", &HitPointBar::Show)
      .Operation("Hide", &HitPointBar::Hide)
      .Operation("Delete", &HitPointBar::Delete);
}
