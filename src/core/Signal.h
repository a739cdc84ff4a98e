#pragma once
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/scene/ObjectId.h"

class Component;
class SceneObject;
ObjectId HolderIdOf(const Component* component);
ObjectId HolderIdOf(const SceneObject* object);

namespace signal_detail {
// What a connection knows of its signal: gone with it, so a connection outliving the signal is inert.
struct Life {
  void* signal;
  void (*removeSlot)(void* signal, uint64_t slotId);
};
}  // namespace signal_detail

// A handle on one subscription, returned by Subscribe. Dropping it changes nothing (so callers
// that unsubscribe by hand may ignore it); Disconnect() unsubscribes, at that moment and with the
// same effect on a raise in progress as Unsubscribe. Safe once the signal is gone.
class Connection {
 public:
  Connection() = default;
  void Disconnect() {
    if (auto life = _life.lock()) life->removeSlot(life->signal, _slot);
    _life.reset();
  }
  // Not yet disconnected through this handle, and its signal still exists.
  bool Connected() const { return !_life.expired(); }

 private:
  template <class...>
  friend class Signal;
  Connection(std::weak_ptr<const signal_detail::Life> life, uint64_t slot) : _life(std::move(life)), _slot(slot) {}
  std::weak_ptr<const signal_detail::Life> _life;
  uint64_t _slot = 0;
};

// A connection that unsubscribes when it is destroyed or given another: the member a component
// holds, so its subscriptions end with it.
//   ScopedConnection _onTap;
//   void HandleCreate() override { _onTap = InputListener::OnTap.Subscribe(this, &Gun::Fire); }
// A component's subscribers are skipped from the moment its object is destroyed, so ending with the
// component is the same as unsubscribing in HandleDestroy. Where the moment matters (a subscriber
// that leaves while a raise runs, one that listens only while enabled), call Disconnect() there.
// A copy (a component copied from a template) holds nothing, as a copied signal keeps no run-time
// subscribers.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : _c(std::move(c)) {}
  ScopedConnection(ScopedConnection&& other) noexcept : _c(std::exchange(other._c, {})) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      _c.Disconnect();
      _c = std::exchange(other._c, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) {}
  ScopedConnection& operator=(const ScopedConnection& other) {
    if (this != &other) _c.Disconnect();
    return *this;
  }
  ~ScopedConnection() { _c.Disconnect(); }
  void Disconnect() { _c.Disconnect(); }
  bool Connected() const { return _c.Connected(); }

 private:
  Connection _c;
};

// A multicast event with no argument or one (Signal<>, Signal<Vec3>, Signal<Enemy*>).
//
// Raise() calls the subscribers synchronously in subscription order. It works on a snapshot:
// a subscriber added during a raise is first called by the next raise, and one removed during a
// raise is still called by the raise in progress (if it was subscribed when that raise began) but
// by no later one. Subscribers whose owning scene object is gone are skipped. Subscribers are
// (object, operation) pairs; subscribing and unsubscribing use the same pair. A failure thrown by a
// subscriber leaves the raise and reaches the engine's entry point. Raising allocates nothing.
// Subscribe returns a Connection; held in a ScopedConnection it unsubscribes by itself.
//
// Copying a signal copies only its scene-bound subscribers (those added with Bind), so a copy made
// from a template does not inherit run-time subscriptions.
template <class... Args>
class Signal {
  static_assert(sizeof...(Args) <= 1, "a signal carries no argument or one");

 public:
  Signal() = default;
  Signal(const Signal& other) { CopyBound(other); }
  Signal& operator=(const Signal& other) {
    if (this != &other) {
      _slots.clear();
      if (_parked) _parked->clear();
      CopyBound(other);
    }
    return *this;
  }

  template <class T>
  Connection Subscribe(T* object, void (T::*operation)(Args...)) {
    Slot slot;
    slot.target = object;
    slot.holder = HolderOf(object);
    slot.hasHolder = !slot.holder.IsNone();
    static_assert(sizeof(operation) <= sizeof(slot.key), "member pointer too large");
    std::memcpy(slot.key, &operation, sizeof(operation));
    slot.invoke = [](const Slot& s, Args... args) {
      void (T::*op)(Args...);
      std::memcpy(&op, s.key, sizeof(op));
      (static_cast<T*>(s.target)->*op)(args...);
    };
    return Add(std::move(slot));
  }

  template <class T>
  void Unsubscribe(T* object, void (T::*operation)(Args...)) {
    char key[sizeof(Slot::key)] = {};
    std::memcpy(key, &operation, sizeof(operation));
    Remove(object, key);
  }

  // A subscriber given as a callable, identified by (holder, key) for unsubscribing. The holder
  // object's liveness decides whether it is called; a none holder is always called. Scene-bound
  // subscribers (bound = true) survive copying.
  Connection SubscribeCallback(ObjectId holder, const void* key, std::function<void(Args...)> callback,
                               bool bound = false) {
    Slot slot;
    slot.target = const_cast<void*>(key);
    slot.holder = holder;
    slot.hasHolder = !holder.IsNone();
    slot.bound = bound;
    slot.callback = std::move(callback);
    slot.invoke = [](const Slot& s, Args... args) { s.callback(args...); };
    return Add(std::move(slot));
  }
  void UnsubscribeCallback(const void* key) {
    char none[sizeof(Slot::key)] = {};
    Remove(const_cast<void*>(key), none);
  }

  void Raise(Args... args) {
    const uint64_t epoch = ++_raiseCount;
    // The snapshot is a prefix of each list: subscriptions only ever append.
    const size_t count = _slots.size();
    const size_t parkedCount = _parked ? _parked->size() : 0;
    ++_depth;
    struct DepthGuard {
      Signal* s;
      ~DepthGuard() {
        if (--s->_depth == 0) s->Settle();
      }
    } guard{this};
    for (size_t i = 0; i < count; ++i) Call(_slots[i], epoch, args...);
    for (size_t i = 0; i < parkedCount; ++i) Call((*_parked)[i], epoch, args...);
  }

  // Live subscribers, as the next raise would see them (holders not checked).
  size_t SubscriberCount() const {
    size_t n = 0;
    for (const Slot& s : _slots)
      if (s.removedAt == kNever) ++n;
    if (_parked)
      for (const Slot& s : *_parked)
        if (s.removedAt == kNever) ++n;
    return n;
  }
  void Clear() {
    for (Slot& s : _slots) s.removedAt = _raiseCount;
    if (_parked)
      for (Slot& s : *_parked) s.removedAt = _raiseCount;
    _dirty = true;
    if (_depth == 0) Settle();
  }

 private:
  static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

  struct Slot {
    void* target = nullptr;
    alignas(void*) char key[16] = {};
    void (*invoke)(const Slot&, Args...) = nullptr;
    std::function<void(Args...)> callback;
    ObjectId holder;  // the object whose liveness the subscriber follows
    bool hasHolder = false;
    bool bound = false;
    uint64_t removedAt = kNever;
    uint64_t id = 0;  // for Connection
  };

  void Call(Slot& slot, uint64_t epoch, Args... args) {
    if (slot.removedAt < epoch) return;
    if (slot.hasHolder && !ObjectTable::IsAlive(slot.holder)) {
      // Its object is gone for good: drop the slot once no raise is running.
      slot.removedAt = _raiseCount;
      _dirty = true;
      return;
    }
    slot.invoke(slot, args...);
  }

  template <class T>
  static ObjectId HolderOf(T* object) {
    if constexpr (std::is_base_of_v<Component, T>) {
      return HolderIdOf(static_cast<const Component*>(object));
    } else if constexpr (std::is_base_of_v<SceneObject, T>) {
      return HolderIdOf(static_cast<const SceneObject*>(object));
    } else {
      return ObjectId{};
    }
  }

  Connection Add(Slot slot) {
    slot.id = ++_lastSlotId;
    Connection connection(LifeToken(), slot.id);
    if (_depth == 0) {
      _slots.push_back(std::move(slot));
      return connection;
    }
    // Inside a raise the main list must not grow (it would move the slot being called); park the
    // new slot where a nested raise still finds it. The deque never moves what it holds.
    if (!_parked) _parked = std::make_unique<std::deque<Slot>>();
    _parked->push_back(std::move(slot));
    return connection;
  }

  std::weak_ptr<const signal_detail::Life> LifeToken() {
    if (!_life) _life = std::make_shared<const signal_detail::Life>(signal_detail::Life{this, &RemoveSlot});
    return _life;
  }

  static void RemoveSlot(void* self, uint64_t id) {
    Signal& s = *static_cast<Signal*>(self);
    auto removeIt = [&](auto& slots) {
      for (Slot& slot : slots)
        if (slot.id == id) {
          if (slot.removedAt == kNever) slot.removedAt = s._raiseCount, s._dirty = true;
          return true;
        }
      return false;
    };
    if (!removeIt(s._slots) && s._parked) removeIt(*s._parked);
    if (s._depth == 0 && s._dirty) s.Settle();
  }

  void Remove(void* target, const char* key) {
    // The first live match goes, as a multicast delegate removes one instance. A slot whose holder
    // is gone never matches: a new subscriber may sit at the gone one's address.
    auto removeFirst = [&](auto& slots) {
      for (Slot& s : slots) {
        if (s.removedAt == kNever && s.target == target && std::memcmp(s.key, key, sizeof(s.key)) == 0 &&
            (!s.hasHolder || ObjectTable::IsAlive(s.holder))) {
          s.removedAt = _raiseCount;
          _dirty = true;
          return true;
        }
      }
      return false;
    };
    if (!removeFirst(_slots) && _parked) removeFirst(*_parked);
    if (_depth == 0 && _dirty) Settle();
  }

  // Once no raise runs: parked slots join the main list (they were subscribed after all of it),
  // then removed slots go.
  void Settle() {
    if (_parked && !_parked->empty()) {
      for (Slot& s : *_parked) _slots.push_back(std::move(s));
      _parked->clear();
    }
    if (_dirty) Compact();
  }

  void Compact() {
    _dirty = false;
    size_t w = 0;
    for (size_t r = 0; r < _slots.size(); ++r) {
      if (_slots[r].removedAt != kNever) continue;
      if (w != r) _slots[w] = std::move(_slots[r]);
      ++w;
    }
    _slots.erase(_slots.begin() + static_cast<std::ptrdiff_t>(w), _slots.end());
  }

  void CopyBound(const Signal& other) {
    auto copy = [&](const auto& slots) {
      for (const Slot& s : slots) {
        if (!s.bound || s.removedAt != kNever) continue;
        // Copied in place: references captured by the callback are noted at their final address.
        _slots.push_back(s);
        _slots.back().removedAt = kNever;
        _slots.back().id = ++_lastSlotId;
      }
    };
    copy(other._slots);
    if (other._parked) copy(*other._parked);
  }

  // Grows only while no raise runs, so a raise may hold references into it.
  std::vector<Slot> _slots;
  // Subscriptions made during a raise; created on first need and kept, so a steady game does not
  // allocate for them.
  std::unique_ptr<std::deque<Slot>> _parked;
  uint64_t _raiseCount = 0;
  uint64_t _lastSlotId = 0;
  // Made at the first subscription; connections hold it weakly. A copy gets its own.
  std::shared_ptr<const signal_detail::Life> _life;
  int _depth = 0;
  bool _dirty = false;
};
