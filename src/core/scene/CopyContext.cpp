/*
 * Redirects references inside copied objects from the originals to their copies. While a context
 * lives it is the current one; Resolve sorts the noted original-to-copy pairs, then looks up each
 * noted reference's target. A target without a copy stays as it is. Contexts nest and must end in
 * reverse order of creation, since each destructor reinstates the context before it.
 */
#include "core/scene/CopyContext.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

#include "core/scene/Ref.h"

namespace {
CopyContext* g_current = nullptr;

std::vector<std::unique_ptr<CopyContext::Lists>>& ListsByDepth() {
  static std::vector<std::unique_ptr<CopyContext::Lists>> lists;
  return lists;
}

template <class T>
bool Before(const CopyContext::Mapping<T>& a, const CopyContext::Mapping<T>& b) {
  // std::less gives a total order even for pointers to unrelated objects, which a plain < does not
  // promise.
  if (a.original != b.original) return std::less<const T*>()(a.original, b.original);
  return a.order < b.order;
}

// The copy noted last for an original, in a list sorted by Before.
template <class T>
T* Lookup(const std::vector<CopyContext::Mapping<T>>& sorted, const T* original) {
  // Lands just past the last entry for the original, so the one before it has the highest order:
  // with orders 0 and 3 for one original, the copy of order 3 is returned.
  auto it = std::upper_bound(sorted.begin(), sorted.end(), original, [](const T* o, const CopyContext::Mapping<T>& e) {
    return std::less<const T*>()(o, e.original);
  });
  if (it == sorted.begin() || std::prev(it)->original != original) return nullptr;
  return std::prev(it)->copy;
}
}  // namespace

CopyContext::CopyContext() : _previous(g_current), _depth(g_current ? g_current->_depth + 1 : 0) {
  auto& byDepth = ListsByDepth();
  while (byDepth.size() <= _depth) byDepth.push_back(std::make_unique<Lists>());
  // Each depth has its own lists, so clearing them for a nested context leaves the outer one's
  // intact. The pointer stays valid when the outer vector grows, because the lists are held by
  // unique_ptr.
  _lists = byDepth[_depth].get();
  _lists->refs.clear();
  _lists->objects.clear();
  _lists->components.clear();
  g_current = this;
}

CopyContext::~CopyContext() { g_current = _previous; }
CopyContext* CopyContext::Current() { return g_current; }

void CopyContext::Resolve() {
  // References are only redirected, never dropped: the copy runs without the context installed.
  CopyContext* saved = g_current;
  g_current = nullptr;
  // An in-place sort: the lists keep their storage from copy to copy.
  std::sort(_lists->objects.begin(), _lists->objects.end(), Before<SceneObject>);
  std::sort(_lists->components.begin(), _lists->components.end(), Before<Component>);
  for (RefBase* ref : _lists->refs) {
    if (Component* c = ref->TargetComponent()) {
      if (Component* to = Lookup(_lists->components, static_cast<const Component*>(c))) ref->Retarget(to);
    } else if (SceneObject* o = ref->TargetObject()) {
      if (SceneObject* to = Lookup(_lists->objects, static_cast<const SceneObject*>(o))) ref->Retarget(to);
    }
  }
  _lists->refs.clear();
  g_current = saved;
}
