#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/render/Picture.h"
#include "core/services/Random.h"
#include "core/ui/Image.h"
#include "core/ui/PointerInput.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "core/ui/Text.h"
#include "flow/GameProcessManager.h"
#include "hud/Tutorial.h"
#include "launcher/Canon.h"
#include "launcher/GunBase.h"
#include "scenes/AssetLibrary.h"
#include "shop/ButtonShop.h"
#include "shop/CardPresenter.h"
#include "shop/CustomButton.h"
#include "shop/PageSwiper.h"
#include "shop/ShopManager.h"
#include "shop/SkinsSO.h"
#include "support/DeclaredFields.h"
#include "support/GameScene.h"

namespace {
// The real build from the start-up scene at a saved level; the catalogue's skins open at waves
// 1, 4, 8 and 12.
class ShopScene : public GameSceneFixture {
 protected:
  void Start(int level, int skin = -1) {
    data.Write("LevelData.json", "{\"LevelNumber\":" + std::to_string(level) + "}");
    if (skin >= 0) data.Write("SkinData.json", "{\"Skin\":" + std::to_string(skin) + "}");
    runtime.LoadSceneNow(0);
    Step();
    Step();
    shop = runtime.FindFirst<ShopManager>();
    button = shop ? shop->Opener() : nullptr;
    swiper = runtime.FindFirst<PageSwiper>();
    launcher = runtime.FindFirst<Canon>();
    flow = runtime.FindFirst<GameProcessManager>();
  }
  void Swipe(float dx) {
    const float k = static_cast<float>(Screen::Width()) / 540.0f;  // on the cards at any screen size
    const Vec3 from{270 * k, 500 * k, 0};
    input.Down(0, from);
    Step();
    for (int i = 1; i <= 4; ++i) {
      input.Move(0, from + Vec3{dx * (i / 4.0f), 0, 0});
      Step();
    }
    input.Up(0, from + Vec3{dx, 0, 0});
    Step();
  }
  void OpenShop() { Tap(CentreOf(*button->Press()->Object())); }
  // The shop screen's card i (its _Skins), and the card's parts as its template names them.
  CardPresenter& Card(int i) {
    return *Part<CardPresenter>(shop, ("Carousel/Pages/Card" + std::to_string(i)).c_str());
  }
  static SceneObject* LockPanel(CardPresenter& card) { return card.Object()->Find("Lock"); }
  static Text* LockText(CardPresenter& card) { return Part<Text>(&card, "Lock/Text"); }
  static Image* Cell(CardPresenter& card) { return Part<Image>(&card, "Cell"); }
  static SceneObject* Icon(CardPresenter& card) { return card.Object()->Find("Icon"); }
  // The shop's "_selectCard" and "_unselectCard" pictures.
  static const Picture* Selected() { return Picture::Get("panel"); }
  static const Picture* Unselected() { return Picture::Get("panel_outline"); }
  float PanelX() { return shop->Object()->GetComponent<RectTransform>()->AnchoredX(); }
  const Picture* GunPicture() { return launcher->GunCurent()->ReferenceSprite(); }
  const Picture* SkinPicture(int i) { return shop->Skins()->Skins[static_cast<size_t>(i)].Sprite; }

  ShopManager* shop = nullptr;
  ButtonShop* button = nullptr;
  PageSwiper* swiper = nullptr;
  Canon* launcher = nullptr;
  GameProcessManager* flow = nullptr;
};
}  // namespace

TEST_F(ShopScene, CardsOfSkinsNotYetAvailableShowTheirWaveAndOnlyTheOthersArePaged) {
  Start(5);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(Part<SceneObject>(shop, "Carousel/Pages")->ChildCount(), 4u);
  EXPECT_FALSE(LockPanel(Card(0))->ActiveSelf());
  EXPECT_FALSE(LockPanel(Card(1))->ActiveSelf());
  EXPECT_TRUE(LockPanel(Card(2))->ActiveSelf());
  EXPECT_EQ(LockText(Card(2))->GetText(), "UNLOCK ON\nWAVE 8");
  EXPECT_TRUE(LockPanel(Card(3))->ActiveSelf());
  EXPECT_EQ(LockText(Card(3))->GetText(), "UNLOCK ON\nWAVE 12");
  EXPECT_EQ(swiper->TotalAvaliablePages, 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Card(i).Sprite(), SkinPicture(i));
  EXPECT_EQ(PanelX(), 2000.0f);
}

TEST_F(ShopScene, OpeningSelectsTheSavedSkinSwipingPicksAnotherAndClosingBringsTheButtonBack) {
  Start(5, 1);
  EXPECT_EQ(GunPicture(), SkinPicture(1));
  SceneObject* hint = runtime.FindFirst<Tutorial>()->Object();  // the shop's _tutorial
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->ActiveSelf());
  OpenShop();
  EXPECT_TRUE(shop->IsShopShowed());
  EXPECT_FALSE(hint->ActiveSelf()) << "the hint makes way for the open shop";
  Simulate(0.6f);
  EXPECT_EQ(PanelX(), 0.0f);
  EXPECT_EQ(swiper->CurrentPage(), 2);
  EXPECT_EQ(shop->UnlockedCard(), &Card(1));
  EXPECT_EQ(Cell(Card(1))->GetSprite(), Selected());
  EXPECT_NEAR(Icon(Card(1))->LocalScale().x, 1.25f, 1e-3f);
  EXPECT_EQ(data.Read("SkinData.json"), R"({"Skin":1})") << "each selection saves";
  EXPECT_FALSE(flow->IsStartGame()) << "the shop button's tap is not a tap on the play field";

  Swipe(+120);  // the finger moves right: back to page 1
  Simulate(0.6f);
  EXPECT_EQ(swiper->CurrentPage(), 1);
  EXPECT_EQ(Cell(Card(1))->GetSprite(), Unselected());
  EXPECT_NEAR(Icon(Card(1))->LocalScale().x, 1.0f, 1e-3f);
  EXPECT_EQ(Cell(Card(0))->GetSprite(), Selected());
  EXPECT_EQ(shop->Skins()->CurrentSkinNumber, 0);
  EXPECT_EQ(GunPicture(), SkinPicture(0));
  EXPECT_EQ(data.Read("SkinData.json"), R"({"Skin":0})");
  Swipe(-400);  // far to the left: the locked third skin is out of reach
  Simulate(0.6f);
  EXPECT_EQ(swiper->CurrentPage(), 2);

  const float shown = button->Object()->GetComponent<RectTransform>()->AnchoredX();
  EXPECT_EQ(shown, 400.0f) << "slid out while the shop is open";
  Tap(CentreOf(*shop->Object()->Find("Close")));
  Simulate(0.15f);
  EXPECT_GT(PanelX(), 0.0f);
  EXPECT_TRUE(shop->IsShopShowed()) << "until the close slide ends";
  Simulate(0.2f);
  EXPECT_EQ(PanelX(), 2000.0f);
  EXPECT_FALSE(shop->IsShopShowed());
  EXPECT_TRUE(hint->ActiveSelf()) << "and is back once it is closed";
  Simulate(0.4f);
  EXPECT_EQ(button->Object()->GetComponent<RectTransform>()->AnchoredX(), button->StartPosX());
  EXPECT_EQ(swiper->Object()->GetComponent<RectTransform>()->AnchoredX(), 0.0f);
  EXPECT_FALSE(flow->IsStartGame());

  // The first tap of the wave: the shop takes no touch from then on and its button goes for good.
  Tap({270, 480, 0});
  EXPECT_TRUE(flow->IsStartGame());
  EXPECT_FALSE(Part<Image>(shop, "Background")->RaycastTarget);
  EXPECT_FALSE(Cell(Card(0))->RaycastTarget);
  EXPECT_FALSE(button->Press()->Enabled());
  EXPECT_FALSE(hint->Find("Hint")->ActiveInHierarchy())
      << "closing the shop for the wave brings no hint back";
  EXPECT_EQ(runtime.FailureCount(), 0u) << (logLines.empty() ? "" : logLines.back());
}

namespace {
struct WindowShape {
  int width, height;
  int resizedWidth = 0, resizedHeight = 0;  // the window resized (or made fullscreen) once the level runs
};
class ShopOnScreen : public ShopScene, public ::testing::WithParamInterface<WindowShape> {};
}  // namespace

// Measured on screen, so that no change of card count, card size or pages layout can move the
// chosen card off the middle again; in a window of any shape, also after a resize.
TEST_P(ShopOnScreen, EveryPageRestsWithItsCardCentredOnTheScreen) {
  const WindowShape shape = GetParam();
  Screen::SetWindowSize(shape.width, shape.height);
  Start(12);  // every skin open: four pages
  if (shape.resizedWidth) {
    Screen::SetWindowSize(shape.resizedWidth, shape.resizedHeight);
    Step();
  }
  ASSERT_EQ(swiper->TotalAvaliablePages, 4);
  OpenShop();
  Simulate(0.6f);
  ASSERT_TRUE(shop->IsShopShowed()) << "the button is pressed where it is drawn";
  ASSERT_EQ(PanelX(), 0.0f);
  const float middle = static_cast<float>(Screen::Width()) * 0.5f;
  auto cardRect = [this](int page) -> RectTransform& { return *Card(page - 1).Object()->GetComponent<RectTransform>(); };
  for (int page : {1, 2, 3, 4, 2}) {
    SCOPED_TRACE("page " + std::to_string(page));
    swiper->ChangeCurrentPage(page, true);
    Simulate(0.6f);
    EXPECT_NEAR(CentreOf(cardRect(page)).x, middle, 0.5f);
    Vec3 corners[4];
    cardRect(page).ScreenCorners(corners);
    EXPECT_GE(corners[0].x, 0.0f);
    EXPECT_LE(corners[2].x, static_cast<float>(Screen::Width()));
  }
  // A swipe and a tap in the right quarter of the screen rest the same way.
  const float unit = static_cast<float>(Screen::Width()) / 540.0f;
  Swipe(+150 * unit);
  Simulate(0.6f);
  ASSERT_EQ(swiper->CurrentPage(), 1);
  EXPECT_NEAR(CentreOf(cardRect(1)).x, middle, 0.5f);
  Tap({static_cast<float>(Screen::Width()) * 0.9f, static_cast<float>(Screen::Height()) * 0.5f, 0});
  Simulate(0.6f);
  ASSERT_EQ(swiper->CurrentPage(), 2);
  EXPECT_NEAR(CentreOf(cardRect(2)).x, middle, 0.5f);
  Tap({static_cast<float>(Screen::Width()) * 0.2f, static_cast<float>(Screen::Height()) * 0.5f, 0});
  Simulate(0.6f);
  EXPECT_EQ(swiper->CurrentPage(), 1) << "the quarters follow the screen's size";
  Screen::SetSize(540, 960);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, ShopOnScreen,
                         ::testing::Values(WindowShape{540, 960}, WindowShape{1080, 1920}, WindowShape{1080, 1080},
                                           WindowShape{1920, 1080}, WindowShape{540, 960, 1920, 1080},
                                           WindowShape{1920, 1080, 1080, 1920}, WindowShape{1080, 1920, 540, 960}),
                         [](const ::testing::TestParamInfo<WindowShape>& test) {
                           const WindowShape& s = test.param;
                           std::string name = std::to_string(s.width) + "x" + std::to_string(s.height);
                           if (s.resizedWidth)
                             name += "_resized_" + std::to_string(s.resizedWidth) + "x" + std::to_string(s.resizedHeight);
                           return name;
                         });

namespace {
class ShopUnlock : public ShopScene, public ::testing::WithParamInterface<int> {};
}  // namespace

// A skin opens at the level it requires, not one level later: each level here is a skin's
// required level or the one before it.
TEST_P(ShopUnlock, ASkinOpensAtExactlyItsRequiredLevel) {
  const int level = GetParam();
  Start(level);
  ASSERT_NE(shop, nullptr);
  const std::vector<Skin>& skins = shop->Skins()->Skins;
  bool boundary = false;
  int open = 0;
  for (size_t i = 0; i < skins.size(); ++i) {
    const int required = skins[i].RequariedLevel;
    boundary = boundary || required == level || required == level + 1;
    const bool unlocked = level >= required;
    open += unlocked;
    EXPECT_EQ(LockPanel(Card(int(i)))->ActiveSelf(), !unlocked) << "skin " << i << " required at " << required;
    EXPECT_EQ(skins[i].Condition == ECardCondition::Unlock, unlocked) << "skin " << i << " required at " << required;
  }
  EXPECT_TRUE(boundary) << "no skin is required at level " << level << " or the next";
  EXPECT_EQ(swiper->TotalAvaliablePages, open);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShopUnlock, ::testing::Values(3, 4, 7, 8, 11, 12));

TEST_F(ShopScene, LevelOneHasNoShop) {
  Start(1);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->Object()->ActiveInHierarchy());
  swiper->ChangeCurrentPage(1, false);  // nobody listens to the pages
  EXPECT_FALSE(data.Exists("SkinData.json"));
  Tap({470, 812, 0});  // where the button would be: the play field
  EXPECT_TRUE(flow->IsStartGame());
}

namespace {
class ShopCards : public RuntimeFixture {};
}  // namespace

// Card i shows catalogue row i: a shop with a card too few or too many is refused at its start,
// naming both counts, rather than showing a wrong skin or reading past the rows.
TEST_F(ShopCards, ACardCountOtherThanTheCataloguesIsRefused) {
  auto catalogue = std::make_shared<SkinsSO>();
  catalogue->Skins.resize(3);
  for (size_t cards : {2u, 4u}) {
    SCOPED_TRACE(cards);
    logLines.clear();
    {
      Runtime::BuildScope scope(runtime);
      auto* shop = runtime.CreateObject("Shop")->AddComponent<ShopManager>();
      DataValue unsetCards = DataValue::List();
      for (size_t i = 0; i < cards; ++i) unsetCards.Push(DataValue());
      DeclaredFields(*shop).Set("_skinsSO", catalogue).Set("_Skins", std::move(unsetCards));
    }
    Step();
    EXPECT_TRUE(LogHas("_Skins has " + std::to_string(cards) + " cards but the catalogue")) << logLines.size();
    EXPECT_TRUE(LogHas("has 3 skins"));
  }
}
