/*
 * Checks the rules by which a signal calls its subscribers: their order, changes made while a
 * raise runs, subscribers whose object is destroyed, handlers that throw, and copies. Most tests
 * build listeners that write to one shared log, raise the signal and compare the log with the
 * expected calls. The flags on a listener make it change the subscriptions from inside its own
 * handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Signal.h"
#include "core/scene/Runtime.h"
#include "support/RuntimeFixture.h"

namespace {
// Shared by all listeners and outliving each test, so the fixture's constructor empties it.
std::vector<std::string> calls;

struct Listener : Component {
  CAROM_COMPONENT(Listener)
 public:
  std::string name;
  Signal<int>* signal = nullptr;
  Listener* other = nullptr;
  bool unsubscribeOther = false;
  bool unsubscribeSelf = false;
  bool subscribeOther = false;

  // The call is logged before the flags act, so a listener that removes itself still leaves a
  // trace of that call.
  void OnValue(int v) {
    calls.push_back(name + ":" + std::to_string(v));
    if (unsubscribeSelf) signal->Unsubscribe(this, &Listener::OnValue);
    if (unsubscribeOther) signal->Unsubscribe(other, &Listener::OnValue);
    if (subscribeOther) signal->Subscribe(other, &Listener::OnValue);
  }
  // A second handler on the same object, to show that a subscription is the pair of object and
  // method, not the object alone.
  void Other(int v) { calls.push_back(name + "-other:" + std::to_string(v)); }
};

class SignalTest : public RuntimeFixture {
 protected:
  SignalTest() { calls.clear(); }
  // Gives the listener the signal but does not subscribe it; each test does that itself, in the
  // order it needs.
  Listener* Make(const std::string& name) {
    auto* l = runtime.CreateObject(name)->AddComponent<Listener>();
    l->name = name;
    l->signal = &signal;
    return l;
  }
  Signal<int> signal;
};
}  // namespace

TEST_F(SignalTest, RaisesInSubscriptionOrderAndUnsubscribesTheSamePair) {
  auto* a = Make("a");
  auto* b = Make("b");
  // b is subscribed first although a was created first, so the log tells subscription order from
  // creation order.
  signal.Subscribe(b, &Listener::OnValue);
  signal.Subscribe(a, &Listener::OnValue);
  signal.Subscribe(a, &Listener::Other);
  signal.Raise(1);
  signal.Unsubscribe(a, &Listener::OnValue);  // a's other operation stays
  signal.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:1", "a:1", "a-other:1", "b:2", "a-other:2"}));
}

TEST_F(SignalTest, UnsubscribingDuringARaiseTakesEffectAtTheNextRaise) {
  auto* a = Make("a");
  auto* b = Make("b");
  a->other = b;
  a->unsubscribeOther = true;
  signal.Subscribe(a, &Listener::OnValue);
  signal.Subscribe(b, &Listener::OnValue);
  signal.Raise(1);  // b was in the snapshot: still called
  signal.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "a:2"}));
}

TEST_F(SignalTest, SubscribingDuringARaiseIsCalledFromTheNextRaise) {
  auto* a = Make("a");
  auto* b = Make("b");
  a->other = b;
  a->subscribeOther = true;
  signal.Subscribe(a, &Listener::OnValue);
  signal.Raise(1);
  // Switched off so that the second raise does not subscribe b once more.
  a->subscribeOther = false;
  signal.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:2", "b:2"}));
}

TEST_F(SignalTest, AHandlerThatUnsubscribesItselfRunsOnce) {
  auto* a = Make("a");
  a->unsubscribeSelf = true;
  signal.Subscribe(a, &Listener::OnValue);
  signal.Raise(1);
  signal.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1"}));
  EXPECT_EQ(signal.SubscriberCount(), 0u);
}

TEST_F(SignalTest, SkipsSubscribersWhoseObjectIsGone) {
  auto* a = Make("a");
  auto* b = Make("b");
  signal.Subscribe(a, &Listener::OnValue);
  signal.Subscribe(b, &Listener::OnValue);
  // The step lets the runtime carry out the destruction before the raise. a never unsubscribes, so
  // its slot is still in the list and has to be passed over.
  runtime.Destroy(a->Object());
  Step();
  signal.Raise(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:7"}));
}

// The exception reaches the caller and ends the first raise before the second callback, so `after`
// counts only the second raise: 1, not 2.
TEST_F(SignalTest, AFailingHandlerLeavesTheRaiseAndTheNextRaiseStillWorks) {
  Signal<> s;
  int after = 0;
  int key1 = 0, key2 = 0;
  s.SubscribeCallback({}, &key1, [] { throw std::runtime_error("boom"); });
  s.SubscribeCallback({}, &key2, [&] { ++after; });
  EXPECT_THROW(s.Raise(), std::runtime_error);
  s.UnsubscribeCallback(&key1);
  s.Raise();
  EXPECT_EQ(after, 1);
}

// The last argument, true, marks the first callback as bound to the scene. Only the copy is
// raised, so both counters show just what the copy took over.
TEST_F(SignalTest, CopiesKeepOnlySceneBoundSubscribers) {
  Signal<> s;
  int bound = 0, runtimeOnly = 0;
  int k1 = 0, k2 = 0;
  s.SubscribeCallback({}, &k1, [&] { ++bound; }, true);
  s.SubscribeCallback({}, &k2, [&] { ++runtimeOnly; });
  Signal<> copy = s;
  copy.Raise();
  EXPECT_EQ(bound, 1);
  EXPECT_EQ(runtimeOnly, 0);
}

TEST(SignalWithoutSubscribers, RaisingDoesNothing) {
  Signal<> s;
  EXPECT_NO_THROW(s.Raise());
}

// Destroying the object does not touch the signal; the raise is what finds the subscriber gone and
// removes its slot, taking the count from 1 to 0.
TEST_F(SignalTest, SlotsOfGoneSubscribersAreDroppedAfterARaise) {
  auto* a = Make("a");
  signal.Subscribe(a, &Listener::OnValue);
  runtime.Destroy(a->Object());
  Step();
  EXPECT_EQ(signal.SubscriberCount(), 1u);  // not yet known to be gone
  signal.Raise(1);
  EXPECT_EQ(signal.SubscriberCount(), 0u);
}
