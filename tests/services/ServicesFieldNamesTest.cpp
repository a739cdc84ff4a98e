#include <gtest/gtest.h>

#include "support/FieldNames.h"

// The vibration switch's names as the top panel's template sets them, in declared order.
TEST(ServicesFieldNames, TheVibrationSwitchDeclaresItsFieldsByNameInOrder) {
  EXPECT_EQ(DeclaredFieldNames("HapticButton"), (std::vector<std::string>{"PhoneImage", "On", "Off", "IsVibro"}));
}
