#pragma once
#include <deque>
#include <string>
#include <vector>

#include "core/math/Quat.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "services/PoolObject.h"

class PoolManager;

// One named pool: copies of one template, waiting first in, first out.
struct Pool {
  std::string Name = "New Pool";
  int StartCount = 10;
  Ref<::PoolObject> PoolObject;  // the template's PoolObject; also the key for look-ups by template

  void Init(PoolManager* poolManager);
  ::PoolObject* GetObject();
  void ReturnObject(::PoolObject* poolObject);
  SceneObject* ObjectPreview() const { return PoolObject ? PoolObject->Object() : nullptr; }

 private:
  ::PoolObject* MakeCopy();

  std::deque<Ref<::PoolObject>> _queue;
  Ref<PoolManager> _poolManager;
};

// Hands out ready-made copies of templates by pool name and takes them back, so units and
// short-lived effects cost no object creation during a wave. Pools never shrink.
class PoolManager : public Component {
  CAROM_COMPONENT(PoolManager)
 public:
  // The most recently created manager; none once that one is destroyed.
  static PoolManager* Instance;

  std::vector<Pool>& Pools() { return _pools; }
  bool HasPool(const std::string& name) const;
  // A new pool of `startCount` copies of `poolObject`'s template, for kinds that data adds to a
  // level (one pool per kind, made when the level first needs it). A name already taken keeps
  // its pool and this does nothing.
  void AddPool(const std::string& name, ::PoolObject* poolObject, int startCount);
  // An active object from the first pool named objectName, placed at pos with world rotation rot.
  ::PoolObject* GetObject(const std::string& objectName, Vec3 pos, Quat rot);
  // The same, for the first pool whose template is poolObject.
  ::PoolObject* GetObject(const ::PoolObject* poolObject, Vec3 pos, Quat rot);
  // Back into the first pool whose name is the object's pool name.
  void ReturnObject(::PoolObject* poolObject);

 protected:
  void HandleCreate() override;
  void HandleDestroy() override;

 private:
  std::vector<Pool> _pools;
};
