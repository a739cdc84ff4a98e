/*
 * Builds a vibration switch on a canvas and checks that its flag, icon, saved choice and player
 * stay in agreement. Switch() assembles the objects, a press goes through ChageVibroState(), and
 * the result is read from the button, from Haptic.json in a temporary directory and from the
 * haptics' debug lines. A test that needs saved state must write the file before it calls
 * Switch(), because the button has already taken its state from it when Switch() returns.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/render/Picture.h"
#include "core/services/Log.h"
#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "services/HapticButton.h"
#include "services/HapticPlayer.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

namespace {
// A vibration switch on a canvas, built as a level scene's creation step builds it.
class HapticButtonTest : public RuntimeFixture {
 protected:
  HapticButtonTest() : on(Picture::Get("circle")), off(Picture::Get("ring")) {}
  // The debug switch is static, so left on it would carry over into later tests in the same
  // process.
  ~HapticButtonTest() override { Log::SetDebug(false); }

  HapticButton* Switch() {
    // The scope lasts until the return, so the button starts up only after its image and both
    // pictures are set.
    Runtime::BuildScope scope(runtime);
    SceneObject* canvas = runtime.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* icon = runtime.CreateObject("Phone", canvas);
    Image* image = icon->AddComponent<Image>();
    auto* button = runtime.CreateObject("Vibration", canvas)->AddComponent<HapticButton>();
    button->PhoneImage = image;
    button->On = on;
    button->Off = off;
    return button;
  }
  const Picture* Icon(HapticButton* b) const { return b->PhoneImage->GetSprite(); }
  float IconZ(HapticButton* b) const {
    // Makes the angle signed: 350 becomes -10, so a tilt just below zero compares as near 0 and
    // not near 360.
    const float z = b->IconObject->EulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  // Vibrations played through the scene's player, counted from the haptics' debug lines.
  int Vibrations() {
    // Debug output is on only around this one call and old lines are dropped first, so the result
    // is 1 when the player vibrates and 0 when it is switched off or there is none.
    Log::SetDebug(true);
    logLines.clear();
    if (HapticPlayer* p = HapticPlayer::Instance) p->Selection();
    Log::SetDebug(false);
    return static_cast<int>(std::count_if(logLines.begin(), logLines.end(),
                                          [](const std::string& l) { return l.starts_with("Haptic selection"); }));
  }

  TempDataDir dir;
  const Picture* on;
  const Picture* off;
};
}  // namespace

TEST_F(HapticButtonTest, AFirstRunIsOnAndWritesNothingUntilThePress) {
  HapticButton* button = Switch();
  EXPECT_TRUE(button->IsVibro);
  EXPECT_EQ(Icon(button), on);
  // Switch() never sets IconObject; the button takes it from its image.
  EXPECT_EQ(button->IconObject.Get(), button->PhoneImage->Object());
  EXPECT_EQ(HapticPlayer::Instance, button->Player());
  EXPECT_EQ(Vibrations(), 1);
  EXPECT_FALSE(dir.Exists("Haptic.json"));

  button->ChageVibroState();
  EXPECT_FALSE(button->IsVibro);
  EXPECT_EQ(Icon(button), off);
  EXPECT_EQ(dir.Read("Haptic.json"), R"({"IsActive":false})");
  EXPECT_EQ(Vibrations(), 0);
}

TEST_F(HapticButtonTest, ThePressRocksTheIconTo45DegreesAndBackWithinSixTenths) {
  HapticButton* button = Switch();
  button->ChageVibroState();
  Simulate(0.3f);
  EXPECT_NEAR(IconZ(button), 45, 1.0f);
  // 0.62 s in total, just past the end of the rocking, so the angle can be held to a much tighter
  // tolerance than at the peak.
  Simulate(0.32f);
  EXPECT_NEAR(IconZ(button), 0, 1e-3f);
}

TEST_F(HapticButtonTest, TwoPressesSwitchBackOnAndSaveIt) {
  HapticButton* button = Switch();
  button->ChageVibroState();
  button->ChageVibroState();
  EXPECT_TRUE(button->IsVibro);
  EXPECT_EQ(Icon(button), on);
  EXPECT_EQ(dir.Read("Haptic.json"), R"({"IsActive":true})");
  EXPECT_EQ(Vibrations(), 1);
}

TEST_F(HapticButtonTest, ASavedOffStartsOffAndIsWrittenStraightBack) {
  // The spaces matter: the compact text read back below can only come from the switch writing the
  // file again.
  dir.Write("Haptic.json", R"({ "IsActive" : false })");
  HapticButton* button = Switch();
  EXPECT_FALSE(button->IsVibro);
  EXPECT_EQ(Icon(button), off);
  EXPECT_EQ(dir.Read("Haptic.json"), R"({"IsActive":false})");
  EXPECT_EQ(Vibrations(), 0);
}

TEST_F(HapticButtonTest, ADamagedFileIsSetAsideAndTheSwitchStartsOn) {
  dir.Write("Haptic.json", "{not json");
  HapticButton* button = Switch();
  EXPECT_TRUE(button->IsVibro);
  EXPECT_TRUE(dir.Exists("Haptic.json.bad"));
  EXPECT_EQ(dir.Read("Haptic.json.bad"), "{not json");
}

TEST_F(HapticButtonTest, TheNewestSwitchOwnsThePlayerAndAGoneSwitchLeavesNone) {
  HapticButton* first = Switch();
  HapticButton* second = Switch();
  EXPECT_EQ(HapticPlayer::Instance, second->Player());
  // The older switch goes first, to show that its teardown does not clear an Instance that now
  // belongs to the newer one.
  runtime.Destroy(first->Object());
  Step();
  EXPECT_EQ(HapticPlayer::Instance, second->Player());
  runtime.Destroy(second->Object());
  Step();
  EXPECT_EQ(HapticPlayer::Instance, nullptr);
}
