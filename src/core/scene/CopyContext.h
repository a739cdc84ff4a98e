#pragma once
#include <cstddef>
#include <vector>

class Component;
class RefBase;
class SceneObject;

// While a template's objects are copied, every reference copied along is noted here and then
// redirected: a reference into the original hierarchy points at the matching copy, one outside
// it stays as it was. Installed by Runtime::Instantiate for the span of one copy. Its lists are
// kept from copy to copy (one set per nesting depth), so a steady game's copies allocate nothing.
class CopyContext {
 public:
  CopyContext();
  ~CopyContext();
  CopyContext(const CopyContext&) = delete;
  CopyContext& operator=(const CopyContext&) = delete;

  static CopyContext* Current();
  void NoteReference(RefBase* ref) { _lists->refs.push_back(ref); }
  void MapObject(const SceneObject* original, SceneObject* copy) { _lists->objects.push_back({original, copy, _lists->objects.size()}); }
  void MapComponent(const Component* original, Component* copy) { _lists->components.push_back({original, copy, _lists->components.size()}); }
  // Redirects every noted reference; called once the whole copy exists.
  void Resolve();

  template <class T>
  struct Mapping {
    const T* original;
    T* copy;
    size_t order;  // of noting: when one original is copied twice, the later copy holds
  };
  struct Lists {
    std::vector<RefBase*> refs;
    std::vector<Mapping<SceneObject>> objects;
    std::vector<Mapping<Component>> components;
  };

 private:
  CopyContext* _previous;
  size_t _depth;
  Lists* _lists;
};
