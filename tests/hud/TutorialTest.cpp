/*
 * Plays a tutorial hint through its life: built switched off, shown and animated for a level, then
 * dismissed by the first tap. Make() assembles the objects, fills the tutorial's fields by name
 * and calls Initing() with the level, so each test calls it before reading the rect, text or hand.
 * Taps travel through the static InputListener event rather than a call on the tutorial, and time
 * moves only as far as Simulate() takes it.
 */
#include <gtest/gtest.h>

#include "core/ui/RectTransform.h"
#include "core/ui/SkeletonGraphic.h"
#include "core/ui/Text.h"
#include "flow/InputListener.h"
#include "hud/Tutorial.h"
#include "support/DeclaredFields.h"
#include "support/RuntimeFixture.h"

namespace {
// A hint whose text stands at anchored (0, -200) in the scene and whose text and hand start off.
class TutorialTest : public RuntimeFixture {
 protected:
  // `half` is the length of one leg of the pulse, not of the whole: with the defaults the text
  // grows from 1.0 to 1.2 in 0.5 s and shrinks back in another 0.5 s.
  void Make(int level, float factor = 1.2f, float half = 0.5f) {
    Runtime::BuildScope scope(runtime);
    SceneObject* root = runtime.CreateObject("Tutorial");
    SceneObject* t = runtime.CreateObject("Hint", root);
    textRect = t->AddComponent<RectTransform>();
    textRect->SetAnchoredPosition({0, -200});
    text = t->AddComponent<Text>();
    // Text and hand start off so that a later true from Showing() proves the tutorial switched
    // them on.
    t->SetActive(false);
    SceneObject* h = runtime.CreateObject("Hand", root);
    h->AddComponent<RectTransform>();
    hand = h->AddComponent<SkeletonGraphic>();
    h->SetActive(false);
    tutorial = root->AddComponent<Tutorial>();
    DeclaredFields(*tutorial)
        .Set("_dragAnim", "drag")
        .Set("_skeletAnimatorPrefab", hand)
        .Set("_text", text)
        .Set("_scaleFactor", factor)
        .Set("_textAnimDuration", half);
    tutorial->Initing(level);  // the level flow's creation step, before the first frame
  }
  void Tap() { InputListener::OnTap.Raise({100, 100, 0}); }
  // True only with both objects on, so a false result says that at least one is off, not which.
  bool Showing() const { return text->Object()->ActiveSelf() && hand->Object()->ActiveSelf(); }
  float TextScale() const { return text->Object()->LocalScale().x; }

  RectTransform* textRect = nullptr;
  Text* text = nullptr;
  SkeletonGraphic* hand = nullptr;
  Tutorial* tutorial = nullptr;
};
}  // namespace

TEST_F(TutorialTest, InLevelOneTheHintStandsHighPulsesAndPlaysTheDragUntilTheFirstTap) {
  Make(1);
  EXPECT_EQ(textRect->AnchoredPosition(), Vec2(0, 600));
  EXPECT_TRUE(Showing());
  SkeletonGraphic::TrackEntry* entry = hand->GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Animation, "drag");
  EXPECT_TRUE(entry->Loop);
  EXPECT_FLOAT_EQ(entry->TimeScale, 1.0f);

  Simulate(0.5f);
  EXPECT_NEAR(TextScale(), 1.2f, 0.01f);  // grown in one half
  Simulate(0.5f);
  EXPECT_NEAR(TextScale(), 1.0f, 0.01f);  // and back in the next
  // Now 1.25 s in, halfway through the second growing leg, so the scale lies strictly between its
  // two ends.
  Simulate(0.25f);
  const float mid = TextScale();
  EXPECT_GT(mid, 1.05f);

  Tap();
  EXPECT_FALSE(text->Object()->ActiveSelf());
  EXPECT_FALSE(hand->Object()->ActiveSelf());
  EXPECT_FALSE(tutorial->TextTween().IsActive());
  // A pulse still running would pass its peak at 1.5 s and be shrinking by 1.55 s, so an unchanged
  // scale shows it was stopped.
  Simulate(0.3f);
  EXPECT_FLOAT_EQ(TextScale(), mid);  // the pulse stopped where it was
}

TEST_F(TutorialTest, LaterLevelsKeepTheScenePositionAndASecondTapChangesNothing) {
  // Counted before Make(), so an equal count at the end means the tutorial has dropped its own tap
  // subscription.
  const size_t listeners = InputListener::OnTap.SubscriberCount();
  Make(2);
  EXPECT_EQ(textRect->AnchoredPosition(), Vec2(0, -200));
  EXPECT_TRUE(Showing());
  Tap();
  EXPECT_FALSE(Showing());
  text->Object()->SetActive(true);  // to see that the next tap leaves it alone
  Tap();
  EXPECT_TRUE(text->Object()->ActiveSelf());
  EXPECT_EQ(InputListener::OnTap.SubscriberCount(), listeners);
}
