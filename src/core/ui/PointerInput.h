#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "core/math/Vec3.h"
#include "core/scene/ObjectId.h"
#include "core/scene/RuntimeSystem.h"
#include "core/ui/PointerEvents.h"

class Component;
class Runtime;
class SceneObject;

enum class PointerAction { Down, Move, Up };

// A raw pointer event as the window, a test or a replay injects it.
struct PointerSample {
  float Time = 0;  // the runtime's unscaled seconds when it was delivered
  int PointerId = 0;
  PointerAction Action = PointerAction::Down;
  Vec3 Position;
};

// The one way pointer input enters the game. Injected events queue up and are delivered in
// order at the runtime's next input phase (the first step of a frame) to the UI (see
// PointerEvents.h). Every pointer is tracked on its own: each has its press target, press
// position and drag state. A Move of a pointer that is not down, a second Down of a pressed
// pointer and an Up of a released one are ignored.
class PointerInput : public RuntimeSystem {
 public:
  // Adds itself to the runtime's systems; removes itself when destroyed.
  explicit PointerInput(Runtime& runtime);
  ~PointerInput() override;
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  // The input of the current runtime, or none.
  static PointerInput* Current();

  // Pixels a pressed pointer must move from its press position before drag events begin.
  float DragThreshold = 10.0f;
  // Called for each event as it is delivered (recording).
  std::function<void(const PointerSample&)> OnDelivered;

  void Inject(PointerAction action, int pointerId, Vec3 position);
  void Down(int pointerId, Vec3 position) { Inject(PointerAction::Down, pointerId, position); }
  void Move(int pointerId, Vec3 position) { Inject(PointerAction::Move, pointerId, position); }
  void Up(int pointerId, Vec3 position) { Inject(PointerAction::Up, pointerId, position); }
  // Drops every queued event and forgets every pressed pointer (no events sent).
  void Reset();
  bool IsPressed(int pointerId) const { return FindPointer(pointerId) != _pointers.end(); }
  size_t Queued() const { return _queue.size() - _queueHead; }

  void PollInput() override;

 private:
  struct Target {
    ObjectId object;
    Component* component = nullptr;
  };
  struct Pointer {
    Vec3 press, last;
    ObjectId hit;  // the raycast target it went down on
    Target down, up, click, drag;
    bool dragging = false;
  };
  using PointerList = std::vector<std::pair<int, Pointer>>;
  void Deliver(const PointerSample& sample);
  PointerList::const_iterator FindPointer(int pointerId) const;

  Runtime& _runtime;
  // Flat lists that keep their storage, so steady input allocates nothing: the queue is read from
  // _queueHead on, and a handful of pointers are found by a linear search.
  std::vector<PointerSample> _queue;
  size_t _queueHead = 0;
  PointerList _pointers;
};
