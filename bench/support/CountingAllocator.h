#pragma once
// Replaces the global operator new and delete to count heap allocations while `g_counting` is on.
// Include it from exactly one source file of a benchmark program (each bench/*.cpp is one).
#include <cstddef>
#include <cstdlib>
#include <new>

// The replaced new and delete below are a matched malloc/free pair; GCC cannot see that once inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline bool g_counting = false;
inline size_t g_allocations = 0;

void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
