/*
 * Carries out a barrel's blast: MakeEffect announces it on OnBlast, places and plays a copy of the
 * explosion, hurts the enemies in reach and last throws the debris. Damage and debris share one
 * radius, but damage is measured from the blast sphere's object and the impulse from the barrel's
 * own position.
 */
#include "tools/Barrel.h"

#include "core/math/Quat.h"
#include "core/physics/Collider.h"
#include "core/physics/Physics.h"
#include "core/physics/Rigidbody.h"
#include "core/physics/SphereCollider.h"
#include "core/render/ParticleEffect.h"
#include "core/scene/Runtime.h"
#include "core/tween/Tweens.h"
#include "enemies/Enemy.h"
#include "core/registry/Declare.h"

Vec3 Barrel::BlastCentre() const { return _radius->Object()->Position(); }

// Only the barrel's x scale counts: a sphere radius of 3 on a barrel scaled by 2 reaches 6.
float Barrel::BlastRadius() const { return _radius->Radius() * Object()->LocalScale().x; }

void Barrel::MakeEffect() {
  const Vec3 at = Object()->Position();
  OnBlast.Raise(at);
  ParticleEffect* explosion = Runtime::Current().Instantiate(*_explosion);
  explosion->Object()->SetPosition({at.x, _yPos, at.z});
  explosion->Object()->SetRotation(Quat::Identity());
  // Played once placed: an effect that played as it was made would burst where the template stands.
  explosion->Play();
  DamageNearby();
  Raspidorasilo();
}

void Barrel::DamageNearby() {
  for (Collider* c : Physics::OverlapSphere(BlastCentre(), BlastRadius())) {
    // A unit killed by an earlier collider of this blast has gone back to its pool and is skipped.
    if (!c->IsActiveAndEnabled()) continue;
    // Looks on the collider's own object only, so a collider on a child without an Enemy adds no
    // damage.
    if (Enemy* enemy = c->Object()->GetComponent<Enemy>()) enemy->TakeDamage();
  }
}

void Barrel::Raspidorasilo() {
  const Vec3 centre = Object()->Position();
  const float radius = BlastRadius();
  for (const Ref<Rigidbody>& cell : _cells) {
    Rigidbody* piece = cell.Get();
    if (!piece) continue;
    SceneObject* o = piece->Object();
    o->SetParent(nullptr, true);
    o->SetActive(true);
    piece->AddExplosionForce(_forse, centre, radius, _upMod, ForceMode::Impulse);
    // With no getter or setter this tween is just a 2 second timer. Both tweens are linked to the
    // piece they act on, which is destroyed 2.5 seconds after the blast.
    Tweens::To(nullptr, nullptr, 1.0f, 2.0f).From(0.0f).SetLink(o).OnComplete([o] {
      Tweens::Scale(o, Vec3::Zero(), 0.5f).SetLink(o).OnComplete([o] { Runtime::Current().Destroy(o); });
    });
  }
}

CAROM_DECLARE(Barrel, d) {
  d.Required("_explosion", &Barrel::_explosion)
      .Required("_radius", &Barrel::_radius)
      .Field("_cells", &Barrel::_cells)
      .Field("_forse", &Barrel::_forse)
      .Field("_upMod", &Barrel::_upMod)
      .Field("_yPos", &Barrel::_yPos)
      .Operation("UseTool", &Barrel::UseTool);
}
