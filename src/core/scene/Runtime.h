#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene/Component.h"
#include "core/scene/Routine.h"
#include "core/scene/RuntimeSystem.h"
#include "core/scene/SceneObject.h"

class RoutineScheduler;
class TweenSystem;

// The scene runtime and frame loop. One instance is current at a time (the program's, or a
// test's); game code reaches it through Runtime::Current() or the Time and Scenes helpers.
//
// A frame, Frame(dt), runs: starts due (a scene loaded at the end of the last frame starts before
// any input reaches it) -> pointer events -> physics steps (fixed 0.02 s of scaled time each:
// HandlePhysicsStep, the simulation with its trigger reports, routines waiting for a physics step) ->
// starts due -> HandleUpdate -> routines due -> tweens -> deferred destruction and scene load ->
// render. With time scale 0 no physics step runs and no scaled wait advances.
class Runtime {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // Physics steps one frame may run at most, so a long stall does not snowball.
  static constexpr int kMaxStepsPerFrame = 8;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static Runtime* TryCurrent();

  // --- Objects ---------------------------------------------------------------------------------
  // A new object, active, at the parent's origin (or the world's). Outside a build scope it comes
  // alive at once; inside one, when the outermost scope ends.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // An object of a template: it never comes alive and survives scene loads; copies of it do the
  // work. Children created under it are template objects too.
  SceneObject* CreateTemplateObject(std::string name, SceneObject* parent = nullptr);
  // A copy of an object and its hierarchy, placed as the original's local placement under the
  // parent (or in the world). References inside the original point at the copy's own objects.
  // Under a template object the copy becomes part of that template (dormant).
  // A destroyed whole copy of the same template, if it still has the template's shape, lends its
  // storage: the new copy is made in it exactly as a fresh one (new ids, copied components, the
  // whole lifecycle), so a steady game that makes and destroys copies reuses memory.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  // Copies of several root objects made together, so references between them point at the
  // copies too (a scene staged as templates and then brought to life). Free roots, in order.
  std::vector<SceneObject*> InstantiateGroup(const std::vector<SceneObject*>& originals);
  template <class T>
  T* Instantiate(const T& componentOfOriginal, SceneObject* parent = nullptr) {
    return static_cast<T*>(InstantiateFor(componentOfOriginal, parent));
  }
  // Deferred to the end of the frame; children go with it.
  void Destroy(SceneObject* object);
  // Every active, enabled component of type T, in creation order.
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    FindAll(out);
    return out;
  }
  // The same into a list the caller keeps, so a search made every frame allocates nothing.
  template <class T>
  void FindAll(std::vector<T*>& out) const {
    out.clear();
    for (const TypeMatch& m : Matches<T>())
      if (m.component->IsActiveAndEnabled()) out.push_back(static_cast<T*>(m.cast));
  }
  template <class T>
  T* FindFirst() const {
    for (const TypeMatch& m : Matches<T>())
      if (m.component->IsActiveAndEnabled()) return static_cast<T*>(m.cast);
    return nullptr;
  }
  // Root objects of the loaded scene and of the survivors, in creation order.
  std::vector<SceneObject*> Roots() const;
  size_t ObjectCount() const { return _objects.size(); }

  // Objects created while a scope is open come alive together when the outermost scope closes:
  // every component's HandleCreate, then every HandleEnable. Scene builds and template copies use one.
  class BuildScope {
   public:
    explicit BuildScope(Runtime& runtime);
    ~BuildScope() noexcept(false);
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Runtime& _runtime;
  };

  // --- Scenes ----------------------------------------------------------------------------------
  // The scenes of the build: builder(index) makes the objects of scene `index` (inside a build
  // scope, so they come alive together when it returns).
  void SetScenes(int count, std::function<void(int buildIndex)> builder);
  // Scenes built in two steps: stage(index) reads and checks scene `index` without touching the
  // loaded scene and returns the step that brings it to life. A stage that fails abandons the load:
  // the loaded scene stays (a mid-frame load logs the failure; LoadSceneNow passes it on).
  using SceneStager = std::function<std::function<void()>(int buildIndex)>;
  void SetStagedScenes(int count, SceneStager stage);
  int SceneCount() const { return _sceneCount; }
  int ActiveSceneIndex() const { return _activeScene; }
  // Loads the scene as the only scene at the end of this frame.
  void LoadScene(int buildIndex);
  // Loads at once; for program start and tests, never from inside a frame.
  void LoadSceneNow(int buildIndex);
  // The failure of the last mid-frame scene load that was abandoned (broken scene data), or none.
  std::exception_ptr SceneLoadFailure() const { return _sceneLoadFailure; }
  // The first broken data found while running: an abandoned scene load, or a DataError that a
  // handler threw (a level's surface that could not be built, say). The runtime carries on; the
  // program stops on it, as broken data found at start stops it.
  std::exception_ptr DataFailure() const { return _sceneLoadFailure ? _sceneLoadFailure : _dataFailure; }

  // --- Time ------------------------------------------------------------------------------------
  float DeltaTime() const { return _inPhysicsStep ? kFixedDeltaTime * (_timeScale > 0 ? 1.0f : 0.0f) : _deltaTime; }
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  float TimeSinceStart() const { return _time; }
  float UnscaledTimeSinceStart() const { return _unscaledTime; }
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  uint64_t FrameCount() const { return _frameCount; }
  uint64_t PhysicsStepCount() const { return _physicsSteps; }

  // --- Frame loop ------------------------------------------------------------------------------
  void Frame(float unscaledDelta);
  void RunFrames(int frames, float delta);
  void RunSeconds(float seconds, float delta);
  void AddSystem(RuntimeSystem* system);
  void RemoveSystem(RuntimeSystem* system);
  // Adds a system that this runtime owns (engine services such as physics and navigation): it is
  // destroyed with the runtime, after every object, so components may still reach it while they go.
  RuntimeSystem* AdoptSystem(std::unique_ptr<RuntimeSystem> system);
  // The first added system of type T, or none.
  template <class T>
  T* FindSystem() const {
    for (RuntimeSystem* s : _systems)
      if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }
  // No renderer draws this runtime's frames (a headless run): components may skip the work whose
  // only use is the picture, and nothing else: what they leave undone must never be read by the
  // game. Set by the headless renderer for its lifetime.
  void SetUndrawn(bool undrawn) { _undrawn = undrawn; }
  bool IsUndrawn() const { return _undrawn; }
  // Asks the program's loop to end after this frame.
  void RequestQuit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }

  // --- Failures --------------------------------------------------------------------------------
  // Runs f; a failure it throws is logged as one line naming `where` and does not escape.
  template <class F>
  void Guard(std::string_view where, F&& f) noexcept {
    try {
      f();
    } catch (...) {
      ReportFailure(where, std::current_exception());
    }
  }
  void ReportFailure(std::string_view where, std::exception_ptr failure) noexcept;
  size_t FailureCount() const { return _failures; }

  RoutineScheduler& Routines() { return *_routines; }
  // Routines started and not yet ended.
  size_t RoutineCount() const;
  // The tweens, advanced in the tween phase (every runtime has them).
  TweenSystem& Tweening() { return *_tweens; }

 private:
  friend class SceneObject;
  friend class Component;

  // The searches keep, per searched type, the born components of that type in creation order
  // (the order of _components), so a search made every frame casts nothing: each index scans
  // only the components born since it last looked, and FlushDestroyed drops the destroyed ones
  // from it as it does from _components.
  struct TypeMatch {
    Component* component;
    void* cast;  // the component as the searched type
  };
  struct TypeIndex {
    std::vector<TypeMatch> matches;
    size_t scanned = 0;  // the prefix of _components looked at
  };
  static size_t NextTypeSlot();
  template <class T>
  static size_t TypeSlot() {
    static const size_t slot = NextTypeSlot();
    return slot;
  }
  template <class T>
  const std::vector<TypeMatch>& Matches() const {
    const size_t slot = TypeSlot<T>();
    if (slot >= _byType.size()) _byType.resize(slot + 1);
    TypeIndex& index = _byType[slot];
    for (; index.scanned < _components.size(); ++index.scanned) {
      Component* c = _components[index.scanned];
      if (auto* t = dynamic_cast<T*>(c)) index.matches.push_back({c, t});
    }
    return index.matches;
  }
  void DropDestroyedComponents();

  struct ParkedCopy;
  Component* InstantiateFor(const Component& component, SceneObject* parent);
  SceneObject* CopyHierarchy(const SceneObject& original, SceneObject* parent, ParkedCopy* reuse = nullptr);
  SceneObject* PlaceNewObject(std::unique_ptr<SceneObject> owned, SceneObject* parent);
  std::unique_ptr<ParkedCopy> TakeParked(const SceneObject& original);
  SceneObject* ReuseParkedObject(ParkedCopy& reuse, const SceneObject& original, SceneObject* parent);
  Component* ReuseParkedStorage(ParkedCopy& reuse, const Component& original);
  void ParkDestroyed();
  void Birth(const std::vector<SceneObject*>& objects, size_t begin, size_t end);
  void ComponentAttached(Component* component);
  // Puts a born component on the walks to the hooks its type has.
  void JoinHookWalks(Component* component);
  void ActivationChanged(SceneObject& root, bool nowActive);
  void EnableStep(Component* c);
  void DisableStep(Component* c);
  void CallStarts();
  void CallUpdates();
  void PhysicsSteps();
  void FlushDestroyed();
  void DestroyNow(SceneObject* object);
  void DoLoadScene(int buildIndex, bool passFailures);

  std::exception_ptr _sceneLoadFailure;
  std::exception_ptr _dataFailure;
  std::vector<std::unique_ptr<SceneObject>> _objects;  // owned, in creation order
  std::vector<Component*> _components;                 // born components, in creation order
  // The components whose update and physics-step hooks are still called, in creation order: all
  // born components but those found to have no such hook, dropped after the frame that found it.
  std::vector<Component*> _updaters, _physicsSteppers;
  bool _updatersStale = false, _physicsSteppersStale = false;
  mutable std::vector<TypeIndex> _byType;              // the searches' indexes, by TypeSlot
  std::vector<size_t> _keptBefore;                     // DropDestroyedComponents' scratch
  std::vector<Component*> _startQueue;
  std::vector<SceneObject*> _destroyQueue;
  std::vector<SceneObject*> _pendingBirth;
  // Objects whose active-in-hierarchy flag an activation change flipped; nested changes (made by
  // the handlers it calls) stack their own range above the caller's.
  std::vector<SceneObject*> _activationScratch;
  std::vector<SceneObject*> _destroyScratch;  // subtrees being destroyed, stacked the same way
  std::vector<SceneObject*> _destroyBatch;    // the destroy queue being flushed
  std::vector<SceneObject*> _birthScratch;    // objects coming alive, nested births stacked above
  std::vector<Component*> _createdScratch;    // components created by a birth, stacked the same way
  // Destroyed whole copies of templates, kept as storage for the next copies of the same
  // template: objects without ids or components, and the raw storage of their components.
  std::vector<std::unique_ptr<ParkedCopy>> _parked;
  std::vector<std::unique_ptr<ParkedCopy>> _spareParked;  // emptied records, kept for their lists
  bool _flushing = false;
  std::vector<RuntimeSystem*> _systems;
  std::vector<std::unique_ptr<RuntimeSystem>> _ownedSystems;
  std::unique_ptr<RoutineScheduler> _routines;
  std::unique_ptr<TweenSystem> _tweens;
  SceneStager _sceneStager;
  int _buildDepth = 0;
  int _sceneCount = 0;
  int _activeScene = -1;
  int _pendingScene = -1;
  float _deltaTime = 0;
  float _unscaledDeltaTime = 0;
  float _time = 0;
  float _unscaledTime = 0;
  float _timeScale = 1;
  float _physicsAccumulator = 0;
  bool _inPhysicsStep = false;
  bool _quitRequested = false;
  bool _undrawn = false;
  uint64_t _frameCount = 0;
  uint64_t _physicsSteps = 0;
  size_t _failures = 0;
  Runtime* _previous = nullptr;
};
