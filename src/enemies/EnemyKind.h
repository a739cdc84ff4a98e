#pragma once
#include <string>

#include "core/registry/FieldReaders.h"
#include "core/scene/Ref.h"
#include "core/scene/SceneObject.h"

class Enemy;
class NavMeshAgent;

// A kind of unit, named in data by the name of its template: the kind "Runner" is the template
// templates/enemies/Runner.json, whose root carries the Enemy, its PoolObject and its
// NavMeshAgent. A table that names a kind loads the template then and checks it, so a name no
// template defines, or a kind that could not walk, is an error of the table file at load.
struct EnemyKind {
  std::string Name;
  Ref<SceneObject> Template;  // the template's dormant root

  Enemy* Unit() const;
  NavMeshAgent* Agent() const;
  // What is wrong with a kind's template for spawning, or empty: it needs an Enemy, a PoolObject
  // and a NavMeshAgent whose Speed is above 0.
  static std::string Problem(const SceneObject& root);
};

// One further kind in a level row, brought in one of two ways (a row file sets exactly one):
// - Rate: it joins the draw once Rate small units have been spawned since its last appearance,
//   as the mid and big units do with their rates;
// - Share: that share of all spawns, in 0..1, drawn afresh for every spawn.
struct ExtraKind {
  EnemyKind Kind;
  int Rate = 0;
  float Share = 0;  // above 0: drawn by share, and Rate is unused

  bool ByShare() const { return Share > 0; }
};

// Read as a declared record, then checked: exactly one of Rate and Share, a share above 0.
template <>
struct FieldReader<ExtraKind> {
  static void Read(ExtraKind& out, const DataValue& v, ReadContext& context);
};

// Written as the kind's name: "Runner".
template <>
struct FieldReader<EnemyKind> {
  static void Read(EnemyKind& out, const DataValue& v, ReadContext& context);
};
