#pragma once
#include "core/scene/Coroutine.h"
#include <cstddef>
#include <cstdint>
#include <exception>

// A resumable step routine: a C++20 coroutine returning Routine, started on an owner component
// with Component::StartRoutine. Its first step runs inside the starting call, up to its first wait:
//
//   Routine Blink() {
//     while (true) { co_await WaitSeconds{0.5f}; Toggle(); }
//   }
//
// Waits are scaled game time (a time scale of 0 holds them), the next frame, or the next physics
// step. A routine ends when its body returns, when its owner stops it, when the owner's object is
// switched off, and when the owner is destroyed; an ended routine never resumes. Frames come from
// a pool, so a steady game starts routines without heap allocation.
class Routine {
 public:
  enum class Wait : uint8_t { None, Seconds, Frame, PhysicsStep };

  struct promise_type {
    Wait wait = Wait::None;
    float seconds = 0.0f;
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(co_support::coroutine_handle<promise_type>::from_promise(*this)); }
    co_support::suspend_always initial_suspend() noexcept { return {}; }
    co_support::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
  };
  using Handle = co_support::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }
  // Hands the coroutine to the scheduler.
  Handle Release() {
    Handle h = _handle;
    _handle = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : _handle(h) {}
  Handle _handle;
};

// co_await WaitSeconds{s}: resumes once s seconds of scaled time have passed (at the earliest the
// next frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::Wait::Seconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes in the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::Wait::Frame; }
  void await_resume() const noexcept {}
};

// co_await NextPhysicsStep{}: resumes after the next physics step's simulation.
struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::Wait::PhysicsStep; }
  void await_resume() const noexcept {}
};

// Names a started routine for stopping it; a stale handle stops nothing.
struct RoutineHandle {
  uint64_t id = 0;
  bool IsNone() const { return id == 0; }
  bool operator==(const RoutineHandle&) const = default;
};
