/*
 * Checks that engine components can be filled from scene JSON, by building small scenes from
 * inline text and reading the resulting members back. The fixture parses the text, hands it to an
 * AssetLibrary on the test's runtime and returns the first root object. Three tests cover physics
 * with navigation, rendering and UI; a fourth feeds in bad values and inspects the text of the
 * DataError. No scene file is needed, but the library still points at the project's assets folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data/DataError.h"
#include "core/data/Json.h"
#include "core/navigation/NavMeshAgent.h"
#include "core/navigation/NavMeshSurface.h"
#include "core/physics/BoxCollider.h"
#include "core/physics/CapsuleCollider.h"
#include "core/physics/Rigidbody.h"
#include "core/physics/SphereCollider.h"
#include "core/render/Animator.h"
#include "core/render/Camera.h"
#include "core/render/Light.h"
#include "core/render/LineRenderer.h"
#include "core/render/Material.h"
#include "core/render/MeshRenderer.h"
#include "core/render/ParticleEffect.h"
#include "core/render/Picture.h"
#include "core/render/SkinnedMeshRenderer.h"
#include "core/render/SpriteRenderer.h"
#include "core/ui/Canvas.h"
#include "core/ui/HorizontalLayout.h"
#include "core/ui/Image.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/RectTransform.h"
#include "core/ui/SkeletonGraphic.h"
#include "core/ui/Text.h"
#include "scenes/AssetLibrary.h"
#include "support/RuntimeFixture.h"

namespace {
class EngineComponentDeclarations : public RuntimeFixture {
 protected:
  // The name "test.json" goes both to the parser and to the scene builder, so an error from either
  // step can name the file. A scene without objects gives null, which is why callers assert the
  // result before using it. With several roots, the ones after the first are not returned.
  SceneObject* Build(const std::string& json) {
    auto roots = library.BuildScene(Json::Parse(json, "test.json"), "test.json");
    return roots.empty() ? nullptr : roots.front();
  }
  // Turns the expected DataError into its message. If the build succeeds, the returned marker
  // holds none of the texts the caller searches for, so the checks fail and print it. Other
  // exception types pass through.
  std::string Failure(const std::string& json) {
    try {
      Build(json);
    } catch (const DataError& e) {
      return e.what();
    }
    return "(built without an error)";
  }
  // `runtime` belongs to the base class, which is constructed before this member, so it is ready
  // to be passed here.
  AssetLibrary library{runtime, std::string(CAROM_SOURCE_DIR) + "/assets"};
};
}  // namespace

// One object carries all six components, so the test also shows that their values do not get mixed
// up, as with the two different "Radius"-like sizes of the sphere and the agent surface.
TEST_F(EngineComponentDeclarations, PhysicsAndNavigationFieldsAreSet) {
  SceneObject* o = Build(R"({"objects": [{"name": "Wall", "components": [
    {"type": "BoxCollider", "Center": [0, 1, 0], "Size": [4, 2, 1], "IsTrigger": true, "Nav": "Walkable"},
    {"type": "SphereCollider", "Radius": 0.25},
    {"type": "CapsuleCollider", "Height": 3, "Direction": 2},
    {"type": "Rigidbody", "Mass": 2.5, "IsKinematic": true, "UseGravity": false},
    {"type": "NavMeshSurface", "AgentTypeID": 1, "AgentRadius": 1.2, "CellSize": 0.4, "LayerMask": 257},
    {"type": "NavMeshAgent", "Speed": 6, "StoppingDistance": 0.5, "IsStopped": true}]}]})");
  ASSERT_TRUE(o);
  auto* box = o->GetComponent<BoxCollider>();
  EXPECT_EQ(box->Size(), Vec3(4, 2, 1));
  EXPECT_EQ(box->Center(), Vec3(0, 1, 0));
  EXPECT_TRUE(box->IsTrigger());
  // Enums are written by name: the text "Walkable" becomes NavRole::Walkable.
  EXPECT_EQ(box->Nav, NavRole::Walkable);
  EXPECT_FLOAT_EQ(o->GetComponent<SphereCollider>()->Radius(), 0.25f);
  EXPECT_EQ(o->GetComponent<CapsuleCollider>()->Direction(), 2);
  EXPECT_FLOAT_EQ(o->GetComponent<Rigidbody>()->Mass, 2.5f);
  EXPECT_TRUE(o->GetComponent<Rigidbody>()->IsKinematic);
  // 257 is 256 + 1, so bits 0 and 8 are set. A mask cut down to eight bits would read back as 1.
  EXPECT_EQ(o->GetComponent<NavMeshSurface>()->LayerMask, 257);
  EXPECT_FLOAT_EQ(o->GetComponent<NavMeshSurface>()->AgentRadius, 1.2f);
  EXPECT_FLOAT_EQ(o->GetComponent<NavMeshAgent>()->Speed, 6.0f);
  EXPECT_TRUE(o->GetComponent<NavMeshAgent>()->IsStopped);
}

// Materials appear in two forms: an object with "Color" and "Emission" for the mesh, and a bare
// colour string for the skinned mesh. Both must end up as a shared material on the renderer.
TEST_F(EngineComponentDeclarations, RenderFieldsAreSet) {
  SceneObject* o = Build(R"({"objects": [{"name": "Look", "children": [{"name": "Pivot"}], "components": [
    {"type": "Camera", "FieldOfView": 50, "BackgroundColor": "#102030"},
    {"type": "Light", "Intensity": 0.8},
    {"type": "MeshRenderer", "Kind": "Cylinder", "Size": [1, 2, 1], "Material": {"Color": [1, 0, 0], "Emission": [0, 0, 1]}},
    {"type": "SkinnedMeshRenderer", "Material": "#00ff00", "BlendShapeWeights": [40]},
    {"type": "LineRenderer", "Width": 0.1, "Positions": [[0, 0, 0], [0, 0, 5]]},
    {"type": "SpriteRenderer", "Size": [2, 3], "Color": [1, 1, 1, 0.5]},
    {"type": "ParticleEffect", "Looping": true, "Bursts": [{"Time": 0.5, "Count": 7}], "Gravity": [0, 0, 0]},
    {"type": "Animator", "States": [{"Name": "Load", "Kind": "Load", "Loop": false, "Next": "Idle"}, {"Name": "Idle"}],
     "Transitions": {"Shoot": "Load"}, "DefaultState": "Idle", "Target": "Look/Pivot"}]}]})");
  ASSERT_TRUE(o);
  EXPECT_FLOAT_EQ(o->GetComponent<Camera>()->FieldOfView, 50.0f);
  // In "#102030" the middle pair is green: hex 20 is 32, and 32 / 255 is about 0.1255. The
  // tolerance absorbs float rounding.
  EXPECT_NEAR(o->GetComponent<Camera>()->BackgroundColor.g, 0x20 / 255.0f, 1e-4);
  EXPECT_FLOAT_EQ(o->GetComponent<Light>()->Intensity, 0.8f);
  // The skinned renderer is a mesh renderer too: take the first exact one.
  MeshRenderer* mesh = nullptr;
  // Comparing the type name excludes derived renderers, and it is also what makes the unchecked
  // static_cast valid.
  for (auto& c : o->Components())
    if (std::string(c->TypeName()) == "MeshRenderer") mesh = static_cast<MeshRenderer*>(c.get());
  ASSERT_TRUE(mesh && mesh->SharedMaterial());
  EXPECT_EQ(mesh->Kind, PrimitiveKind::Cylinder);
  EXPECT_FLOAT_EQ(mesh->SharedMaterial()->Color.r, 1.0f);
  EXPECT_FLOAT_EQ(mesh->SharedMaterial()->Emission.b, 1.0f);
  auto* skinned = o->GetComponent<SkinnedMeshRenderer>();
  EXPECT_FLOAT_EQ(skinned->GetBlendShapeWeight(0), 40.0f);
  // "#00ff00" has green at hex ff, so 255 / 255 gives 1.
  EXPECT_FLOAT_EQ(skinned->SharedMaterial()->Color.g, 1.0f);
  auto* line = o->GetComponent<LineRenderer>();
  ASSERT_EQ(line->PositionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), Vec3(0, 0, 5));
  // The file sets just "Width", so this shows that the one key reaches the far end of the line
  // too.
  EXPECT_FLOAT_EQ(line->EndWidth, 0.1f);
  EXPECT_FLOAT_EQ(o->GetComponent<SpriteRenderer>()->Size.y, 3.0f);
  auto* particles = o->GetComponent<ParticleEffect>();
  EXPECT_TRUE(particles->Looping);
  ASSERT_EQ(particles->Bursts.size(), 1u);
  EXPECT_EQ(particles->Bursts[0].Count, 7);
  auto* animator = o->GetComponent<Animator>();
  ASSERT_EQ(animator->States.size(), 2u);
  EXPECT_EQ(animator->States[0].Kind, Animator::Motion::Load);
  EXPECT_EQ(animator->States[0].Next, "Idle");
  EXPECT_EQ(animator->Transitions.at("Shoot"), "Load");
  // The file writes the path from the root, "Look/Pivot", while Find starts below `o` and takes
  // "Pivot". Both must lead to the same child.
  EXPECT_EQ(animator->Target.Get(), o->Find("Pivot"));
}

// The components sit on four children under the canvas, so each group of checks first looks up its
// child by name.
TEST_F(EngineComponentDeclarations, UiFieldsAreSet) {
  SceneObject* o = Build(R"({"objects": [{"name": "Ui", "components": [{"type": "Canvas", "SortOrder": 3}], "children": [
    {"name": "Bar", "components": [
      {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1], "SizeDelta": [-40, 60],
       "AnchoredPosition": [0, -20]},
      {"type": "ProgressBar", "Value": 0.25, "Color": [0, 1, 0]},
      {"type": "HorizontalLayout", "PaddingLeft": 12, "Spacing": 4}]},
    {"name": "Label", "components": [{"type": "RectTransform"},
      {"type": "Text", "Text": "Wave 1", "FontSize": 40, "Align": "UpperLeft", "ShadowOffset": {"x": 1, "y": -1}}]},
    {"name": "Icon", "components": [{"type": "RectTransform"},
      {"type": "Image", "ImageType": "Filled", "FillAmount": 0.5, "RaycastTarget": false}]},
    {"name": "Hand", "components": [{"type": "RectTransform"}, {"type": "SkeletonGraphic"}]}]}]})");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->GetComponent<Canvas>()->SortOrder, 3);
  auto* rect = o->Find("Bar")->GetComponent<RectTransform>();
  EXPECT_EQ(rect->AnchorMin(), Vec2(0, 1));
  EXPECT_EQ(rect->Pivot(), Vec2(0.5f, 1));
  EXPECT_EQ(rect->SizeDelta(), Vec2(-40, 60));
  EXPECT_EQ(rect->AnchoredPosition(), Vec2(0, -20));
  EXPECT_FLOAT_EQ(o->Find("Bar")->GetComponent<ProgressBar>()->Value(), 0.25f);
  EXPECT_FLOAT_EQ(o->Find("Bar")->GetComponent<ProgressBar>()->Color.r, 0.0f);
  EXPECT_FLOAT_EQ(o->Find("Bar")->GetComponent<HorizontalLayout>()->PaddingLeft, 12.0f);
  auto* text = o->Find("Label")->GetComponent<Text>();
  EXPECT_EQ(text->GetText(), "Wave 1");
  EXPECT_EQ(text->Align, Text::Alignment::UpperLeft);
  // This offset is written as an object with x and y, while the RectTransform vectors are arrays;
  // a Vec2 accepts both forms.
  EXPECT_EQ(text->ShadowOffset, Vec2(1, -1));
  auto* image = o->Find("Icon")->GetComponent<Image>();
  EXPECT_EQ(image->ImageType, Image::Type::Filled);
  EXPECT_FALSE(image->RaycastTarget);
  // The file gives this component no values, so its presence is what is checked.
  EXPECT_TRUE(o->Find("Hand")->GetComponent<SkeletonGraphic>());
}

TEST_F(EngineComponentDeclarations, BadValuesNameTheFileObjectComponentAndField) {
  // Each entry pairs a faulty scene with the text its error must contain. The faults are a vector
  // with too few numbers (twice), an unknown picture, a misspelt key inside a material, an unknown
  // enum name and a list of five blend shape weights. For the nested key the expected text is the
  // dotted path, "Material.Colour".
  struct Case {
    const char* json;
    const char* mentions;
  } cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "Size": [1, 2]}]}]})", "\"Size\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "Sprite": "no-such-picture"}]}]})", "no-such-picture"},
      {R"({"objects": [{"name": "A", "components": [{"type": "RectTransform", "Pivot": [0.5]}]}]})", "\"Pivot\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "Material": {"Colour": [1, 0, 0]}}]}]})", "Material.Colour"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Text", "Align": "Centre"}]}]})", "\"Align\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "SkinnedMeshRenderer", "BlendShapeWeights": [1, 2, 3, 4, 5]}]}]})", "BlendShapeWeights"},
  };
  for (const Case& c : cases) {
    const std::string m = Failure(c.json);
    // The three searches cover the file, the object and the faulty part. The object name is
    // searched for with its quotes, since a bare A could match elsewhere in the message.
    EXPECT_NE(m.find("test.json"), std::string::npos) << m;
    EXPECT_NE(m.find("\"A\""), std::string::npos) << m;
    EXPECT_NE(m.find(c.mentions), std::string::npos) << m;
  }
}
