#include <gtest/gtest.h>

#include "support/FieldNames.h"

// The names the shop templates use, in declared order: a renamed or dropped declaration would
// silently stop a file setting it.
TEST(ShopFieldNames, EveryShopComponentDeclaresItsFieldsByNameInOrder) {
  const std::vector<FieldNamesCase> cases = {
      {"CustomButton", {"_clickedSprite", "_pressingDepth", "_actions", "_pointerDown", "IgnorePress"}},
      {"ButtonShop", {"_customButton", "_background", "_arrow", "_hidePositionX", "OnTapButton"}},
      {"PageSwiper", {"PageChanged", "percentThreshold", "easingDuration", "pageWidth", "TotalAvaliablePages"}},
      {"ShopManager",
       {"_Skins", "_pageSwiper", "_buttonShop", "_skinSelector", "_tutorial", "_shopImage", "_selectCard",
        "_unselectCard", "_skinsSO"}},
      {"CardPresenter", {"_manIcon", "_cell", "_lockPanel", "_lockText"}},
  };
  for (const FieldNamesCase& c : cases) EXPECT_EQ(DeclaredFieldNames(c.type), c.fields) << c.type;
}
