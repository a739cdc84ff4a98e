/*
 * Removes subscribers from a signal, once during a raise and once between raises, and checks the
 * order and number of those left, then that a cleared signal can be used again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Signal.h"

namespace {
struct Counter {
  std::vector<int>* calls;
  int id;
  void Hit() { calls->push_back(id); }
};

// Removals are compacted away only when some happened; the slots left must keep their order.
TEST(SignalCompaction, RemovalsDuringAndBetweenRaisesKeepTheOthersInOrder) {
  std::vector<int> calls;
  Counter a{&calls, 1}, b{&calls, 2}, c{&calls, 3};
  Signal<> s;
  s.Subscribe(&a, &Counter::Hit);
  s.Subscribe(&b, &Counter::Hit);
  s.Subscribe(&c, &Counter::Hit);
  // Subscribed last, so a has already been called when it is removed. The address of `calls`
  // serves only as the key for unsubscribing.
  s.SubscribeCallback({}, &calls, [&] { s.Unsubscribe(&a, &Counter::Hit); });
  s.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  // Left are b, c and the callback itself.
  EXPECT_EQ(s.SubscriberCount(), 3u);
  calls.clear();
  s.UnsubscribeCallback(&calls);
  s.Raise();
  s.Raise();
  EXPECT_EQ(calls, (std::vector<int>{2, 3, 2, 3}));
  s.Clear();
  s.Subscribe(&a, &Counter::Hit);
  calls.clear();
  s.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_EQ(s.SubscriberCount(), 1u);
}
}  // namespace
