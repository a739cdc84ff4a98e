#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Signal.h"

// Connections: a scoped one ends its subscription with itself, a plain one only when asked, and
// neither reaches into a signal that is gone.
namespace {
struct CallRecorder {
  std::vector<std::string> calls;
  ScopedConnection leaveInHandler;
  void A(int v) { calls.push_back("a" + std::to_string(v)); }
  void B(int v) {
    calls.push_back("b" + std::to_string(v));
    leaveInHandler.Disconnect();
  }
};
}  // namespace

TEST(SignalConnection, AScopedConnectionUnsubscribesWhenDestroyedOrReplacedAndAPlainOneWhenAsked) {
  Signal<int> signal;
  CallRecorder r;
  Connection plain = signal.Subscribe(&r, &CallRecorder::A);
  signal.Subscribe(&r, &CallRecorder::A);  // dropped at once, as old callers do: stays subscribed
  {
    ScopedConnection scoped = signal.Subscribe(&r, &CallRecorder::A);
    EXPECT_EQ(signal.SubscriberCount(), 3u);
  }
  EXPECT_EQ(signal.SubscriberCount(), 2u);
  ScopedConnection held = signal.SubscribeCallback({}, &r, [&](int v) { r.calls.push_back("c" + std::to_string(v)); });
  held = signal.SubscribeCallback({}, &r, [&](int v) { r.calls.push_back("d" + std::to_string(v)); });
  plain.Disconnect();
  plain.Disconnect();  // once only: the other subscription of the same pair stays
  EXPECT_FALSE(plain.Connected());
  signal.Raise(1);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"a1", "d1"}));
  ScopedConnection moved = std::move(held);
  EXPECT_FALSE(held.Connected());
  EXPECT_TRUE(moved.Connected());
  EXPECT_EQ(signal.SubscriberCount(), 2u);
}

TEST(SignalConnection, DisconnectingInAHandlerKeepsTheRaiseInProgressAsUnsubscribeDoes) {
  Signal<int> signal;
  CallRecorder r;
  r.leaveInHandler = signal.Subscribe(&r, &CallRecorder::B);
  signal.Subscribe(&r, &CallRecorder::A);
  CallRecorder late;
  late.leaveInHandler = signal.Subscribe(&late, &CallRecorder::B);
  signal.Raise(1);  // each B leaves during the raise; both still called by it
  signal.Raise(2);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"b1", "a1", "a2"}));
  EXPECT_EQ(late.calls, (std::vector<std::string>{"b1"}));
}

TEST(SignalConnection, ConnectionsOutlivingTheirSignalOrItsCopyStayInert) {
  CallRecorder r;
  ScopedConnection outlives;
  Connection plain;
  auto signal = std::make_unique<Signal<int>>();
  outlives = signal->Subscribe(&r, &CallRecorder::A);
  plain = signal->SubscribeCallback({}, &r, [](int) {}, true);
  Signal<int> copy(*signal);  // only the bound subscriber is copied, with no connection to it
  plain.Disconnect();
  EXPECT_EQ(copy.SubscriberCount(), 1u);
  EXPECT_EQ(signal->SubscriberCount(), 1u);
  signal.reset();
  EXPECT_FALSE(outlives.Connected());
  outlives.Disconnect();  // and again at destruction: no call into the gone signal
  EXPECT_EQ(copy.SubscriberCount(), 1u);
}

TEST(SignalConnection, ACopiedScopedConnectionHoldsNothing) {
  Signal<int> signal;
  CallRecorder r;
  ScopedConnection original = signal.Subscribe(&r, &CallRecorder::A);
  {
    ScopedConnection copy(original);  // as a component copied from a template
    EXPECT_FALSE(copy.Connected());
  }
  EXPECT_TRUE(original.Connected());
  EXPECT_EQ(signal.SubscriberCount(), 1u);
}
