#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/scene/Runtime.h"
#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "economy/WinPanel.h"
#include "support/LevelScreenshot.h"

namespace {
// Level 1's win screen drawn offscreen: the next skin's card stands over the field, where splats
// lie after a wave.
class WinScreenshot : public LevelScreenshotFixture {};
}  // namespace

TEST_F(WinScreenshot, NothingOfTheGroundShowsThroughTheWinScreensSkinCard) {
  Screen::ResetSafeArea();
  runtime.LoadSceneNow(1);
  Step();
  WinPanel* win = runtime.FindFirst<WinPanel>();
  ASSERT_NE(win, nullptr);
  win->Initing(1, 50);
  win->LevelComplete();
  Simulate(1.2f);  // scaled in
  ASSERT_TRUE(win->SkinCard->Object()->ActiveInHierarchy());
  Vec3 corners[4];
  win->SkinCard->Object()->GetComponent<RectTransform>()->ScreenCorners(corners);

  auto card = [&] {
    renderer.Render();
    Grab();
    std::vector<uint8_t> inside;
    for (int y = static_cast<int>(corners[0].y) + 10; y < static_cast<int>(corners[2].y) - 10; ++y)
      for (int x = static_cast<int>(corners[0].x) + 10; x < static_cast<int>(corners[2].x) - 10; ++x)
        inside.insert(inside.end(), At(x, y), At(x, y) + 3);
    return inside;  // inside the rounded corners
  };
  const std::vector<uint8_t> overField = card();
  ASSERT_GT(overField.size(), 3u * 10000);
  // The same card with the world behind it gone: the camera's plain sky instead of the field.
  for (SceneObject* root : runtime.Roots())
    if (!root->GetComponent<Canvas>() && !root->IsTemplate()) root->SetActive(false);
  const std::vector<uint8_t> overSky = card();
  ASSERT_EQ(overSky.size(), overField.size());
  int differing = 0;
  for (size_t i = 0; i < overField.size(); i += 3)
    differing += std::abs(overField[i] - overSky[i]) + std::abs(overField[i + 1] - overSky[i + 1]) +
                     std::abs(overField[i + 2] - overSky[i + 2]) > 6;
  EXPECT_EQ(differing, 0) << "pixels of the card that change with the ground behind it";
}
