#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/scene/Routine.h"

class Component;
class Runtime;

// Keeps the routines that are waiting and resumes them in their phases of the frame. Each
// resumption is one step: from one wait to the next or to the end of the body. A failure thrown
// inside a later step ends that routine and is logged through the runtime; one thrown inside the
// first step reaches the caller of Start.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(Runtime& runtime) : _runtime(runtime) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  // Steps routines whose frame or scaled-time wait is due.
  void ResumeFrame();
  // Steps routines waiting for a physics step.
  void ResumePhysicsStep();
  size_t Count() const;

 private:
  struct Entry {
    Routine::Handle handle;
    Component* owner = nullptr;
    uint64_t id = 0;
    float resumeAt = 0;      // scaled time, for Seconds waits
    uint64_t stepFrame = 0;  // frame of the last step: frame waits resume in a later frame
    uint64_t stepPhysics = 0;
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
  };
  Entry* Acquire();
  // Runs one step; a step that fails, finishes or was stopped inside ends the routine.
  void Step(Entry& entry, bool first);
  void Kill(Entry& entry);
  void Compact();

  Runtime& _runtime;
  std::vector<std::unique_ptr<Entry>> _store;  // entries are reused, never moved
  std::vector<Entry*> _free;
  std::vector<Entry*> _active;
  uint64_t _nextId = 1;
  int _depth = 0;
  bool _needsCompact = false;
};
