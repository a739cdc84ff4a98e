#include <cstdlib>
#include <new>
#include <vector>

#include "core/scene/Routine.h"

// Coroutine frames come from per-size free lists (64-byte classes up to 4 KiB), so routines that
// start and end every frame reuse frames instead of reaching the heap.
namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;

struct FreeLists {
  std::vector<void*> lists[kClasses];
  ~FreeLists() {
    for (auto& list : lists)
      for (void* p : list) std::free(p);
  }
};

FreeLists& Lists() {
  static FreeLists lists;
  return lists;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c < kClasses) {
    auto& list = Lists().lists[c];
    if (!list.empty()) {
      void* p = list.back();
      list.pop_back();
      return p;
    }
    if (void* p = std::malloc(c * kGranule)) return p;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c < kClasses) {
    Lists().lists[c].push_back(p);
    return;
  }
  std::free(p);
}
