/*
 * Hands out and retires ids, reusing the most recently released slot first.
 */
#include "core/scene/ObjectId.h"

std::vector<uint32_t>& ObjectTable::FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

ObjectId ObjectTable::Register(SceneObject* object) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].object = object;
  return {index, slots[index].generation};
}

void ObjectTable::Release(ObjectId id) {
  auto& slots = Slots();
  // A repeated release fails the generation test, so a slot joins the free list once per use.
  if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
  slots[id.index].object = nullptr;
  // Releasing {3, 1} leaves generation 2, so {3, 2} comes next.
  ++slots[id.index].generation;
  FreeSlots().push_back(id.index);
}
