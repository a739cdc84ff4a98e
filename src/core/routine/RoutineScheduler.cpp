/*
 * Runs routines one step at a time and recycles the entries that track them. Start runs the first
 * step at once; ResumeFrame and ResumePhysicsStep run later steps whose wait is due, all through
 * Step. Kill destroys a routine's frame but leaves its entry in _active marked dead. Compact moves
 * dead entries to _free only once _depth is back to 0, so the loops over _active keep their
 * positions while steps start or stop routines.
 */
#include "core/routine/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "core/scene/Runtime.h"

RoutineScheduler::~RoutineScheduler() {
  for (Entry* e : _active)
    if (!e->dead && e->handle) e->handle.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::Acquire() {
  if (_free.empty()) {
    _store.push_back(std::make_unique<Entry>());
    return _store.back().get();
  }
  // A freed entry keeps its old values until it is reused here: Start still reads the id of a
  // routine that ended in its first step and was already compacted.
  Entry* e = _free.back();
  _free.pop_back();
  *e = Entry{};
  return e;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  Entry* e = Acquire();
  e->handle = handle;
  e->owner = &owner;
  e->id = _nextId++;
  _active.push_back(e);
  Step(*e, true);
  return {e->id};
}

void RoutineScheduler::Step(Entry& e, bool first) {
  e.running = true;
  ++_depth;
  e.handle.resume();
  --_depth;
  // Cleared before the Kill below, which would otherwise only request a stop and keep the frame.
  e.running = false;
  auto& promise = e.handle.promise();
  // Copied out first, since Kill destroys the coroutine frame and the promise inside it.
  std::exception_ptr failure = promise.failure;
  if (failure || e.stopRequested || e.handle.done()) {
    Kill(e);
    if (_depth == 0) Compact();
    if (failure) {
      if (first) std::rethrow_exception(failure);
      _runtime.ReportFailure(std::string(e.owner->TypeName()) + " routine", failure);
    }
    return;
  }
  // Noted after the step, so a routine stepped in frame 10 resumes in frame 11 at the earliest,
  // even when its Seconds wait is already over.
  e.stepFrame = _runtime.FrameCount();
  e.stepPhysics = _runtime.PhysicsStepCount();
  if (promise.wait == Routine::Wait::Seconds) e.resumeAt = _runtime.TimeSinceStart() + promise.seconds;
}

void RoutineScheduler::Kill(Entry& e) {
  if (e.dead) return;
  if (e.running) {
    // Stopped from inside its own step (or one it started): the frame goes when the step returns.
    e.stopRequested = true;
    return;
  }
  e.dead = true;
  if (e.handle) e.handle.destroy();
  e.handle = {};
  _needsCompact = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (handle.IsNone()) return;
  for (Entry* e : _active)
    if (e->id == handle.id) Kill(*e);
  if (_depth == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (Entry* e : _active)
    if (e->owner == &owner) Kill(*e);
  if (_depth == 0) Compact();
}

void RoutineScheduler::ResumeFrame() {
  const uint64_t frame = _runtime.FrameCount();
  const float now = _runtime.TimeSinceStart();
  // By index and up to the count at the start: steps may start routines (they wait their turn).
  const size_t count = _active.size();
  ++_depth;
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *_active[i];
    if (e.dead || e.running || e.stepFrame >= frame) continue;
    auto wait = e.handle.promise().wait;
    bool due = wait == Routine::Wait::Frame || (wait == Routine::Wait::Seconds && now >= e.resumeAt);
    if (due) Step(e, false);
  }
  --_depth;
  Compact();
}

void RoutineScheduler::ResumePhysicsStep() {
  const uint64_t step = _runtime.PhysicsStepCount();
  const size_t count = _active.size();
  ++_depth;
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *_active[i];
    if (e.dead || e.running || e.stepPhysics >= step) continue;
    if (e.handle.promise().wait == Routine::Wait::PhysicsStep) Step(e, false);
  }
  --_depth;
  Compact();
}

void RoutineScheduler::Compact() {
  if (!_needsCompact || _depth > 0) return;
  for (Entry* e : _active)
    if (e->dead) _free.push_back(e);
  std::erase_if(_active, [](const Entry* e) { return e->dead; });
  _needsCompact = false;
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(_active.begin(), _active.end(), [](const Entry* e) { return !e->dead; }));
}
