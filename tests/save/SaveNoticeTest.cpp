/*
 * Makes saves fail on purpose and checks the notice that tells the player. The fixture blocks the
 * skin save, a test calls `Save`, and a later frame step lets the notice pick the failure up,
 * which `Shown()` then reads from the screen. The record of unsaved data is static, so it is
 * cleared on both sides of each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ui/Canvas.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "core/ui/Text.h"
#include "save/SaveFile.h"
#include "save/SaveLoaders.h"
#include "save/SaveNotice.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

namespace {
class SaveNoticeTest : public RuntimeFixture {
 protected:
  SaveNoticeTest() {
    SaveFile::ForgetUnsaved();
    Screen::SetSize(540, 960);
    notice = SaveNotice::Create(runtime);
    // A directory under the save's own name can be neither opened for writing nor replaced by a
    // file, so each skin save fails, even for root.
    std::filesystem::create_directory(dir.File("SkinData.json"));
  }
  ~SaveNoticeTest() override { SaveFile::ForgetUnsaved(); }
  Text* Shown() {
    Text* text = runtime.FindFirst<Text>();
    // Null stands both for no text found and for a text on an inactive object.
    return text && text->Object()->ActiveInHierarchy() ? text : nullptr;
  }
  TempDataDir dir;
  SaveNotice* notice = nullptr;
};
}  // namespace

TEST_F(SaveNoticeTest, TheFirstFailedSaveShowsTheNoticeForAFewSecondsOfRealTimeWithoutTakingThePointer) {
  Step();
  EXPECT_EQ(Shown(), nullptr);
  SkinSaveLoad().Save(1);
  Step();
  Text* text = Shown();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "Progress could not be saved");
  Vec3 corners[4];
  text->Rectangle()->ScreenCorners(corners);
  // Corners 0 and 2 are diagonally opposite, so their mean is the centre; 480 is half of the 960
  // screen height.
  const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
  EXPECT_GT(centre.y, 480.0f) << "in the upper half, out of the play field's way";
  EXPECT_EQ(Canvas::RaycastAll(centre), nullptr) << "a press there reaches the game";

  runtime.SetTimeScale(0);  // the pause screen does not hold it up
  // Still visible after 3.5 seconds and gone after 4.5, so the display time may be tuned only
  // between those two.
  Simulate(3.5f);
  EXPECT_NE(Shown(), nullptr);
  Simulate(1.0f);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(SaveNoticeTest, ItIsShownOncePerRunAndSurvivesSceneLoads) {
  SkinSaveLoad().Save(1);
  Step();
  // Waits past the display time, so a text seen after the second failure could only be a new
  // showing.
  Simulate(5.0f);
  ASSERT_EQ(Shown(), nullptr);
  EXPECT_TRUE(notice->Object()->SurvivesLoads());
  SkinSaveLoad().Save(2);
  Step(10);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(notice->HasShown());
}
