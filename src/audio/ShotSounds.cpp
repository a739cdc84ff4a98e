#include "audio/ShotSounds.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundPan.h"
#include "core/audio/Audio.h"
#include "core/registry/Declare.h"
#include "launcher/GunBase.h"
#include "shell/Shell.h"

CAROM_DECLARE(ShotSounds, d) {
  d.Field("_guns", &ShotSounds::_guns)
      .Field("_shots", &ShotSounds::_shots)
      .Field("_bounce", &ShotSounds::_bounce)
      .Field("_panWidth", &ShotSounds::_panWidth);
}

void ShotSounds::HandleCreate() {
  for (size_t i = 0; i < _guns.size(); ++i) {
    GunBase& gun = *_guns[i];
    // Each gun's launch knows its index.
    _subscriptions.emplace_back(gun.OnLaunch.SubscribeCallback(Object()->Id(), this, [this, i] { Launched(i); }));
  }
  _subscriptions.emplace_back(Shell::OnPointReach.Subscribe(this, &ShotSounds::PointReached));
}

void ShotSounds::Launched(size_t gun) {
  _flying = _guns[gun]->GunShell();
  _bounces = 0;
  // A gun without a matching shot entry fires silently, but its flight is still tracked.
  if (gun < _shots.size()) Audio::Play(_shots[gun], {1.0f, 1.0f, SoundPan::Of(_guns[gun]->Object()->Position(), _panWidth)});
}

void ShotSounds::PointReached(Vec3 at) {
  Shell* shell = _flying.Get();
  if (!shell || !shell->IsLaunch()) return;
  // A wall arrival ends the leg at the ray's hit; a tool hit comes mid-leg, the way home at no hit.
  const RaycastHit& hit = shell->HitRay();
  if (!hit.HasHit() || Vec3::Distance(hit.Point, at) > 0.05f) return;
  ++_bounces;
  // The first bounce plays at pitch 1, the second at 2^(1/12), about 1.06, and the thirteenth and
  // later at 2.
  const float semitones = static_cast<float>(std::min(_bounces - 1, 12));
  Audio::Play(_bounce, {1.0f, std::exp2(semitones / 12.0f), SoundPan::Of(at, _panWidth)});
}
