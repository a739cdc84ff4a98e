/*
 * Builds one arena from the real template with a palette component that overrides two colours,
 * then compares the colours of the resulting materials with expected hex values. Place has to run
 * before any check, because it fills the pointer that the lookups by path start from. The test
 * covers both directions: parts named by the palette take its colours, and the ground, the floor
 * and the wall caps keep their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data/Json.h"
#include "core/render/MeshRenderer.h"
#include "support/GameScene.h"

namespace {
// The shared arena template from the real files, placed as a level places it, with a palette that
// changes one colour.
class ArenaPaletteTest : public GameSceneFixture {
 protected:
  void Place(const std::string& palette) {
    const std::string scene = R"({"objects": [{"template": "level/Arena", "name": "Field", "components": [)" + palette + "]}]}";
    for (SceneObject* root : library.BuildScene(Json::Parse(scene, "arena.json"), "arena.json"))
      if (root->Name() == "Field") field = root;
    ASSERT_NE(field, nullptr);
  }
  // Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x102030 gives 16/255, 32/255 and
  // 48/255.
  static Colour Hex(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
  }
  static void ExpectColour(const SceneObject& o, Colour want) {
    const MeshRenderer* r = o.GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr) << o.Path();
    const Colour got = r->SharedMaterial()->Color;
    // One step of an 8-bit channel is about 0.0039, so this tolerance still fails a colour that is
    // off by one.
    EXPECT_NEAR(got.r, want.r, 1e-4f) << o.Path();
    EXPECT_NEAR(got.g, want.g, 1e-4f) << o.Path();
    EXPECT_NEAR(got.b, want.b, 1e-4f) << o.Path();
  }
  SceneObject* field = nullptr;
};
}  // namespace

TEST_F(ArenaPaletteTest, ALevelsColoursReachEveryStripeAndWallAndTheRestKeepTheTemplates) {
  Place(R"({"type": "ArenaPalette", "Stripes": "#102030", "Walls": "#ff0000"})");
  // The template's own ground and floor colours (assets/templates/level/Arena.json).
  ExpectColour(*field->Find("Ground"), Hex(0x6fb552));
  ExpectColour(*field->Find("Floor"), Hex(0x84c960));
  SceneObject* stripes = field->Find("Floor/Stripes");
  ASSERT_NE(stripes, nullptr);
  // The fixed count keeps the loop below from passing over an empty list.
  ASSERT_EQ(stripes->ChildCount(), 9u);
  for (SceneObject* stripe : stripes->Children()) ExpectColour(*stripe, Hex(0x102030));
  for (const char* wall : {"WallLeft", "WallRight", "WallFar", "WallHome"}) {
    ExpectColour(*field->Find(wall), Hex(0xff0000));
    ExpectColour(*field->Find(std::string(wall) + "/Cap"), Hex(0xf4e8cf));  // not part of the palette
  }
}
