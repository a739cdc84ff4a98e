#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/scene/Runtime.h"
#include "core/ui/Screen.h"
#include "support/LevelScreenshot.h"

namespace {
// A level scene before its first tap, drawn offscreen at the phone size: the camera waits in its
// start view, the gun the player is about to aim among the keep's towers and battlements.
class LauncherInView : public LevelScreenshotFixture, public ::testing::WithParamInterface<int> {
 protected:
  LauncherInView() { Screen::ResetSafeArea(); }

  SceneObject* Root(const std::string& name) const {
    for (SceneObject* r : runtime.Roots())
      if (r->Name() == name) return r;
    return nullptr;
  }
  std::vector<uint8_t> Draw() {
    renderer.Render();
    Grab();
    return rgb;
  }
  static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3)
      n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24;
    return n;
  }
  // Pixels of `gun` that show: the frame with it against the frame without it, once with the keep
  // standing and once with the keep taken away. What the keep hides is the difference.
  void ExpectWholeGunInView(SceneObject& gun) {
    SceneObject& castle = *Root("Keep")->Find("Castle");
    const std::vector<uint8_t> withGun = Draw();
    gun.SetActive(false);
    const std::vector<uint8_t> withoutGun = Draw();
    castle.SetActive(false);
    const std::vector<uint8_t> bareWithoutGun = Draw();
    gun.SetActive(true);
    const std::vector<uint8_t> bareWithGun = Draw();
    castle.SetActive(true);

    const int unhidden = Differing(bareWithGun, bareWithoutGun);
    const int shown = Differing(withGun, withoutGun);
    ASSERT_GT(unhidden, 1500) << "the gun stands in the start view";
    EXPECT_GT(shown, unhidden * 0.97) << shown << " of the gun's " << unhidden << " pixels show past the keep";
  }
};
}  // namespace

TEST_P(LauncherInView, BeforeTheFirstTapNoPartOfTheKeepHidesTheGun) {
  runtime.LoadSceneNow(GetParam());
  Simulate(0.2f);
  SceneObject* guns = Root("Launcher")->Find("Guns");
  ASSERT_NE(guns, nullptr);
  SceneObject* active = nullptr;
  for (SceneObject* g : guns->Children())
    if (g->ActiveSelf()) active = g;
  ASSERT_NE(active, nullptr);
  ExpectWholeGunInView(*active);
}

INSTANTIATE_TEST_SUITE_P(EveryLevelScene, LauncherInView, ::testing::Range(1, 13));

// The skins' guns differ in shape and height; each one shows whole in the start view.
TEST_F(LauncherInView, EverySkinsGunShowsWholeBeforeTheFirstTap) {
  runtime.LoadSceneNow(1);
  Simulate(0.2f);
  std::vector<SceneObject*> guns = Root("Launcher")->Find("Guns")->Children();
  ASSERT_EQ(guns.size(), 4u);
  for (SceneObject* gun : guns) {
    SCOPED_TRACE(gun->Name());
    for (SceneObject* other : guns) other->SetActive(other == gun);
    ExpectWholeGunInView(*gun);
  }
}
