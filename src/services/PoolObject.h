#pragma once
#include <string>

#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class PoolManager;

// Marks a pooled copy: remembers the name of its pool and the manager that made it.
class PoolObject : public Component {
  CAROM_COMPONENT(PoolObject)
 public:
  const std::string& Name() const { return _name; }
  // Remembers the pool and switches the copy off: it waits in its pool until handed out.
  void Init(std::string name, PoolManager* manager);
  // Back to the manager that made it; nothing when there is none or it is gone.
  void ReturnInPool();

 private:
  std::string _name;
  Ref<PoolManager> _manager;
};
