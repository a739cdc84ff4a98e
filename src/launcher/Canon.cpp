/*
 * Turns pointer signals into shots of the current gun and decides when the next shot may start.
 * Two flags hold the state: Click needs _isReady and sets _isCharged, and Drag and Release pass on
 * only while charged. The gun's OnLaunch clears both, and a catcher's trigger makes the launcher
 * ready again. SetGun must come before SetParams or the first press, because those calls use the
 * current gun unchecked.
 */
#include "launcher/Canon.h"

#include "core/registry/Declare.h"
#include "flow/InputListener.h"
#include "launcher/PlatformGun.h"
#include "launcher/RopeGunVisual.h"
#include "shell/Shell.h"
#include "shell/TracePainter.h"
#include "shell/TriggerShell.h"

CAROM_DECLARE(Canon, d) {
  d.Field("_minimalDistance", &Canon::_minimalDistance)
      .Field("_tracePainter", &Canon::_tracePainter)
      .Field("_ropeGunVisual", &Canon::_ropeGunVisual)
      .Field("_shellCatchers", &Canon::_shellCatchers)
      .Field("_controllSence", &Canon::_controllSence)
      .Field("OnShellReturn", &Canon::OnShellReturn)
      .Operation("EnableControl", &Canon::EnableControl)
      .Operation("LevelComplete", &Canon::LevelComplete)
      .Operation("Click", &Canon::Click)
      .Operation("Release", &Canon::Release);
}

void Canon::HandleCreate() {
  _subscriptions.emplace_back(Shell::OnPointReach.Subscribe(this, &Canon::ShellHitOnWall));
  EnableControl();
  SetActiveCatchers(false);
  for (Ref<TriggerShell>& catcher : _shellCatchers)
    _subscriptions.emplace_back(catcher->OnTrigger.Subscribe(this, &Canon::ShellReturned));
}

void Canon::EnableControl() {
  _onTap = InputListener::OnTap.Subscribe(this, &Canon::Click);
  _onDrag = InputListener::OnDrag.Subscribe(this, &Canon::Drag);
  _onUp = InputListener::OnUp.Subscribe(this, &Canon::Release);
}

void Canon::SetParams(float shellSpeed, int bounceCount) {
  _shellSpeed = shellSpeed;
  _shellBounce = bounceCount;
  _GunCurent->SetStats(shellSpeed, bounceCount);
  if (bounceCount > 1) _tracePainter->EnableSecondLine();
}

void Canon::SetGun(GunBase* gun) {
  // The previous gun is cut off first, so only the current gun's launch can change the shot state.
  _onLaunch.Disconnect();
  _GunCurent = gun;
  GunBase& current = *_GunCurent;
  current.Initing(_tracePainter.Get(), _minimalDistance);
  current.SetStats(_shellSpeed, _shellBounce);
  _onLaunch = current.OnLaunch.Subscribe(this, &Canon::ShellLaunch);
  // Tests the gun's type, not its picture: a Balista is also a PlatformGun, so it hides the rope
  // too.
  ShowRopeVisual(dynamic_cast<PlatformGun*>(&current) == nullptr);
}

void Canon::ShowRopeVisual(bool show) {
  if (RopeGunVisual* rope = _ropeGunVisual.Get()) {
    if (show)
      rope->ShowVisual();
    else
      rope->HideVisual();
  }
}

void Canon::LevelComplete() { DisableControl(); }

void Canon::DisableControl() {
  _onTap.Disconnect();
  _onDrag.Disconnect();
  _onUp.Disconnect();
}

void Canon::Click(Vec3 position) {
  if (!_isReady) return;
  _isCharged = true;
  _GunCurent->Click(position);
  SetActiveCatchers(false);
}

void Canon::Drag(Vec3 position) {
  if (_isCharged) _GunCurent->Drag(position, _controllSence);
}

void Canon::Release(Vec3) {
  // The charge is not cleared here. If the gun finds no aim direction it does not launch,
  // ShellLaunch is not called, and later drags still reach the gun.
  if (_isCharged) _GunCurent->Release();
}

void Canon::ShellLaunch() {
  _isReady = false;
  _isCharged = false;
}

void Canon::ShellHitOnWall(Vec3) { SetActiveCatchers(true); }

void Canon::SetActiveCatchers(bool active) {
  for (Ref<TriggerShell>& catcher : _shellCatchers) catcher->Object()->SetActive(active);
}

void Canon::ShellReturned(Shell*) {
  // Both flags are set before the signal, so a listener that asks already finds the launcher
  // ready.
  _isReady = true;
  _isCharged = false;
  OnShellReturn.Raise();
  _GunCurent->Return();
}

