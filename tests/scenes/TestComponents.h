/*
 * Gives the tests components and table assets to load and then read back. Private fields start at
 * defaults, are filled through their declarations and are read through const getters, so a test
 * can see both what the data set and what it left alone. The types also refer to each other: a
 * Launcher to a Dart and an EnemyTable, a Dart to a Counter that its signal can be made to call.
 */
#pragma once
#include <string>
#include <vector>

#include "core/Signal.h"
#include "core/assets/TableAsset.h"
#include "core/math/Colour.h"
#include "core/math/Quat.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

// Small components with private fields of every kind, declared in TestComponents.cpp.
enum class UnitSize { Small, Mid, Big };

class EnemyTable : public TableAsset {
  CAROM_TABLE_ASSET(EnemyTable)
 public:
  int Hp = 1;
  std::vector<int> Rewards;
  Ref<SceneObject> Prefab;
  int CurrentSkinNumber = 0;  // run-time state, shared by every holder
};

class OtherTable : public TableAsset {
  CAROM_TABLE_ASSET(OtherTable)
 public:
  float Scale = 1;
};

class Counter : public Component {
  CAROM_COMPONENT(Counter)
 public:
  // Static, so it counts creations across all objects and tests in the process. Nothing here sets
  // it back to 0: a test must reset it or compare with a value taken beforehand.
  static inline int Created = 0;
  int Count() const { return _count; }
  void Increment() { ++_count; }
  void Add(int n) { _count += n; }
  void Seen(Vec3 p) { LastSeen = p; }
  Vec3 LastSeen;

 protected:
  void HandleCreate() override { ++Created; }

 private:
  int _count = 0;
};

class Dart : public Component {
  CAROM_COMPONENT(Dart)
 public:
  float Speed() const { return _speed; }
  SceneObject* Trail() const { return _trail.Get(); }
  Counter* Hits() const { return _hits.Get(); }
  // Handed out by mutable reference so that a test can raise it directly, with no game event
  // needed.
  Signal<>& Actions() { return _actions; }

 private:
  float _speed = 5;
  Ref<SceneObject> _trail;
  Ref<Counter> _hits;
  Signal<> _actions;
};

class Launcher : public Component {
  CAROM_COMPONENT(Launcher)
 public:
  Signal<> OnShellReturn;
  // Carries a point, which fits the parameter of Counter::Seen; OnShellReturn carries nothing, as
  // Counter::Increment takes nothing.
  Signal<Vec3> OnAim;

  float Speed() const { return _speed; }
  int Bounces() const { return _bounces; }
  bool Armed() const { return _armed; }
  const std::string& Label() const { return _label; }
  Vec3 Offset() const { return _offset; }
  Quat Aim() const { return _aim; }
  Colour Tint() const { return _tint; }
  UnitSize Size() const { return _size; }
  SceneObject* Muzzle() const { return _muzzle.Get(); }
  Dart* ShellRef() const { return _shell.Get(); }
  const std::vector<Ref<SceneObject>>& Catchers() const { return _catchers; }
  const TableRef<EnemyTable>& Table() const { return _table; }
  const std::vector<Ref<Dart>>& Spares() const { return _spares; }

 private:
  float _speed = 10;
  int _bounces = 3;
  bool _armed = false;
  // TemplatesTest relies on this default: its "Right" launcher sets no label and must read back
  // "gun".
  std::string _label = "gun";
  Vec3 _offset{1, 2, 3};
  Quat _aim;
  Colour _tint = Colour::White();
  UnitSize _size = UnitSize::Mid;
  Ref<SceneObject> _muzzle;
  // Typed as a component, though a file may give just an object path such as "Launcher/Ammo"; the
  // tests expect the Dart on that object.
  Ref<Dart> _shell;
  std::vector<Ref<SceneObject>> _catchers;
  TableRef<EnemyTable> _table;
  std::vector<Ref<Dart>> _spares;
};

class PoolMarker : public Component {
  CAROM_COMPONENT(PoolMarker)
 public:
  std::string Name;
};

class Pools : public Component {
  CAROM_COMPONENT(Pools)
 public:
  struct Pool {
    std::string Name = "New Pool";
    int StartCount = 10;
    Ref<PoolMarker> PoolObject;
  };
  const std::vector<Pool>& All() const { return _pools; }

 private:
  std::vector<Pool> _pools;
};

// A base with its own declared fields, and a class declared only through public setters (as an
// engine class whose header the declaration cannot change).
class DemoGunBase : public Component {
 public:
  float RotateSpeed() const { return _rotateSpeed; }

 private:
  // This class has no CAROM_COMPONENT line, so the access its declaration needs to take the
  // address of the private field is granted by hand.
  template <class>
  friend struct ::Declarer;
  float _rotateSpeed = 90;
};

class DemoPlatformGun : public DemoGunBase {
  CAROM_COMPONENT(DemoPlatformGun)
 public:
  int Barrels() const { return _barrels; }

 private:
  int _barrels = 1;
};

// A component that cannot work without its anchor, the requirement declared on its base; the spare
// may stay unset.
class AnchoredBase : public Component {
 public:
  SceneObject* Anchor() const { return _anchor.Get(); }

 private:
  template <class>
  friend struct ::Declarer;
  Ref<SceneObject> _anchor;
};

class Tether : public AnchoredBase {
  CAROM_COMPONENT(Tether)
 private:
  Ref<SceneObject> _spare;
};

// Stands for an asset kind made elsewhere (pictures): read through a reader registered at run time.
struct NamedPicture {
  std::string name;
};

class Badge : public Component {
  CAROM_COMPONENT(Badge)
 public:
  const NamedPicture* Icon() const { return _icon; }

 private:
  // Not owned: nothing here frees the picture, so whoever supplies it must keep it alive while the
  // badge may be asked for it.
  const NamedPicture* _icon = nullptr;
};

class SealedBox : public Component {
  CAROM_COMPONENT(SealedBox)
 public:
  void SetSize(const Vec3& s) { _size = s; }
  Vec3 GetSize() const { return _size; }
  void SetTrigger(bool t) { _trigger = t; }
  bool IsTrigger() const { return _trigger; }

 private:
  Vec3 _size = Vec3::One();
  bool _trigger = false;
};
