/*
 * Runs the life of scene objects and components, from creation or copying through lifecycle
 * handlers to destruction, and drives scene loads and the frame. Objects made while a BuildScope
 * is open wait in a pending list and are born as one batch when the outermost scope closes.
 * Destroy only marks and queues; FlushDestroyed later calls the handlers, releases the ids, and
 * purges the component lists before the storage goes. Component handlers run through Call, which
 * turns an exception into a report. Handlers may re-enter this code, so nested calls stack their
 * ranges on shared scratch lists, which are walked by index.
 */
#include "core/scene/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "core/data/DataError.h"
#include "core/scene/CopyContext.h"
#include "core/services/Log.h"
#include "core/scene/ParkedCopy.h"
#include "core/routine/RoutineScheduler.h"
#include "core/tween/TweenSystem.h"

namespace {
// The newest runtime. Each constructor keeps the former value in _previous and the destructor puts
// it back, so runtimes made and ended in nested order restore one another.
Runtime* g_currentRuntime = nullptr;

// Gives a reused scratch list back its length on leaving, so nested users stack their ranges on it.
template <class T>
struct TruncateOnExit {
  std::vector<T>& list;
  // The length on entry. Nested users cut the list back to their own start before they return, so
  // resizing to this drops just the owner's range, also when an exception leaves the scope.
  size_t size;
  ~TruncateOnExit() { list.resize(size); }
};

// Builds the "Type.Hook on 'path'" label only when a call has failed.
struct CallSite {
  const Component* component;
  const char* hook;
};
std::string Describe(const CallSite& site) {
  std::string s = site.component->TypeName();
  s += '.';
  s += site.hook;
  if (site.component->Object()) s += " on '" + site.component->Object()->Path() + "'";
  return s;
}

// Stops a handler's exception here so the walk over the other components goes on. Callers set
// flags such as _created before the call, so a handler that fails is not run a second time.
template <class F>
void Call(Runtime& rt, const Component* c, const char* hook, F&& f) noexcept {
  try {
    f();
  } catch (...) {
    rt.ReportFailure(Describe({c, hook}), std::current_exception());
  }
}
}  // namespace

Runtime::Runtime()
    : _routines(std::make_unique<RoutineScheduler>(*this)),
      _tweens(std::make_unique<TweenSystem>(*this)),
      _previous(g_currentRuntime) {
  g_currentRuntime = this;
  // The tween system gets its turn through the same system walk as the others. The routine
  // scheduler is not a system and is called directly at its points in the frame.
  AddSystem(_tweens.get());
}

Runtime::~Runtime() {
  // Everything goes without lifecycle calls: the program (or test) is over.
  _routines.reset();
  // Unregistered before it is deleted, so _systems never holds a pointer to a dead tween system.
  RemoveSystem(_tweens.get());
  _tweens.reset();
  // These lists hold plain pointers to components that the objects own, so they are emptied before
  // _objects is.
  _components.clear();
  _updaters.clear();
  _physicsSteppers.clear();
  _byType.clear();
  _objects.clear();
  _parked.clear();
  _spareParked.clear();
  _systems.clear();
  // Owned systems go last and newest first: a later one may use an earlier one while it goes.
  while (!_ownedSystems.empty()) _ownedSystems.pop_back();
  if (g_currentRuntime == this) g_currentRuntime = _previous;
}

Runtime& Runtime::Current() {
  if (!g_currentRuntime) throw std::logic_error("no runtime is running");
  return *g_currentRuntime;
}
Runtime* Runtime::TryCurrent() { return g_currentRuntime; }

// Rethrows the exception only to sort it by type. The pointer must not be null; callers here pass
// std::current_exception() from inside a catch block.
void Runtime::ReportFailure(std::string_view where, std::exception_ptr failure) noexcept {
  ++_failures;
  std::string what = "unknown failure";
  try {
    std::rethrow_exception(failure);
  } catch (const DataError& e) {
    what = e.what();
    // Only the first data failure is kept; later ones are still counted and logged.
    if (!_dataFailure) _dataFailure = failure;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  try {
    Log::Write("Failure in " + std::string(where) + ": " + what);
  } catch (...) {
  }
}

// --- Objects -------------------------------------------------------------------------------

SceneObject* Runtime::CreateObject(std::string name, SceneObject* parent) {
  if (parent && parent->IsTemplate()) return CreateTemplateObject(std::move(name), parent);
  return PlaceNewObject(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))), parent);
}

// Takes ownership of a new or reused object and links it in. A child takes its parent's scene and
// active state; an object without a parent belongs to the active scene.
SceneObject* Runtime::PlaceNewObject(std::unique_ptr<SceneObject> owned, SceneObject* parent) {
  SceneObject* o = owned.get();
  _objects.push_back(std::move(owned));
  o->_sceneIndex = _activeScene;
  if (parent) {
    o->_parent = parent;
    parent->_children.push_back(o);
    o->_activeInHierarchy = parent->_activeInHierarchy;
    o->_sceneIndex = parent->_sceneIndex;
  }
  // Inside a build scope, birth waits so that the handlers see the finished hierarchy. Outside
  // one, the object is born at once, and components attached later get their handlers singly in
  // ComponentAttached.
  if (_buildDepth > 0) {
    _pendingBirth.push_back(o);
  } else {
    o->_born = true;
  }
  return o;
}

// Leaves _born false and stays off the pending list, so neither ComponentAttached nor Birth runs
// handlers for a template's components.
SceneObject* Runtime::CreateTemplateObject(std::string name, SceneObject* parent) {
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
  SceneObject* o = owned.get();
  _objects.push_back(std::move(owned));
  o->_template = true;
  o->_sceneIndex = -1;
  if (parent) {
    o->_parent = parent;
    parent->_children.push_back(o);
    o->_activeInHierarchy = parent->_activeInHierarchy;
  } else {
    o->_surviveLoads = true;
  }
  return o;
}

Runtime::BuildScope::BuildScope(Runtime& runtime) : _runtime(runtime) { ++_runtime._buildDepth; }

// Only the outermost scope births the batch. The depth is already 0 by then, so an object that a
// handler creates without a scope of its own is born immediately.
Runtime::BuildScope::~BuildScope() noexcept(false) {
  if (--_runtime._buildDepth > 0) return;
  // The batch goes on the reused scratch list; a birth nested in its handlers stacks above it.
  std::vector<SceneObject*>& batch = _runtime._birthScratch;
  const size_t begin = batch.size();
  TruncateOnExit<SceneObject*> truncate{batch, begin};
  batch.insert(batch.end(), _runtime._pendingBirth.begin(), _runtime._pendingBirth.end());
  // Emptied before any handler runs, so a scope opened in a handler gathers only its own objects
  // and does not birth this batch again.
  _runtime._pendingBirth.clear();
  _runtime.Birth(batch, begin, batch.size());
}

// The flags are the inverse of the hook bits. A component without a hook stays off that walk, and
// the walks later remove one whose flag becomes set after a call.
void Runtime::JoinHookWalks(Component* c) {
  const unsigned hooks = c->HasHooks();
  c->_noUpdateHook = !(hooks & Component::kUpdateHook);
  c->_noPhysicsStepHook = !(hooks & Component::kPhysicsStepHook);
  if (!c->_noUpdateHook) _updaters.push_back(c);
  if (!c->_noPhysicsStepHook) _physicsSteppers.push_back(c);
}

void Runtime::ComponentAttached(Component* c) {
  SceneObject* o = c->_object;
  if (!o->_born) return;  // template object, or waiting for its build scope
  _components.push_back(c);
  JoinHookWalks(c);
  // A component on an inactive object is registered but not created; ActivationChanged calls
  // HandleCreate when the object first becomes active.
  if (!o->_activeInHierarchy) return;
  c->_created = true;
  Call(*this, c, "HandleCreate", [&] { c->HandleCreate(); });
  // Checked afresh because HandleCreate may have disabled the component or switched its object
  // off.
  if (c->_enabled && o->_activeInHierarchy) EnableStep(c);
}

// Works in three passes: register, create, enable. With objects A and B in a batch, B's components
// are listed before A's HandleCreate runs, and both have been created before A's HandleEnable.
void Runtime::Birth(const std::vector<SceneObject*>& objects, size_t begin, size_t end) {
  // Indices, not iterators: handlers may stack nested births on the same lists.
  for (size_t k = begin; k < end; ++k) {
    SceneObject* o = objects[k];
    o->_born = true;
    for (auto& c : o->_components) {
      _components.push_back(c.get());
      JoinHookWalks(c.get());
    }
  }
  // Every creation step first, then every enable step.
  std::vector<Component*>& created = _createdScratch;
  const size_t createdBegin = created.size();
  TruncateOnExit<Component*> truncate{created, createdBegin};
  for (size_t k = begin; k < end; ++k) {
    SceneObject* o = objects[k];
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component* c = o->_components[i].get();
      // An earlier handler in this batch may have activated the object, in which case
      // ActivationChanged has already created and enabled this component.
      if (c->_created || !o->_activeInHierarchy) continue;
      c->_created = true;
      created.push_back(c);
      Call(*this, c, "HandleCreate", [&] { c->HandleCreate(); });
    }
  }
  // Nested births have truncated the list back, so its size is again the end of this call's range.
  // The conditions are tested again because creation handlers may have changed them.
  for (size_t k = createdBegin; k < created.size(); ++k) {
    Component* c = created[k];
    if (c->_enabled && !c->_enableCalled && c->_object->_activeInHierarchy && !c->_destroyed) EnableStep(c);
  }
}

void Runtime::EnableStep(Component* c) {
  if (c->_enableCalled) return;
  c->_enableCalled = true;
  // Queued even if HandleEnable then fails. A component disabled and enabled again before its
  // start can be in the queue twice; CallStarts skips the second entry because _started is set.
  if (!c->_started) _startQueue.push_back(c);
  Call(*this, c, "HandleEnable", [&] { c->HandleEnable(); });
}

// Pairs with EnableStep: HandleDisable runs only after an enable step, and once for each.
void Runtime::DisableStep(Component* c) {
  if (!c->_enableCalled) return;
  c->_enableCalled = false;
  Call(*this, c, "HandleDisable", [&] { c->HandleDisable(); });
}

void Runtime::ActivationChanged(SceneObject& root, bool nowActive) {
  // Flags first for the whole subtree, then the calls, so handlers see a settled hierarchy. The
  // handlers may change activation again: their ranges sit above ours in the scratch list and
  // indices, unlike pointers, survive it growing.
  std::vector<SceneObject*>& changed = _activationScratch;
  const size_t begin = changed.size();
  TruncateOnExit<SceneObject*> truncate{changed, begin};
  auto walk = [&](auto&& self, SceneObject* o, bool parentActive) -> void {
    bool now = parentActive && o->_activeSelf;
    // Stops where the effective state stays the same. If a parent is switched off and one child
    // was already off by its own flag, nothing below that child changes, so its subtree gets no
    // calls.
    if (now == o->_activeInHierarchy) return;
    o->_activeInHierarchy = now;
    changed.push_back(o);
    for (SceneObject* ch : o->_children) self(self, ch, now);
  };
  walk(walk, &root, root._parent ? root._parent->_activeInHierarchy : true);
  (void)nowActive;
  const size_t end = changed.size();
  for (size_t k = begin; k < end; ++k) {
    SceneObject* o = changed[k];
    // An object already marked for destruction is not created any more, though its components that
    // were created before still get their enable or disable step below.
    if (!o->_born || o->_destroyPending) continue;
    if (o->_activeInHierarchy) {
      for (size_t i = 0; i < o->_components.size(); ++i) {
        Component* c = o->_components[i].get();
        if (c->_created) continue;
        c->_created = true;
        Call(*this, c, "HandleCreate", [&] { c->HandleCreate(); });
      }
    }
  }
  for (size_t k = begin; k < end; ++k) {
    SceneObject* o = changed[k];
    if (!o->_born) continue;
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component* c = o->_components[i].get();
      if (!c->_created || c->_destroyed) continue;
      // Reads the state as it is now, not as it was when noted, since a handler earlier in this
      // walk may have switched the object again.
      if (o->_activeInHierarchy) {
        if (c->_enabled && o->_activeInHierarchy) EnableStep(c);
      } else {
        _routines->StopAll(*c);
        DisableStep(c);
      }
    }
  }
}

// Copies in preorder: the object, its components, then its children. A parked copy hands out its
// objects and storage by running index in that same order, so changing the order here would pair
// components with the wrong storage. A CopyContext must be open.
SceneObject* Runtime::CopyHierarchy(const SceneObject& original, SceneObject* parent, ParkedCopy* reuse) {
  SceneObject* copy = reuse ? ReuseParkedObject(*reuse, original, parent) : CreateObject(original._name, parent);
  copy->_tag = original._tag;
  copy->_layer = original._layer;
  copy->_localPosition = original._localPosition;
  copy->_localRotation = original._localRotation;
  copy->_localScale = original._localScale;
  // The local transform was written straight into the fields, so any cached world values no longer
  // match.
  copy->DropWorldCache();
  copy->_activeSelf = original._activeSelf;
  copy->_activeInHierarchy = copy->_activeSelf && (parent ? parent->_activeInHierarchy : true);
  CopyContext::Current()->MapObject(&original, copy);
  for (auto& c : original._components) {
    std::unique_ptr<Component> clone = reuse ? std::unique_ptr<Component>(ReuseParkedStorage(*reuse, *c)) : c->Clone();
    // Records original and copy as a pair, so that the context's Resolve can point references
    // inside the copied hierarchy at the copies.
    CopyContext::Current()->MapComponent(c.get(), clone.get());
    clone->_object = copy;
    // The clone brings the original's lifecycle flags along. Cleared, they let Birth treat it as
    // new; a copied _created would make it skip HandleCreate.
    clone->_created = clone->_started = clone->_enableCalled = clone->_destroyed = false;
    copy->_components.push_back(std::move(clone));
  }
  for (SceneObject* child : original._children) CopyHierarchy(*child, copy, reuse);
  return copy;
}

SceneObject* Runtime::Instantiate(const SceneObject& original, SceneObject* parent) {
  SceneObject* copy = nullptr;
  if (parent && parent->IsTemplate()) {
    // A copy under a template object is part of that template: dormant, never born.
    CopyContext context;
    copy = CopyHierarchy(original, parent);
    context.Resolve();
    return copy;
  }
  {
    BuildScope scope(*this);
    // A destroyed copy of the same template, if one is parked, lends its storage.
    std::unique_ptr<ParkedCopy> reuse = original._template ? TakeParked(original) : nullptr;
    {
      CopyContext context;
      copy = CopyHierarchy(original, nullptr, reuse.get());
      context.Resolve();
    }
    if (reuse) {
      // The storage has been taken by now. The emptied record keeps its lists' capacity and waits
      // in _spareParked for ParkDestroyed to fill again.
      reuse->Clear();
      _spareParked.push_back(std::move(reuse));
    }
    // Marks the root as a whole copy of this template; ParkDestroyed only parks roots that carry
    // such an id.
    if (original._template) copy->_copyOf = original._id;
    if (parent) copy->SetParent(parent, false);
    copy->_surviveLoads = false;
  }
  return copy;
}

// One context spans the whole group, so a reference from one original to another ends up between
// their copies. The context is gone before the scope closes and births them.
std::vector<SceneObject*> Runtime::InstantiateGroup(const std::vector<SceneObject*>& originals) {
  std::vector<SceneObject*> copies;
  copies.reserve(originals.size());
  BuildScope scope(*this);
  CopyContext context;
  for (SceneObject* original : originals) {
    SceneObject* copy = CopyHierarchy(*original, nullptr);
    copy->_surviveLoads = false;
    copies.push_back(copy);
  }
  context.Resolve();
  return copies;
}

Component* Runtime::InstantiateFor(const Component& component, SceneObject* parent) {
  const SceneObject* original = component.Object();
  if (!original) throw std::logic_error("cannot copy a component that belongs to no object");
  // The component's own object is copied; its twin sits at the same index in the copy.
  SceneObject* copy = Instantiate(*original, parent);
  // Components are copied in order, so the third component of the original is matched by the third
  // of the copy.
  for (size_t i = 0; i < original->_components.size(); ++i)
    if (original->_components[i].get() == &component) return copy->_components[i].get();
  return nullptr;
}

// Marks the whole subtree now but queues only its root; the objects stay alive until the flush. A
// null or already marked object is ignored, so destroying a child after its parent queues nothing
// more.
void Runtime::Destroy(SceneObject* object) {
  if (!object || object->_destroyPending) return;
  auto mark = [](auto&& self, SceneObject* o) -> void {
    o->_destroyPending = true;
    for (SceneObject* c : o->_children) self(self, c);
  };
  mark(mark, object);
  _destroyQueue.push_back(object);
}

// Leaves out templates and objects still waiting for birth. An object marked by Destroy is still
// listed until it is flushed.
std::vector<SceneObject*> Runtime::Roots() const {
  std::vector<SceneObject*> roots;
  for (auto& o : _objects)
    if (!o->_parent && !o->_template && o->_born) roots.push_back(o.get());
  return roots;
}

void Runtime::DestroyNow(SceneObject* object) {
  // The subtree is noted in the reused scratch list, above any range an outer call still walks.
  std::vector<SceneObject*>& subtree = _destroyScratch;
  const size_t begin = subtree.size();
  TruncateOnExit<SceneObject*> truncate{subtree, begin};
  auto collect = [&](auto&& self, SceneObject* o) -> void {
    subtree.push_back(o);
    for (SceneObject* c : o->_children) self(self, c);
  };
  collect(collect, object);
  const size_t end = subtree.size();
  // Destroy marked the subtree as it stood then; children attached since are marked here.
  for (size_t k = begin; k < end; ++k) subtree[k]->_destroyPending = true;
  // Separate passes: the whole subtree is disabled before the first HandleDestroy, so that handler
  // can still reach its neighbours, already switched off. Components that were never created get
  // neither call.
  for (size_t k = begin; k < end; ++k)
    for (auto& c : subtree[k]->_components)
      if (c->_created && !c->_destroyed) {
        _routines->StopAll(*c);
        DisableStep(c.get());
      }
  for (size_t k = begin; k < end; ++k)
    for (auto& c : subtree[k]->_components)
      if (c->_created && !c->_destroyed) {
        Call(*this, c.get(), "HandleDestroy", [&] { c->HandleDestroy(); });
      }
  for (size_t k = begin; k < end; ++k) {
    SceneObject* o = subtree[k];
    for (auto& c : o->_components) {
      // Set on uncreated components too, because the list purges go by this flag. Routines are
      // stopped again since a disable or destroy handler may have started one.
      c->_destroyed = true;
      _routines->StopAll(*c);
    }
    for (RuntimeSystem* s : _systems) s->ObjectDestroyed(*o);
  }
  // Only the subtree's root is detached. The links below it stay, as ParkDestroyed follows them to
  // find the root of a copy and walk it in preorder.
  if (object->_parent) std::erase(object->_parent->_children, object);
  object->_parent = nullptr;
  object->DropWorldCache();
  for (size_t k = begin; k < end; ++k) {
    SceneObject* o = subtree[k];
    // The id goes now: from here every liveness check sees the object as gone.
    ObjectTable::Release(o->_id);
    o->_id = {};
  }
}

void Runtime::FlushDestroyed() {
  if (_destroyQueue.empty()) return;
  // HandleDestroy handlers may destroy more objects: keep going until the queue is empty.
  while (!_destroyQueue.empty()) {
    // The queue and the batch trade buffers, so neither is given up; a flush nested in a
    // handler takes a batch of its own.
    std::vector<SceneObject*> nested;
    std::vector<SceneObject*>& batch = _flushing ? nested : _destroyBatch;
    batch.clear();
    // The queue takes over the emptied batch's buffer, and whatever handlers destroy from here on
    // lands there for the next round of the loop.
    batch.swap(_destroyQueue);
    struct InUse {
      bool& flag;
      bool was;
      // Puts back the former value instead of false, so a nested flush leaves the outer one's
      // batch marked as in use.
      ~InUse() { flag = was; }
    } inUse{_flushing, _flushing};
    _flushing = true;
    for (size_t k = 0; k < batch.size(); ++k)
      if (!batch[k]->_id.IsNone()) DestroyNow(batch[k]);
  }
  // The purges read _destroyed through the component pointers, so they must come before
  // ParkDestroyed, which destroys the components.
  DropDestroyedComponents();
  std::erase_if(_startQueue, [](Component* c) { return c->_destroyed; });
  std::erase_if(_pendingBirth, [](SceneObject* o) { return o->_id.IsNone(); });
  ParkDestroyed();
}

// Counts up from 0 for the whole process. Each call uses up a number, so a caller has to keep the
// one it got.
size_t Runtime::NextTypeSlot() {
  static size_t next = 0;
  return next++;
}

void Runtime::DropDestroyedComponents() {
  // _keptBefore[i]: the components kept among the first i, which is where an index's scanned
  // prefix ends once the destroyed are gone.
  _keptBefore.resize(_components.size() + 1);
  size_t kept = 0;
  for (size_t i = 0; i < _components.size(); ++i) {
    _keptBefore[i] = kept;
    if (!_components[i]->_destroyed) ++kept;
  }
  _keptBefore[_components.size()] = kept;
  if (kept == _components.size()) return;
  for (TypeIndex& index : _byType) {
    index.scanned = _keptBefore[index.scanned];
    std::erase_if(index.matches, [](const TypeMatch& m) { return m.component->_destroyed; });
  }
  std::erase_if(_components, [](Component* c) { return c->_destroyed; });
  std::erase_if(_updaters, [](Component* c) { return c->_destroyed; });
  std::erase_if(_physicsSteppers, [](Component* c) { return c->_destroyed; });
}

// --- Scenes ----------------------------------------------------------------------------------

void Runtime::SetScenes(int count, std::function<void(int)> builder) {
  SetStagedScenes(count, [builder = std::move(builder)](int index) -> std::function<void()> {
    // The returned function refers to the builder held inside the stager, so the stager must stay
    // in place until that function has run.
    return [&builder, index] {
      if (builder) builder(index);
    };
  });
}

void Runtime::SetStagedScenes(int count, SceneStager stage) {
  _sceneCount = count;
  _sceneStager = std::move(stage);
}

// Only notes the index; Frame loads it after its flush. A second request before then replaces the
// first.
void Runtime::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= _sceneCount)
    throw std::out_of_range("no scene with build index " + std::to_string(buildIndex) + " (the build has " +
                            std::to_string(_sceneCount) + ")");
  _pendingScene = buildIndex;
}

void Runtime::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= _sceneCount)
    throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
  DoLoadScene(buildIndex, true);
}

// Staging runs before anything is destroyed, so if it throws, the current scene is untouched.
// passFailures covers staging only: an exception from the commit step reaches the caller either
// way.
void Runtime::DoLoadScene(int buildIndex, bool passFailures) {
  std::function<void()> commit;
  try {
    if (_sceneStager) commit = _sceneStager(buildIndex);
  } catch (...) {
    if (passFailures) throw;
    _sceneLoadFailure = std::current_exception();
    ReportFailure("loading scene " + std::to_string(buildIndex) + " (the current scene stays)", std::current_exception());
    return;
  }
  for (auto& o : _objects)
    if (!o->_parent && !o->_surviveLoads && !o->_template) Destroy(o.get());
  // The old scene's destroy handlers run and its ids are released before the new scene is built.
  FlushDestroyed();
  _activeScene = buildIndex;
  for (RuntimeSystem* s : _systems) s->SceneBuilding(buildIndex);
  {
    // Closes before SceneLoaded is sent, so with no outer scope open the systems hear of the scene
    // after its objects are born.
    BuildScope scope(*this);
    if (commit) commit();
  }
  for (RuntimeSystem* s : _systems) s->SceneLoaded(buildIndex);
}

// --- Frame loop ------------------------------------------------------------------------------

void Runtime::AddSystem(RuntimeSystem* system) { _systems.push_back(system); }
void Runtime::RemoveSystem(RuntimeSystem* system) { std::erase(_systems, system); }

RuntimeSystem* Runtime::AdoptSystem(std::unique_ptr<RuntimeSystem> system) {
  RuntimeSystem* raw = system.get();
  _ownedSystems.push_back(std::move(system));
  AddSystem(raw);
  return raw;
}

// Turns frame time into fixed steps and carries the rest over: 2.5 steps' worth of time runs two
// and leaves half a step for the next frame. The small tolerance lets a sum that rounding left
// just short still count as a step.
void Runtime::PhysicsSteps() {
  _physicsAccumulator += _deltaTime;
  int steps = 0;
  while (_physicsAccumulator >= kFixedDeltaTime - 1e-6f && _timeScale > 0) {
    if (steps == kMaxStepsPerFrame) {
      // At the step limit the remaining time is dropped, so one slow frame does not burden the
      // following ones.
      _physicsAccumulator = 0;
      break;
    }
    _physicsAccumulator -= kFixedDeltaTime;
    ++steps;
    ++_physicsSteps;
    _inPhysicsStep = true;
    // Fixed before the walk, so a component that joins during this step gets its first call in a
    // later one.
    const size_t count = _physicsSteppers.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = _physicsSteppers[i];
      if (c->_noPhysicsStepHook) continue;
      if (c->_started && !c->_destroyed && c->IsActiveAndEnabled()) {
        Call(*this, c, "HandlePhysicsStep", [&] { c->HandlePhysicsStep(); });
        _physicsSteppersStale = _physicsSteppersStale || c->_noPhysicsStepHook;
      }
    }
    // Entries are erased only after the loop, as erasing during it would shift the indices still
    // to be visited.
    if (_physicsSteppersStale) {
      std::erase_if(_physicsSteppers, [](Component* c) { return c->_noPhysicsStepHook; });
      _physicsSteppersStale = false;
    }
    for (RuntimeSystem* s : _systems) s->Simulate(kFixedDeltaTime);
    // Waiting routines resume after the systems have simulated, so they see the results of this
    // step.
    _routines->ResumePhysicsStep();
    _inPhysicsStep = false;
  }
  // The tolerance can leave the sum slightly below zero after a step.
  if (_physicsAccumulator < 0) _physicsAccumulator = 0;
}

void Runtime::CallStarts() {
  // Index loop: a start may create objects whose starts are then due in this same phase.
  for (size_t i = 0; i < _startQueue.size(); ++i) {
    Component* c = _startQueue[i];
    if (c->_started || c->_destroyed || !c->IsActiveAndEnabled()) continue;
    c->_started = true;
    Call(*this, c, "HandleStart", [&] { c->HandleStart(); });
  }
  // Disabled components leave the queue too; EnableStep queues them again when they are next
  // enabled.
  std::erase_if(_startQueue, [](Component* c) { return c->_started || c->_destroyed || !c->_enableCalled; });
}

void Runtime::CallUpdates() {
  const size_t count = _updaters.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _updaters[i];
    if (c->_noUpdateHook) continue;
    // Needs _started, so a component enabled during this walk gets no update before its
    // HandleStart.
    if (c->_started && !c->_destroyed && c->_enabled && c->_object->ActiveInHierarchy()) {
      Call(*this, c, "HandleUpdate", [&] { c->HandleUpdate(); });
      _updatersStale = _updatersStale || c->_noUpdateHook;
    }
  }
  if (_updatersStale) {
    std::erase_if(_updaters, [](Component* c) { return c->_noUpdateHook; });
    _updatersStale = false;
  }
}

void Runtime::Frame(float unscaledDelta) {
  // A negative, infinite or NaN delta becomes 0: the frame still goes through its phases, but time
  // stands still.
  if (unscaledDelta < 0 || !std::isfinite(unscaledDelta)) unscaledDelta = 0;
  ++_frameCount;
  _unscaledDeltaTime = unscaledDelta;
  // With a delta of 0.02 and a time scale of 0.5, scaled time advances by 0.01 and unscaled time
  // by 0.02.
  _deltaTime = unscaledDelta * _timeScale;
  _time += _deltaTime;
  _unscaledTime += unscaledDelta;

  // A scene loaded at the end of the last frame starts before any input reaches it.
  CallStarts();
  for (RuntimeSystem* s : _systems) s->PollInput();
  PhysicsSteps();
  // Starts what input or the physics steps have just enabled, so it can take part in this frame's
  // updates.
  CallStarts();
  CallUpdates();
  _routines->ResumeFrame();
  for (RuntimeSystem* s : _systems) s->AdvanceTweens(_deltaTime);
  FlushDestroyed();
  if (_pendingScene >= 0) {
    int scene = _pendingScene;
    // Cleared before the load, so a LoadScene call made while loading is kept for the next frame.
    _pendingScene = -1;
    DoLoadScene(scene, false);
  }
  for (RuntimeSystem* s : _systems) s->Render();
}

void Runtime::RunFrames(int frames, float delta) {
  for (int i = 0; i < frames && !_quitRequested; ++i) Frame(delta);
}

void Runtime::RunSeconds(float seconds, float delta) {
  if (delta <= 0) return;
  // Rounds up to whole frames: 1.1 seconds at 0.5 gives 3. The small subtraction keeps rounding
  // noise from adding one: a quotient of 3.00005 gives 3, not 4.
  int frames = static_cast<int>(std::ceil(seconds / delta - 1e-4f));
  RunFrames(frames, delta);
}

size_t Runtime::RoutineCount() const { return _routines->Count(); }
