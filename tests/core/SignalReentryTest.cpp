#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Signal.h"

// Subscriptions made while a raise runs: when they are first called, how nested raises see them,
// and that growing the list inside a call never disturbs the call in progress.
namespace {
class SignalReentryTest : public ::testing::Test {
 protected:
  // Appending, not "a" + std::to_string(v): g++ 12 at -O3 flags that form with a bogus -Wrestrict
  // (GCC bug 105651).
  void Log(const char* name, int value) {
    calls.push_back(std::string(name).append(std::to_string(value)));
  }
  Signal<int> signal;
  std::vector<std::string> calls;
  int keys[8] = {};
};
}  // namespace

TEST_F(SignalReentryTest, ANestedRaiseCallsSubscriptionsMadeBeforeItButTheOuterRaiseDoesNot) {
  bool nested = false;
  signal.SubscribeCallback({}, &keys[0], [&](int v) {
    Log("a", v);
    if (v != 1) return;
    signal.SubscribeCallback({}, &keys[1], [&](int w) { Log("b", w); });
    if (!nested) {
      nested = true;
      signal.Raise(2);
    }
  });
  signal.SubscribeCallback({}, &keys[2], [&](int v) { Log("c", v); });
  signal.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "c2", "b2", "c1"}));
  calls.clear();
  signal.Raise(3);  // merged after the outer raise, behind the older subscribers
  EXPECT_EQ(calls, (std::vector<std::string>{"a3", "c3", "b3"}));
  EXPECT_EQ(signal.SubscriberCount(), 3u);
}

TEST_F(SignalReentryTest, AParkedSlotThatSubscribesManyMoreKeepsItsCapturesIntact) {
  // A callback this small lives inside its slot, so moving the slot mid-call would move its captures.
  const std::string tag = "late";
  signal.SubscribeCallback({}, &keys[0], [&](int v) {
    if (v != 1) return;
    signal.SubscribeCallback({}, &keys[1], [this, &tag](int w) {
      if (w == 2)
        for (int i = 0; i < 200; ++i) signal.SubscribeCallback({}, &keys[2], [](int) {});
      Log(tag.c_str(), w);
    });
    signal.Raise(2);
  });
  signal.Raise(1);
  signal.Raise(3);
  EXPECT_EQ(calls, (std::vector<std::string>{tag + "2", tag + "3"}));
  EXPECT_EQ(signal.SubscriberCount(), 202u);
}

TEST_F(SignalReentryTest, ParkedSubscriptionsCanBeRemovedAndCopiedBeforeTheyJoin) {
  Signal<int> copy;
  signal.SubscribeCallback({}, &keys[0], [&](int v) {
    if (v != 1) return;
    signal.SubscribeCallback({}, &keys[1], [&](int w) { Log("gone", w); });
    signal.SubscribeCallback({}, &keys[2], [&](int w) { Log("bound", w); }, true);
    signal.UnsubscribeCallback(&keys[1]);
    signal.Raise(2);
    copy = signal;
  });
  signal.Raise(1);
  signal.Raise(3);
  copy.Raise(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"bound2", "bound3", "bound4"}));
  EXPECT_EQ(signal.SubscriberCount(), 2u);
  EXPECT_EQ(copy.SubscriberCount(), 1u);
}

TEST_F(SignalReentryTest, AFailureInsideANestedRaiseStillMergesTheParkedSlots) {
  signal.SubscribeCallback({}, &keys[0], [&](int v) {
    if (v != 1) return;
    signal.SubscribeCallback({}, &keys[1], [&](int w) {
      Log("late", w);
      if (w == 2) throw std::runtime_error("boom");
    });
    signal.Raise(2);
  });
  EXPECT_THROW(signal.Raise(1), std::runtime_error);
  signal.Raise(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"late2", "late3"}));
}

TEST_F(SignalReentryTest, ClearingDuringARaiseEndsParkedAndOldSlotsAfterIt) {
  signal.SubscribeCallback({}, &keys[0], [&](int v) {
    Log("a", v);
    signal.SubscribeCallback({}, &keys[1], [&](int w) { Log("b", w); });
    signal.Clear();
  });
  signal.SubscribeCallback({}, &keys[2], [&](int v) { Log("c", v); });
  signal.Raise(1);  // c was in the snapshot
  signal.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"}));
  EXPECT_EQ(signal.SubscriberCount(), 0u);
}
