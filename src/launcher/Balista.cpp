/*
 * Adds the "Load" and "Shoot" animations to a platform gun and, after a catch, puts the shell back
 * at the local position recorded in OnInit.
 */
#include "launcher/Balista.h"

#include "core/registry/Declare.h"

CAROM_DECLARE(Balista, d) { d.Base<PlatformGun>().Required("_animator", &Balista::_animator); }

void Balista::OnInit() {
  _loadPosition = _shell->Object()->LocalPosition();
  _animator->Play("Load");
}

void Balista::OnShellMoving(Vec3) {}

void Balista::OnRelease() { _animator->Play("Shoot"); }

void Balista::OnReturn() {
  _shell->Object()->SetLocalPosition(_loadPosition);
  _shell->Object()->SetLocalRotation(Quat::Identity());
  _animator->Play("Load");
}
