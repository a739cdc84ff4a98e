#include <gtest/gtest.h>

#include "core/Signal.h"
#include "core/scene/Runtime.h"
#include "support/RuntimeFixture.h"

namespace {
struct Tapped : Component {
  CAROM_COMPONENT(Tapped)
 public:
  int taps = 0;
  void OnTap(int) { ++taps; }
};

class SignalStaleSlotTest : public RuntimeFixture {};

// A class-wide signal keeps the slot of a subscriber whose object went without unsubscribing (a
// runtime torn down, say). A new subscriber at the same address must still remove its own slot.
TEST_F(SignalStaleSlotTest, UnsubscribingNeverRemovesTheSlotOfAGoneSubscriberAtTheSameAddress) {
  Signal<int> signal;
  SceneObject* first = runtime.CreateObject("First");
  Tapped* gone = first->AddComponent<Tapped>();
  signal.Subscribe(gone, &Tapped::OnTap);
  runtime.Destroy(first);
  Step();

  Tapped* fresh = runtime.CreateObject("Second")->AddComponent<Tapped>();
  if (fresh != gone) GTEST_SKIP() << "the allocator did not reuse the address";
  signal.Subscribe(fresh, &Tapped::OnTap);
  signal.Unsubscribe(fresh, &Tapped::OnTap);
  signal.Raise(1);
  EXPECT_EQ(fresh->taps, 0);
}
}  // namespace
