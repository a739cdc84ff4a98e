// Reuse of destroyed template copies: a destroyed whole copy of a template that is still around is
// parked (its objects kept, its components destroyed in place), and the next copy of the same
// template is made in that storage.
#include <algorithm>
#include <typeinfo>

#include "core/scene/ParkedCopy.h"

#if defined(__SANITIZE_ADDRESS__)
#define CAROM_POISON_PARKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CAROM_POISON_PARKED 1
#endif
#endif

#if defined(CAROM_POISON_PARKED)
#include <sanitizer/asan_interface.h>
// From the sanitizer runtime's allocator interface (g++ ships no header for it).
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
extern "C" int __sanitizer_get_ownership(const volatile void* p);
#endif

namespace {
// Parked copies kept per template, and in all: enough for the copies a wave destroys between two
// of its new ones, without holding on to a whole field's worth after a level.
constexpr size_t kParkedPerTemplate = 64;
constexpr size_t kParkedInAll = 256;

// Whole heap blocks: parked objects and component storage are each one block from operator new.
void MarkBlock(const void* block, bool poisoned) {
#if defined(CAROM_POISON_PARKED)
  if (!block || !__sanitizer_get_ownership(block)) return;
  if (poisoned) {
    ASAN_POISON_MEMORY_REGION(block, __sanitizer_get_allocated_size(block));
  } else {
    ASAN_UNPOISON_MEMORY_REGION(block, __sanitizer_get_allocated_size(block));
  }
#else
  (void)block, (void)poisoned;
#endif
}
void PoisonBlock(const void* block) { MarkBlock(block, true); }
void UnpoisonBlock(const void* block) { MarkBlock(block, false); }
}  // namespace

std::unique_ptr<SceneObject> Runtime::ParkedCopy::TakeObject() {
  std::unique_ptr<SceneObject> o = std::move(objects[nextObject++]);
  UnpoisonBlock(o.get());
  return o;
}

void*& Runtime::ParkedCopy::TakeStorage() {
  void*& block = storage[nextComponent++];
  UnpoisonBlock(block);
  return block;
}

void Runtime::ParkedCopy::Poison() {
  for (const auto& o : objects) PoisonBlock(o.get());
  for (void* block : storage) PoisonBlock(block);
}

void Runtime::ParkedCopy::Release() {
  for (auto& o : objects) {
    UnpoisonBlock(o.get());
    o.reset();
  }
  for (void*& block : storage) {
    if (!block) continue;
    UnpoisonBlock(block);
    ::operator delete(block);
    block = nullptr;
  }
}

void Runtime::ParkedCopy::Clear() {
  Release();
  original = {};
  root = nullptr;
  objects.clear();
  firstComponent.clear();
  types.clear();
  storage.clear();
  nextObject = nextComponent = 0;
}

SceneObject* Runtime::ReuseParkedObject(ParkedCopy& reuse, const SceneObject& original, SceneObject* parent) {
  std::unique_ptr<SceneObject> o = reuse.TakeObject();
  o->ResetForReuse(original._name);
  return PlaceNewObject(std::move(o), parent);
}

Component* Runtime::ReuseParkedStorage(ParkedCopy& reuse, const Component& original) {
  // The same copy as Clone's, in the storage of the component that lived in this slot.
  void*& block = reuse.TakeStorage();
  Component* copy = original.CopyInto(block);
  block = nullptr;
  return copy;
}

std::unique_ptr<Runtime::ParkedCopy> Runtime::TakeParked(const SceneObject& original) {
  // A parked copy serves only while the template has the shape it had: the same objects in the
  // same order, each with components of the same types.
  auto matches = [](auto&& self, const SceneObject& o, const ParkedCopy& p, size_t& at) -> bool {
    if (at >= p.objects.size()) return false;
    const size_t first = p.firstComponent[at], end = p.firstComponent[at + 1];
    ++at;
    if (end - first != o._components.size()) return false;
    for (size_t i = 0; i < o._components.size(); ++i) {
      const Component& component = *o._components[i];
      if (typeid(component) != *p.types[first + i]) return false;
    }
    for (const SceneObject* child : o._children)
      if (!self(self, *child, p, at)) return false;
    return true;
  };
  for (size_t k = _parked.size(); k-- > 0;) {
    if (_parked[k]->original != original._id) continue;
    size_t at = 0;
    std::unique_ptr<ParkedCopy> taken = std::move(_parked[k]);
    _parked.erase(_parked.begin() + static_cast<std::ptrdiff_t>(k));
    if (matches(matches, original, *taken, at) && at == taken->objects.size()) return taken;
    // The template has changed since: this copy's storage no longer fits it.
    taken->Clear();
    _spareParked.push_back(std::move(taken));
  }
  return nullptr;
}

void Runtime::ParkDestroyed() {
  // Whole copies of templates that are still around keep their storage; everything else destroyed
  // goes. The roots of destroyed subtrees are the objects without a parent (DestroyNow detaches).
  std::erase_if(_parked, [](const std::unique_ptr<ParkedCopy>& p) { return !ObjectTable::IsAlive(p->original); });
  const size_t firstNew = _parked.size();
  for (auto& owned : _objects) {
    SceneObject* root = owned.get();
    if (!root->_id.IsNone() || root->_parent || root->_copyOf.IsNone() || !ObjectTable::IsAlive(root->_copyOf)) continue;
    if (_parked.size() >= kParkedInAll) break;
    size_t same = 0;
    for (auto& p : _parked) same += p->original == root->_copyOf;
    if (same >= kParkedPerTemplate) continue;
    size_t objects = 0, components = 0;
    auto fits = [&](auto&& self, const SceneObject* o) -> bool {
      ++objects;
      components += o->_components.size();
      for (auto& c : o->_components)
        if (!c->FitsReusedStorage()) return false;
      for (const SceneObject* child : o->_children)
        if (!self(self, child)) return false;
      return true;
    };
    if (!fits(fits, root)) continue;
    if (_parked.capacity() < kParkedInAll) {
      _parked.reserve(kParkedInAll);
      _spareParked.reserve(kParkedInAll);
    }
    std::unique_ptr<ParkedCopy> record;
    if (!_spareParked.empty()) {
      record = std::move(_spareParked.back());
      _spareParked.pop_back();
    } else {
      record = std::make_unique<ParkedCopy>();
    }
    record->objects.reserve(objects);
    record->firstComponent.reserve(objects + 1);
    record->types.reserve(components);
    record->storage.reserve(components);
    record->original = root->_copyOf;
    record->root = root;
    auto note = [&record](auto&& self, SceneObject* o) -> void {
      o->_parkIndex = static_cast<int>(record->objects.size());
      record->objects.emplace_back();
      record->firstComponent.push_back(record->types.size());
      for (auto& c : o->_components) {
        const Component& component = *c;
        record->types.push_back(&typeid(component));
        record->storage.push_back(nullptr);
      }
      for (SceneObject* child : o->_children) self(self, child);
    };
    note(note, root);
    record->firstComponent.push_back(record->types.size());
    _parked.push_back(std::move(record));
  }
  // In creation order, as the objects would go: components are destroyed in place either way.
  for (auto& owned : _objects) {
    SceneObject* o = owned.get();
    if (!o->_id.IsNone()) continue;
    if (o->_parkIndex < 0) {
      owned.reset();
      continue;
    }
    SceneObject* root = o;
    while (root->_parent) root = root->_parent;
    ParkedCopy* record = nullptr;
    for (size_t k = firstNew; k < _parked.size() && !record; ++k)
      if (_parked[k]->root == root) record = _parked[k].get();
    const size_t first = record->firstComponent[static_cast<size_t>(o->_parkIndex)];
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component* c = o->_components[i].release();
      void* storage = dynamic_cast<void*>(c);
      c->~Component();
      record->storage[first + i] = storage;
    }
    o->_components.clear();
    record->objects[static_cast<size_t>(o->_parkIndex)] = std::move(owned);
    o->_parkIndex = -1;
  }
  // Poisoned only now: the walk up to each root above reads parents parked before their children.
  for (size_t k = firstNew; k < _parked.size(); ++k) {
    _parked[k]->root = nullptr;
    _parked[k]->Poison();
  }
  std::erase_if(_objects, [](const std::unique_ptr<SceneObject>& o) { return !o; });
}
