#pragma once
#include <array>
#include <atomic>
#include <cstddef>

// A fixed ring from one producer thread (the game) to one consumer (the mixer): no lock, no
// allocation. A full ring refuses the item; the producer decides what to drop.
template <class T, size_t N>
class CommandQueue {
  static_assert((N & (N - 1)) == 0, "N is a power of two");

 public:
  bool Push(const T& item) {
    const size_t head = _head.load(std::memory_order_relaxed);
    if (head - _tail.load(std::memory_order_acquire) == N) return false;
    _items[head & (N - 1)] = item;
    _head.store(head + 1, std::memory_order_release);
    return true;
  }
  bool Pop(T& out) {
    const size_t tail = _tail.load(std::memory_order_relaxed);
    if (tail == _head.load(std::memory_order_acquire)) return false;
    out = _items[tail & (N - 1)];
    _tail.store(tail + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, N> _items{};
  std::atomic<size_t> _head{0};
  std::atomic<size_t> _tail{0};
};
