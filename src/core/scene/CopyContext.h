#pragma once
#include <unordered_map>
#include <vector>

class Component;
class RefBase;
class SceneObject;

// While a template's objects are copied, every reference copied along is noted here and then
// redirected: a reference into the original hierarchy points at the matching copy, one outside
// it stays as it was. Installed by Runtime::Instantiate for the span of one copy.
class CopyContext {
 public:
  CopyContext();
  ~CopyContext();
  CopyContext(const CopyContext&) = delete;
  CopyContext& operator=(const CopyContext&) = delete;

  static CopyContext* Current();
  void NoteReference(RefBase* ref) { _refs.push_back(ref); }
  void MapObject(const SceneObject* original, SceneObject* copy) { _objects[original] = copy; }
  void MapComponent(const Component* original, Component* copy) { _components[original] = copy; }
  // Redirects every noted reference; called once the whole copy exists.
  void Resolve();

 private:
  CopyContext* _previous;
  std::vector<RefBase*> _refs;
  std::unordered_map<const SceneObject*, SceneObject*> _objects;
  std::unordered_map<const Component*, Component*> _components;
};
