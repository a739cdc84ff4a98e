#pragma once
#include <vector>

#include "core/Signal.h"
#include "core/math/Vec3.h"
#include "core/scene/Ref.h"
#include "tools/Tools.h"

class ParticleEffect;
class Rigidbody;
class SphereCollider;

// An explosive barrel. Set off, it leaves a copy of its explosion effect on the ground, hurts
// every enemy in its blast sphere once per enemy collider there, and throws its debris: pieces
// kept switched off in its hierarchy that the blast detaches, switches on and flings with an
// explosion impulse. Each piece lies for 2 seconds, shrinks away in half a second and is removed.
class Barrel : public Tools {
  CAROM_COMPONENT(Barrel)
 public:
  // Raised with the barrel's position whenever any barrel goes off; lives for the program run.
  static inline Signal<Vec3> OnBlast;

  // The blast's centre and radius as set in the scene.
  Vec3 BlastCentre() const;
  float BlastRadius() const;

 protected:
  void MakeEffect() override;

 private:
  // Scene fields.
  Ref<ParticleEffect> _explosion;   // template of the effect left at the blast
  Ref<SphereCollider> _radius;      // the blast sphere: its object's position, radius x the barrel's scale x
  std::vector<Ref<Rigidbody>> _cells;  // the debris pieces
  float _forse = 0;                 // impulse strength on each piece
  float _upMod = 0;                 // upward modifier of the impulse
  float _yPos = 0;                  // world height of the explosion effect

  void DamageNearby();
  void Raspidorasilo();
};
