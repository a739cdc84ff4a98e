/*
 * Builds the error screen in a runtime that holds a leftover object and has its time stopped, then
 * checks that the leftover is gone, the message is shown, and a tap on the returned button
 * requests quitting.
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
  // Checked before the tap, so the later request can be put down to the button.
  EXPECT_FALSE(runtime.QuitRequested());

  Vec3 corners[4];
  quit->GetComponent<RectTransform>()->ScreenCorners(corners);
  // Corners 0 and 2 are diagonal opposites, so their mean is the centre.
  const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
  input.Down(0, centre);
  Step();
  input.Up(0, centre);
  Step();
  EXPECT_TRUE(runtime.QuitRequested());
}
