#include "core/scene/CopyContext.h"

#include "core/scene/Ref.h"

namespace {
CopyContext* g_current = nullptr;
}

CopyContext::CopyContext() : _previous(g_current) { g_current = this; }
CopyContext::~CopyContext() { g_current = _previous; }
CopyContext* CopyContext::Current() { return g_current; }

void CopyContext::Resolve() {
  // References are only redirected, never dropped: the copy runs without the context installed.
  CopyContext* saved = g_current;
  g_current = nullptr;
  for (RefBase* ref : _refs) {
    if (Component* c = ref->TargetComponent()) {
      auto it = _components.find(c);
      if (it != _components.end()) ref->Retarget(it->second);
    } else if (SceneObject* o = ref->TargetObject()) {
      auto it = _objects.find(o);
      if (it != _objects.end()) ref->Retarget(it->second);
    }
  }
  _refs.clear();
  g_current = saved;
}
