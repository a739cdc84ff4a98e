/*
 * Ties the string keys used in scene, template and table files to the members of the test types,
 * one declaration per type. A key such as "_speed" or "Increment" is matched by its spelling, so
 * renaming one here means changing the JSON that uses it.
 */
#include "scenes/TestComponents.h"

#include "core/registry/Declare.h"

CAROM_DECLARE_ENUM(UnitSize, {"Small", UnitSize::Small}, {"Mid", UnitSize::Mid}, {"Big", UnitSize::Big});

CAROM_DECLARE(EnemyTable, d) {
  d.Field("Hp", &EnemyTable::Hp).Field("Rewards", &EnemyTable::Rewards).Field("Prefab", &EnemyTable::Prefab);
}
CAROM_DECLARE(OtherTable, d) { d.Field("Scale", &OtherTable::Scale); }

CAROM_DECLARE(Counter, d) {
  d.Field("_count", &Counter::_count)
      .Operation("Increment", &Counter::Increment)
      .Operation("Add", &Counter::Add)
      .Operation("Seen", &Counter::Seen);
}

CAROM_DECLARE(Dart, d) {
  d.Field("_speed", &Dart::_speed).Field("_trail", &Dart::_trail).Field("_hits", &Dart::_hits).Field("_actions", &Dart::_actions);
}

CAROM_DECLARE(Launcher, d) {
  d.Field("_speed", &Launcher::_speed)
      .Field("_bounces", &Launcher::_bounces)
      .Field("_armed", &Launcher::_armed)
      .Field("_label", &Launcher::_label)
      .Field("_offset", &Launcher::_offset)
      .Field("_aim", &Launcher::_aim)
      .Field("_tint", &Launcher::_tint)
      .Field("_size", &Launcher::_size)
      .Field("_muzzle", &Launcher::_muzzle)
      .Field("_shell", &Launcher::_shell)
      .Field("_catchers", &Launcher::_catchers)
      .Field("_table", &Launcher::_table)
      .Field("_spares", &Launcher::_spares)
      .Field("OnShellReturn", &Launcher::OnShellReturn)
      .Field("OnAim", &Launcher::OnAim);
}

CAROM_DECLARE(PoolMarker, d) { d.Field("Name", &PoolMarker::Name); }

CAROM_DECLARE(Pools, d) {
  // Pool is a plain struct inside its owner, so its fields are described here rather than in a
  // declaration of its own, under the name "DemoPool" instead of its C++ name.
  d.Record<Pools::Pool>("DemoPool", [](TypeBuilder<Pools::Pool>& r) {
     r.Field("Name", &Pools::Pool::Name).Field("StartCount", &Pools::Pool::StartCount).Field("PoolObject", &Pools::Pool::PoolObject);
   }).Field("_pools", &Pools::_pools);
}

CAROM_DECLARE(DemoGunBase, d) { d.Field("_rotateSpeed", &DemoGunBase::_rotateSpeed); }
CAROM_DECLARE(DemoPlatformGun, d) { d.Base<DemoGunBase>().Field("_barrels", &DemoPlatformGun::_barrels); }

CAROM_DECLARE(AnchoredBase, d) { d.Required("_anchor", &AnchoredBase::_anchor); }
CAROM_DECLARE(Tether, d) { d.Base<AnchoredBase>().Field("_spare", &Tether::_spare); }

CAROM_DECLARE(SealedBox, d) {
  // Both keys go through public setters, so no access to the private members is needed. The bool
  // is spelled out because a value type cannot be deduced from a lambda, as it can from the member
  // pointer SetSize.
  d.Setter("Size", &SealedBox::SetSize).Setter<bool>("IsTrigger", [](SealedBox& b, bool t) { b.SetTrigger(t); });
}

CAROM_DECLARE(Badge, d) { d.Field("_icon", &Badge::_icon); }
