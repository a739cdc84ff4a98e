#pragma once
#include <cstdint>
#include <vector>

class SceneObject;

// A scene object's identity: a slot and a generation, so a stale id never reaches a
// reused slot. Index 0 is never handed out, so a default id is "none".
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool IsNone() const { return index == 0; }
};

// Process-wide table from ids to live scene objects. Main thread only.
class ObjectTable {
 public:
  static ObjectId Register(SceneObject* object);
  static void Release(ObjectId id);
  static SceneObject* Resolve(ObjectId id) {
    auto& s = Slots();
    if (id.index == 0 || id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }

 private:
  struct Slot {
    SceneObject* object = nullptr;
    uint32_t generation = 1;
  };
  // Inline so liveness checks (every signal raise, every tween step) need no call.
  static std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
  }
  static std::vector<uint32_t>& FreeSlots();
};
