#include <gtest/gtest.h>

#include <vector>

#include "core/scene/Ref.h"
#include "support/RuntimeFixture.h"
#include "tools/Tools.h"

namespace {
// Records each effect and whether the tool's object was still there to make it.
class RecordingTool : public Tools {
  CAROM_COMPONENT(RecordingTool)
 public:
  std::vector<bool>* effects = nullptr;

 protected:
  void MakeEffect() override { effects->push_back(Object()->ActiveInHierarchy()); }
};

class ToolsTest : public RuntimeFixture {};
}  // namespace

TEST_F(ToolsTest, SettingAToolOffMakesItsEffectOnceThenRemovesTheTool) {
  std::vector<bool> effects;
  SceneObject* o = runtime.CreateObject("Tool");
  auto* tool = o->AddComponent<RecordingTool>();
  tool->effects = &effects;
  Ref<SceneObject> alive = o;
  Step();

  tool->UseTool();
  ASSERT_EQ(effects, std::vector<bool>{true});  // the effect runs first, on a live tool
  Step();
  EXPECT_EQ(alive.Get(), nullptr);
  EXPECT_EQ(effects.size(), 1u);
}
