#include <gtest/gtest.h>

#include "support/Recorder.h"
#include "support/RuntimeFixture.h"

namespace {
// Switches another object on or off from inside its own enable or disable call.
class Toggler : public Component {
  CAROM_COMPONENT(Toggler)
 public:
  SceneObject* target = nullptr;

 protected:
  void HandleEnable() override {
    if (target) target->SetActive(true);
  }
  void HandleDisable() override {
    if (target) target->SetActive(false);
  }
};

class ActivationReentryTest : public RuntimeFixture {
 protected:
  ActivationReentryTest() { Journal().clear(); }
  SceneObject* Recorded(const std::string& label, SceneObject* parent = nullptr) {
    SceneObject* o = runtime.CreateObject(label, parent);
    o->AddComponent<Recorder>()->label = label;
    return o;
  }
};
}  // namespace

// The nested change walks a subtree big enough to outgrow any list the outer one is walking.
TEST_F(ActivationReentryTest, AHandlerSwitchingABigSubtreeOnOrOffLeavesTheOuterChangeComplete) {
  SceneObject* crowd = Recorded("crowd");
  for (int i = 0; i < 40; ++i) Recorded(std::string("c").append(std::to_string(i)), crowd);
  crowd->SetActive(false);
  SceneObject* root = runtime.CreateObject("root");
  root->SetActive(false);  // its children are created when it is first switched on
  runtime.CreateObject("switch", root)->AddComponent<Toggler>()->target = crowd;
  Recorded("after", root);
  Journal().clear();

  root->SetActive(true);
  ASSERT_EQ(Journal().size(), 43u);
  EXPECT_EQ(Journal().front(), "after.HandleCreate");
  EXPECT_EQ(Journal()[1], "crowd.HandleEnable");
  EXPECT_EQ(Journal().back(), "after.HandleEnable");
  Journal().clear();
  root->SetActive(false);
  ASSERT_EQ(Journal().size(), 42u);
  EXPECT_EQ(Journal().front(), "crowd.HandleDisable");
  EXPECT_EQ(Journal().back(), "after.HandleDisable");
}
