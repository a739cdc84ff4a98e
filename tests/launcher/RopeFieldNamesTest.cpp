#include <gtest/gtest.h>

#include "support/FieldNames.h"

// The slingshot's and its rope's names as the launcher template sets them, in declared order; the
// slingshot's own two follow the gun base's.
TEST(RopeFieldNames, TheSlingshotAndItsRopeDeclareTheirFieldsByNameInOrder) {
  EXPECT_EQ(DeclaredFieldNames("RopeGunVisual"),
            (std::vector<std::string>{"_ropeRenderer", "_ropeStart", "_ropeEnd", "_Wave1", "_Wave2", "_Wave3"}));
  std::vector<std::string> gun = DeclaredFieldNames("RopeGun");
  const std::vector<std::string> base = DeclaredFieldNames("GunBase");
  ASSERT_EQ(gun.size(), base.size() + 2);
  EXPECT_EQ(std::vector<std::string>(gun.begin(), gun.begin() + static_cast<long>(base.size())), base);
  EXPECT_EQ(std::vector<std::string>(gun.end() - 2, gun.end()), (std::vector<std::string>{"_maxDistance", "_ropeGunVisual"}));
}
