/*
 * Builds the error screen over a live scene and follows it to the tap that quits, then checks the
 * text made from a caught exception. The first case needs stepped frames and a pointer; the second
 * calls FailureText alone and listens through a log sink.
 */
#include <gtest/gtest.h>

#include "core/ui/PointerInput.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "core/ui/Text.h"
#include "support/RuntimeFixture.h"

// The program's error screen is built into the executable; compile it here too.
#include "app/ErrorScreen.cpp"

TEST_F(RuntimeFixture, TheErrorScreenReplacesTheSceneShowsTheMessageAndItsButtonQuits) {
  Screen::SetSize(540, 960);
  PointerInput input(runtime);
  runtime.CreateObject("BrokenSceneLeftover");
  runtime.SetTimeScale(0);  // paused when it broke
  SceneObject* quit = BuildErrorScreen(runtime, "assets/scenes/level1.json:6: unknown key \"positon\"");
  Step();
  for (SceneObject* root : runtime.Roots()) EXPECT_NE(root->Name(), "BrokenSceneLeftover");
  bool shown = false;
  for (Text* t : runtime.FindAll<Text>()) shown |= t->GetText() == "assets/scenes/level1.json:6: unknown key \"positon\"";
  EXPECT_TRUE(shown);
  EXPECT_FALSE(runtime.QuitRequested());

  Vec3 corners[4];
  // Corners 0 and 2 are diagonally opposite, so their midpoint is the button's centre.
  quit->GetComponent<RectTransform>()->ScreenCorners(corners);
  const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
  input.Down(0, centre);
  Step();
  input.Up(0, centre);
  Step();
  EXPECT_TRUE(runtime.QuitRequested());
}

TEST(ErrorScreenText, AFailureWithoutAMessageShowsAsUnknownAndIsLogged) {
  std::vector<std::string> lines;
  const int sink = Log::AddSink([&](std::string_view l) { lines.emplace_back(l); });
  EXPECT_EQ(FailureText(std::make_exception_ptr(std::runtime_error("bad scene"))), "bad scene");
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(FailureText(std::make_exception_ptr(42)), "unknown failure");
  // Removed before the ASSERT, which returns on failure: the sink holds lines by reference and
  // must not outlive it.
  Log::RemoveSink(sink);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no std::exception"), std::string::npos) << lines[0];
}
