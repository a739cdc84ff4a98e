#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "core/render/Camera.h"
#include "core/render/MeshRenderer.h"
#include "core/scene/Runtime.h"
#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Text.h"
#include "engine/render/GlRenderer.h"
#include "engine/window/Window.h"
#include "support/OffscreenWindow.h"
#include "support/UiRect.h"
#include "support/TempDir.h"

namespace {
// A hidden window drawn offscreen (SDL_VIDEODRIVER=offscreen unless set), with its renderer.
struct OffscreenView {
  OffscreenView(int width, int height) : window(OffscreenWindow(width, height)), renderer(rt) {}
  Runtime rt;
  Window window;
  GlRenderer renderer;
};

struct Pixels {
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  // (x, y) with y up from the bottom, as screen positions are.
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(h - 1 - y) * w + x) * 3]; }
};
}  // namespace

// A known scene drawn offscreen (SDL_VIDEODRIVER=offscreen): a red box in front of the camera,
// a yellow capsule above it, a green square in the top-left corner and a black text on a white panel at the bottom.
TEST(Screenshot, ObjectsAndTextAppearWhereTheyMustBe) {
  OffscreenView view(270, 480);
  Runtime& rt = view.rt;
  GlRenderer& renderer = view.renderer;

  SceneObject* cam = rt.CreateObject("Camera");
  auto* camera = cam->AddComponent<Camera>();
  camera->BackgroundColor = {0, 0, 1, 1};
  SceneObject* box = rt.CreateObject("Box");
  box->SetPosition({0, 0, 6});
  box->AddComponent<MeshRenderer>(PrimitiveKind::Box, Vec3{2, 2, 2}, Material::Make({1, 0, 0, 1}));

  // A capsule above it: its straight middle band must be drawn, not only its round ends.
  SceneObject* capsule = rt.CreateObject("Capsule");
  capsule->SetPosition({0, 3.2f, 8});
  capsule->AddComponent<MeshRenderer>(PrimitiveKind::Capsule, Vec3{1, 2.5f, 1}, Material::Make({1, 1, 0, 1}));

  SceneObject* canvas = rt.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  UiRect(rt, "ui", canvas, {.anchorMin = Vec2{0, 1}, .anchorMax = Vec2{0, 1}, .anchored = Vec2{150, -150}, .size = Vec2{200, 200}})->Object()->AddComponent<Image>()->Color = {0, 1, 0, 1};
  RectTransform* panel = UiRect(rt, "ui", canvas, {.anchorMin = Vec2{0.5f, 0}, .anchorMax = Vec2{0.5f, 0}, .anchored = Vec2{0, 200}, .size = Vec2{900, 240}});
  panel->Object()->AddComponent<Image>()->Color = Colour::White();
  RectTransform* label = UiRect(rt, "ui", panel->Object(), {.anchorMin = Vec2{0.5f, 0.5f}, .anchorMax = Vec2{0.5f, 0.5f}, .anchored = Vec2{0, 0}, .size = Vec2{900, 240}});
  auto* text = label->Object()->AddComponent<Text>("HELLO");
  text->FontSize = 150;
  text->Color = Colour::Black();

  rt.Frame(1.0f / 60);
  Pixels px;
  renderer.ReadPixels(px.rgb, px.w, px.h);
  ASSERT_EQ(px.w, 270);
  ASSERT_EQ(px.h, 480);
  auto expect = [&](int x, int y, int r, int g, int b, const char* what) {
    const uint8_t* p = px.At(x, y);
    EXPECT_NEAR(p[0], r, 60) << what;
    EXPECT_NEAR(p[1], g, 60) << what;
    EXPECT_NEAR(p[2], b, 60) << what;
  };
  // The box face towards the camera is lit red (shading may darken it).
  const uint8_t* centre = px.At(135, 240);
  EXPECT_GT(centre[0], 90);
  EXPECT_LT(centre[1], 40);
  EXPECT_LT(centre[2], 40);
  expect(250, 300, 0, 0, 255, "background beside the box");
  const uint8_t* band = px.At(135, 406);
  // The near side, lit as it faces; a wrongly culled band shows the darker far side instead.
  EXPECT_GT(band[0], 170) << "capsule body";
  EXPECT_GT(band[1], 170) << "capsule body";
  EXPECT_LT(band[2], 60) << "capsule body";
  // Scale 0.25: the green square spans x 12.5..62.5 and y 417.5..467.5.
  expect(37, 442, 0, 255, 0, "green square");
  // The panel spans y 20..80; the text is in its middle and must put dark pixels there, while
  // the panel's ends stay white.
  expect(30, 50, 255, 255, 255, "panel left end");
  int dark = 0;
  for (int y = 35; y < 66; ++y)
    for (int x = 70; x < 200; ++x) dark += px.At(x, y)[0] < 80;
  EXPECT_GT(dark, 150) << "the text's glyphs";
  EXPECT_LT(dark, 130 * 31 - 500) << "a text, not a filled block";

  // The PNG is written the same way.
  const TempDir dir;
  const std::string path = dir.File("screenshot_test.png");
  renderer.WritePng(path);
  EXPECT_TRUE(std::ifstream(path).good());
}

// A level built at its own scale: a green floor hundreds of units away from a camera that reaches
// 3000 keeps its colour instead of fading into the background.
TEST(Screenshot, DistantObjectsWithinTheCameraReachKeepTheirColour) {
  OffscreenView view(64, 64);
  Runtime& rt = view.rt;
  GlRenderer& renderer = view.renderer;

  auto* camera = rt.CreateObject("Camera")->AddComponent<Camera>();
  camera->BackgroundColor = {0, 0, 1, 1};
  camera->NearClip = 1;
  camera->FarClip = 3000;
  SceneObject* box = rt.CreateObject("Box");
  box->SetPosition({0, 0, 500});
  box->AddComponent<MeshRenderer>(PrimitiveKind::Box, Vec3{400, 400, 10}, Material::Make({0, 1, 0, 1}));

  rt.Frame(1.0f / 60);
  Pixels px;
  renderer.ReadPixels(px.rgb, px.w, px.h);
  const uint8_t* p = px.At(32, 32);
  EXPECT_GT(p[1], 120) << "lit green";
  EXPECT_LT(p[2], 40) << "no haze of the background's blue";
}

// White letters on a white ground read only by their outline: a dark ring round every glyph,
// as wide as asked, and none where no outline is asked for.
TEST(Screenshot, AnOutlinedTextDrawsADarkRingRoundItsLetters) {
  OffscreenView view(270, 480);
  Runtime& rt = view.rt;
  GlRenderer& renderer = view.renderer;
  rt.CreateObject("Camera")->AddComponent<Camera>()->BackgroundColor = Colour::White();
  SceneObject* canvas = rt.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform* label = UiRect(rt, "ui", canvas, {.anchored = Vec2{0, 0}, .size = Vec2{1000, 300}});
  auto* text = label->Object()->AddComponent<Text>("SNOW");
  text->FontSize = 200;
  text->Color = Colour::White();

  auto darkPixels = [&] {
    rt.Frame(1.0f / 60);
    Pixels px;
    renderer.ReadPixels(px.rgb, px.w, px.h);
    int dark = 0;
    for (int y = 200; y < 280; ++y)
      for (int x = 0; x < 270; ++x) dark += px.At(x, y)[0] < 100;
    return dark;
  };
  EXPECT_EQ(darkPixels(), 0) << "no outline asked for";
  text->OutlineColor = {0.1f, 0.1f, 0.2f, 1};
  text->OutlineWidth = 6;
  const int thin = darkPixels();
  EXPECT_GT(thin, 300) << "an outline round four letters";
  text->OutlineWidth = 12;
  EXPECT_GT(darkPixels(), thin * 3 / 2) << "a wider outline";
}
