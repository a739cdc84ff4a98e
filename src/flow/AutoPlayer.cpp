#include "flow/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <vector>

#include "core/registry/Declare.h"
#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "core/ui/PointerInput.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "economy/ResultButton.h"
#include "enemies/Enemy.h"
#include "hud/ProgressBarManager.h"
#include "launcher/Canon.h"
#include "launcher/GunBase.h"
#include "shell/TracePainter.h"
#include "tools/Barrel.h"
#include "tools/FrostTool.h"

CAROM_DECLARE(AutoPlayer, d) {
  d.Field("MaxAimFrames", &AutoPlayer::MaxAimFrames).Field("AimTolerance", &AutoPlayer::AimTolerance);
}

namespace {
constexpr int kPointer = 7;  // a finger of its own, apart from the mouse
// Each aim pulls 16 world units of drag vector, but at most 300 pixels on the screen.
constexpr float kPullUnits = 16.0f;
constexpr float kPullPixels = 300.0f;

float Yaw(Vec3 v) { return std::atan2(v.x, v.z); }

float Wrap(float radians) {
  while (radians > std::numbers::pi_v<float>) radians -= 2 * std::numbers::pi_v<float>;
  while (radians < -std::numbers::pi_v<float>) radians += 2 * std::numbers::pi_v<float>;
  return radians;
}
}  // namespace

void AutoPlayer::HandleUpdate() {
  PointerInput* input = PointerInput::Current();
  Canon* canon = Runtime::Current().FindFirst<Canon>();
  if (!input || !canon || !canon->GunCurent()) return;
  if (canon->Object()->Id() != _level) {
    // A new level scene: start over with its first tap.
    _level = canon->Object()->Id();
    _phase = Phase::Idle;
    _tapped = false;
    _buttonSince = -1;
  }
  if (_phase != Phase::Aiming && PressResultButton()) return;

  switch (_phase) {
    case Phase::Idle:
      if (!canon->IsReady()) return;
      if (!PickTarget(*canon)) {
        // Nothing to shoot yet: the first tap starts the wave.
        if (!_tapped) {
          Vec3 p{Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0};
          input->Down(kPointer, p);
          input->Up(kPointer, p);
          _tapped = true;
        }
        return;
      }
      _tapped = true;
      _press = {Screen::Width() * 0.5f, Screen::Height() * 0.55f, 0};
      _dragYaw = Yaw(_target - canon->GunCurent()->Object()->Position());
      _aimFrames = 0;
      input->Down(kPointer, _press);
      _phase = Phase::Aiming;
      return;
    case Phase::Aiming:
      Aim(*canon);
      return;
    case Phase::Flying:
      if (!canon->IsReady()) return;
      _phase = Phase::Idle;
      ReportTools();
      return;
  }
}

bool AutoPlayer::PressResultButton() {
  std::vector<ResultButton*> buttons = Runtime::Current().FindAll<ResultButton>();
  if (buttons.empty()) {
    _buttonSince = -1;
    return false;
  }
  const float now = Runtime::Current().TimeSinceStart();
  if (_buttonSince < 0) _buttonSince = now;
  // Long enough for the screen to slide in and count its numbers up.
  if (now - _buttonSince < 3.0f) return true;
  RectTransform* rect = buttons.front()->Object()->GetComponent<RectTransform>();
  if (!rect) return true;
  Vec3 corners[4];
  rect->ScreenCorners(corners);
  Vec3 centre = (corners[0] + corners[2]) * 0.5f;
  PointerInput::Current()->Down(kPointer, centre);
  PointerInput::Current()->Up(kPointer, centre);
  Log::Write("Autoplay: pressed the result screen's button");
  _buttonSince = now + 60.0f;  // once per screen
  return true;
}

bool AutoPlayer::PickTarget(Canon& canon) {
  // The unit closest to the launcher is the one about to reach the keep.
  Vec3 origin = canon.GunCurent()->Object()->Position();
  float best = std::numeric_limits<float>::max();
  bool found = false;
  for (Enemy* e : Runtime::Current().FindAll<Enemy>()) {
    Vec3 p = e->Object()->Position();
    float d = (p - origin).SqrMagnitude();
    if (p.z <= origin.z || d >= best) continue;
    best = d;
    _target = p;
    found = true;
  }
  return found;
}

void AutoPlayer::Aim(Canon& canon) {
  PointerInput* input = PointerInput::Current();
  Vec3 origin = canon.GunCurent()->Object()->Position();
  float wanted = Yaw(_target - origin);
  float error = 0;
  if (TracePainter* preview = Runtime::Current().FindFirst<TracePainter>()) {
    Vec3 shown = preview->Direction();
    if (shown.SqrMagnitude() > 1e-10f) {
      error = Wrap(wanted - Yaw(shown));
      _dragYaw = Wrap(_dragYaw + error * 0.8f);
    }
  }
  // A pull pointing the way the drag vector should (x right, z up the field): a platform gun
  // reads only its direction; a slingshot is drawn back by it, up to its rope's length.
  const float pull = std::min(kPullPixels, canon.ControllSence() * kPullUnits);
  const float wobble = (_aimFrames % 2) ? 0.5f : -0.5f;  // every sample moves, so each is a drag
  Vec3 finger{_press.x - std::sin(_dragYaw) * pull + wobble, _press.y - std::cos(_dragYaw) * pull, 0};
  ++_aimFrames;
  bool aimed = _aimFrames > 4 && std::fabs(error) * 180.0f / std::numbers::pi_v<float> < AimTolerance;
  if (_aimFrames < MaxAimFrames && !aimed) {
    input->Move(kPointer, finger);
    return;
  }
  input->Up(kPointer, finger);
  ++_shots;
  char line[200];
  const ProgressBarManager* bar = Runtime::Current().FindFirst<ProgressBarManager>();
  std::snprintf(line, sizeof line, "Autoplay: shot %d at (%.1f, %.1f), %zu enemies on the field, wave %.0f/%.0f", _shots,
                _target.x, _target.z, Runtime::Current().FindAll<Enemy>().size(), bar ? bar->Points() : 0.0f,
                bar ? bar->PointsToWin() : 0.0f);
  Log::Write(line);
  _barrels = Runtime::Current().FindAll<Barrel>().size();
  _frostBombs = Runtime::Current().FindAll<FrostTool>().size();
  _phase = Phase::Flying;
}

void AutoPlayer::ReportTools() {
  const size_t barrels = Runtime::Current().FindAll<Barrel>().size();
  const size_t bombs = Runtime::Current().FindAll<FrostTool>().size();
  const size_t barrelsGone = _barrels > barrels ? _barrels - barrels : 0;
  const size_t bombsGone = _frostBombs > bombs ? _frostBombs - bombs : 0;
  if (barrelsGone == 0 && bombsGone == 0) return;
  char line[160];
  std::snprintf(line, sizeof line, "Autoplay: shot %d set off %zu barrel(s) and %zu frost bomb(s); %zu barrel(s), %zu frost bomb(s) left",
                _shots, barrelsGone, bombsGone, barrels, bombs);
  Log::Write(line);
}
