/*
 * Reuses copies of templates instead of creating and destroying them. The manager picks a pool by
 * name or template, the pool takes a waiting copy from the front of its queue or makes one, and
 * the manager then places it. On the way back the copy is switched off and joins the end of the
 * queue. A pool needs Init before use, since that sets the manager MakeCopy relies on.
 */
#include "services/PoolManager.h"

#include <stdexcept>

#include "core/scene/Runtime.h"

PoolManager* PoolManager::Instance = nullptr;

namespace {
const char* const kNoPoolByName = "Такого пула ты не создавал! Добавь его в список менеджера ;)";
const char* const kNoPoolByTemplate = "Либо ты не добавил такой объект в пул, либо ты ввёл мне NULL";
const char* const kNowhereToReturn = "Некуда возвращать этот объект! Пул таких не принимает!";
}  // namespace

void PoolObject::Init(std::string name, PoolManager* manager) {
  _name = std::move(name);
  _manager = manager;
  Object()->SetActive(false);
}

void PoolObject::ReturnInPool() {
  if (PoolManager* m = _manager.Get()) m->ReturnObject(this);
}

void Pool::Init(PoolManager* poolManager) {
  _poolManager = poolManager;
  // A StartCount of 0 makes no copies here; the first request then creates one.
  for (int i = 0; i < StartCount; ++i) _queue.emplace_back(MakeCopy());
}

::PoolObject* Pool::MakeCopy() {
  PoolManager& manager = *_poolManager;
  ::PoolObject* copy = Runtime::Current().Instantiate(*PoolObject);
  copy->Object()->SetParent(manager.Object(), true);
  // Init also switches the copy off, so GetObject has to activate it even when it was made a
  // moment ago.
  copy->Init(Name, &manager);
  return copy;
}

::PoolObject* Pool::GetObject() {
  ::PoolObject* obj = nullptr;
  // Copies destroyed behind the pool's back (a scene edit at run time) are skipped.
  while (!_queue.empty() && !obj) {
    obj = _queue.front().Get();
    _queue.pop_front();
  }
  // An empty queue is not an error. With StartCount 2 and both copies out, a third request makes a
  // third copy, which later waits in the queue like the others.
  if (!obj) obj = MakeCopy();
  obj->Object()->SetActive(true);
  return obj;
}

void Pool::ReturnObject(::PoolObject* poolObject) {
  poolObject->Object()->SetActive(false);
  _queue.emplace_back(poolObject);
}

void PoolManager::HandleCreate() {
  Instance = this;
  for (Pool& pool : _pools) pool.Init(this);
}

// A destroyed manager must not stay reachable through Instance.
void PoolManager::HandleDestroy() {
  // A newer manager may have replaced this one, and destroying the older must not clear the newer
  // one's entry.
  if (Instance == this) Instance = nullptr;
}

bool PoolManager::HasPool(const std::string& name) const {
  for (const Pool& pool : _pools)
    if (pool.Name == name) return true;
  return false;
}

void PoolManager::AddPool(const std::string& name, ::PoolObject* poolObject, int startCount) {
  // Checked before the template, so a taken name returns quietly even when poolObject is null.
  if (HasPool(name)) return;
  if (!poolObject) throw std::invalid_argument("PoolManager: the pool \"" + name + "\" has no template");
  Pool pool;
  pool.Name = name;
  pool.StartCount = startCount;
  pool.PoolObject = poolObject;
  // Growing the vector can move the existing pools, so references obtained through Pools() do not
  // survive this call.
  _pools.push_back(std::move(pool));
  _pools.back().Init(this);
}

::PoolObject* PoolManager::GetObject(const std::string& objectName, Vec3 pos, Quat rot) {
  for (Pool& pool : _pools) {
    if (pool.Name != objectName) continue;
    ::PoolObject* obj = pool.GetObject();
    // The object is already active when it is placed here.
    obj->Object()->SetPosition(pos);
    obj->Object()->SetRotation(rot);
    return obj;
  }
  throw std::runtime_error(kNoPoolByName);
}

::PoolObject* PoolManager::GetObject(const ::PoolObject* poolObject, Vec3 pos, Quat rot) {
  if (poolObject) {
    for (Pool& pool : _pools) {
      // Compares identity with the template itself, so passing one of its pooled copies finds
      // nothing.
      if (pool.PoolObject.Get() != poolObject) continue;
      ::PoolObject* obj = pool.GetObject();
      obj->Object()->SetPosition(pos);
      obj->Object()->SetRotation(rot);
      return obj;
    }
  }
  throw std::runtime_error(kNoPoolByTemplate);
}

void PoolManager::ReturnObject(::PoolObject* poolObject) {
  for (Pool& pool : _pools) {
    if (pool.Name != poolObject->Name()) continue;
    pool.ReturnObject(poolObject);
    return;
  }
  throw std::runtime_error(kNowhereToReturn);
}
