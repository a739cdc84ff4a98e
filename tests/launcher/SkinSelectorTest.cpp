/*
 * Tests how the saved skin number becomes the canon's current gun. The fixture builds three
 * pictures and a platform gun for each, then a selector that every test wires with a debug skin
 * and a gun list before calling it. SelectorInit goes from the save file to a skin number, to that
 * skin's picture and to the gun carrying it; SetSkin starts from the picture, and GetGun does the
 * lookup alone.
 */
#include "LauncherScene.h"
#include "launcher/SkinSelector.h"
#include "shop/SkinsSO.h"
#include "support/TempDataDir.h"

namespace {
// Three skins, each the picture of one platform gun of the scene.
class SkinSelectorTest : public LauncherScene {
 protected:
  void SetUp() override {
    Level();
    skins = std::make_shared<SkinsSO>();
    // Guns and skins are matched by picture, so each skin and its gun are given the same
    // registered name; index i means the same pair in both lists.
    for (int i = 0; i < 3; ++i) {
      const std::string name = "selector-skin" + std::to_string(i);
      Picture::Create(name, 1, 1, {255, 255, 255, 255});
      skins->Skins.push_back({});
      skins->Skins.back().Sprite = Picture::Get(name);
      guns.push_back(Gun(name.c_str()));
    }
    Launcher();
    Runtime::BuildScope scope(runtime);
    selector = runtime.CreateObject("Selector")->AddComponent<SkinSelector>();
  }
  // Takes the gun list as an argument so that a test can add a second gun with an already used
  // picture.
  void Wire(int debugSkin, std::vector<PlatformGun*> list) {
    std::vector<SceneObject*> objects;
    for (auto* g : list) objects.push_back(g->Object());
    DeclaredFields(*selector)
        .Table("_skinsSO", skins)
        .Object("_canon", canon->Object())
        .Objects("_guns", objects)
        .Set("_debugSkin", debugSkin);
  }
  // The chosen gun must be both the one switched on and the one handed to the canon; either could
  // go wrong alone.
  void ExpectOnly(PlatformGun* chosen) {
    for (auto* g : guns) EXPECT_EQ(g->Object()->ActiveSelf(), g == chosen) << g->ReferenceSprite()->Name();
    EXPECT_EQ(canon->GunCurent(), chosen);
  }

  TempDataDir data;
  std::shared_ptr<SkinsSO> skins;
  std::vector<PlatformGun*> guns;
  SkinSelector* selector = nullptr;
};

TEST_F(SkinSelectorTest, AFreshInstallStartsWithTheDebugSkinAndWritesNothing) {
  Wire(1, guns);
  selector->SelectorInit();
  EXPECT_EQ(skins->CurrentSkinNumber, 1);
  ExpectOnly(guns[1]);
  EXPECT_FALSE(data.Exists("SkinData.json"));
}

TEST_F(SkinSelectorTest, TheSavedSkinIsRestoredAndAPickIsSaved) {
  data.Write("SkinData.json", R"({"Skin": 2})");
  Wire(0, guns);
  selector->SelectorInit();
  EXPECT_EQ(skins->CurrentSkinNumber, 2);
  ExpectOnly(guns[2]);

  // The pick is made with picture and number together: the picture finds the gun, the number 0 is
  // what ends up in the save.
  selector->SetSkin(skins->Skins[0].Sprite, 0);
  ExpectOnly(guns[0]);
  EXPECT_EQ(skins->CurrentSkinNumber, 2);  // the shop sets it, not the selector
  EXPECT_EQ(SkinSaveLoad().Load(), 0) << data.Read("SkinData.json");
}

TEST_F(SkinSelectorTest, ASavedSkinOutsideTheCatalogueStartsWithTheFirstSkin) {
  // One number past the end of the three skins and one below zero, since both ends need a bounds
  // check.
  for (const char* saved : {"7", "-1"}) {
    SCOPED_TRACE(saved);
    data.Write("SkinData.json", std::string(R"({"Skin": )") + saved + "}");
    Wire(0, guns);
    selector->SelectorInit();
    EXPECT_EQ(skins->CurrentSkinNumber, 0);
    ExpectOnly(guns[0]);
    EXPECT_TRUE(LogHas(std::string("Skin number ") + saved + " is not in the skin catalogue"));
  }
}

TEST_F(SkinSelectorTest, TheLastGunWithThePictureWinsAndTheEarlierKeepsItsState) {
  PlatformGun* twin = Gun("selector-skin1");
  Wire(0, {guns[0], guns[1], guns[2], twin});
  // The twins start in opposite states, both ways round. With the earlier one on and the later one
  // off, the lookup switches the later on and leaves the earlier on too, so two guns are active;
  // guns[0], with another picture, ends switched off in both rounds.
  for (bool earlierActive : {false, true}) {
    SCOPED_TRACE(earlierActive ? "the earlier twin active" : "the earlier twin switched off");
    guns[1]->Object()->SetActive(earlierActive);
    twin->Object()->SetActive(!earlierActive);
    EXPECT_EQ(selector->GetGun(skins->Skins[1].Sprite), twin);
    EXPECT_TRUE(twin->Object()->ActiveSelf());
    EXPECT_EQ(guns[1]->Object()->ActiveSelf(), earlierActive);
    EXPECT_FALSE(guns[0]->Object()->ActiveSelf());
  }
}

TEST_F(SkinSelectorTest, APictureNoGunCarriesFailsAndHandsNothingOver) {
  Wire(0, guns);
  EXPECT_THROW(selector->GetGun(Picture::Get("white")), std::invalid_argument);
  // The lookup throws before any gun reaches the canon, so it still has none.
  EXPECT_EQ(canon->GunCurent(), nullptr);
}
}  // namespace
