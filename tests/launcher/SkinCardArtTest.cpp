/*
 * Checks that the pictures on the guns of level 5 are repainted from the guns' models when the
 * renderer can draw, and left alone when it cannot. Both tests note the pictures' state right
 * after the scene load, run frames and compare. The drawing test looks at identity, size and
 * alpha; the headless one compares version numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/render/ModelSnapshot.h"
#include "core/render/Picture.h"
#include "launcher/GunBase.h"
#include "launcher/SkinSelector.h"
#include "shop/SkinsSO.h"
#include "support/LevelScreenshot.h"

namespace {
// A level drawn offscreen: its guns' models become the skin pictures.
class SkinCardArtTest : public LevelScreenshotFixture {};
}  // namespace

TEST_F(SkinCardArtTest, EverySkinPictureIsPaintedFromItsGunsModelAndKeepsItsIdentity) {
  runtime.LoadSceneNow(5);
  const SkinSelector* selector = runtime.FindFirst<SkinSelector>();
  ASSERT_NE(selector, nullptr);
  // Holds the pointers, not copies of the pixels: the painting must happen inside the same Picture
  // objects, because the selector finds a gun by its picture.
  std::vector<const Picture*> before;
  for (const Ref<GunBase>& gun : selector->Guns()) before.push_back(gun->ReferenceSprite());
  Step();
  ASSERT_EQ(before.size(), 4u);
  for (size_t i = 0; i < before.size(); ++i) {
    const Picture& p = *before[i];
    SCOPED_TRACE(p.Name());
    EXPECT_EQ(selector->Guns()[i]->ReferenceSprite(), &p) << "the same picture: it still keys the gun";
    const int n = p.Width();
    ASSERT_GT(n, 64) << "larger than the 64-pixel file it replaces";
    ASSERT_EQ(p.Height(), n);
    // Pixels lie row by row, four bytes each with alpha last: for n = 128, pixel (2, 1) has its
    // alpha at (128 + 2) * 4 + 3 = 523.
    auto alpha = [&p, n](int x, int y) { return p.Pixels()[(static_cast<size_t>(y) * n + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0) << "a clear background for the card's colour";
    EXPECT_EQ(alpha(n - 1, n - 1), 0);
    int solid = 0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) solid += alpha(x, y) == 255;
    // For n = 128 this asks for more than 2048 fully opaque pixels out of 16384; half-transparent
    // edge pixels do not count.
    EXPECT_GT(solid, n * n / 8) << "the model fills a good part of the card";
  }
  // Four guns, four pictures: the gold platform gun is its own model with its own colours.
  EXPECT_NE(before[0]->Pixels(), before[2]->Pixels());
}

namespace {
class HeadlessSkinCardArtTest : public GameSceneFixture {};
}  // namespace

TEST_F(HeadlessSkinCardArtTest, WithoutADrawingRendererThePicturesStayAsLoaded) {
  ASSERT_FALSE(ModelSnapshot::CanPaint());
  runtime.LoadSceneNow(5);
  const SkinSelector* selector = runtime.FindFirst<SkinSelector>();
  ASSERT_NE(selector, nullptr);
  // An unchanged version number after three frames stands for a picture nobody repainted.
  std::vector<uint32_t> versions;
  for (const Ref<GunBase>& gun : selector->Guns()) versions.push_back(gun->ReferenceSprite()->Version());
  Step(3);
  for (size_t i = 0; i < versions.size(); ++i) EXPECT_EQ(selector->Guns()[i]->ReferenceSprite()->Version(), versions[i]);
  EXPECT_EQ(runtime.FailureCount(), 0u) << (logLines.empty() ? "" : logLines.back());
}
