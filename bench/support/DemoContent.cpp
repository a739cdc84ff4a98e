/*
 * Builds a small playable-looking scene out of primitives, sprites, particles and UI elements, all
 * created in the Runtime the caller passes in. Small helpers each make or dress one object, and
 * the public builders combine them into a camera with light, a field and a HUD. The parts meet at
 * the aim line: the field creates it, the HUD finds it by name, and pointer events on the HUD's
 * full-screen area bend it through the main camera. The field must therefore exist before the HUD
 * is built.
 */
#include "support/DemoContent.h"

#include "core/render/Animator.h"
#include "core/render/Camera.h"
#include "core/render/GroundShadow.h"
#include "core/render/Light.h"
#include "core/render/LineRenderer.h"
#include "core/render/MeshRenderer.h"
#include "core/render/ParticleEffect.h"
#include "core/render/Picture.h"
#include "core/render/SkinnedMeshRenderer.h"
#include "core/render/SpriteRenderer.h"
#include "core/scene/Runtime.h"
#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/RectTransform.h"
#include "core/ui/SkeletonGraphic.h"
#include "core/ui/Text.h"
#include "core/ui/PointerEvents.h"
#include "core/services/Log.h"
#include <cstdio>

namespace DemoContent {
namespace {
// The demo's play field: a drag swings the aim line, a release logs where it points.
class DemoAim : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
  CAROM_COMPONENT(DemoAim)

 public:
  // Filled in by BuildHud. While it is empty, Aim returns early and dragging has no effect.
  Ref<LineRenderer> Line;
  void HandlePointerDown(const PointerEventData& e) override { Aim(e.Position); }
  void HandleDrag(const PointerEventData& e) override { Aim(e.Position); }
  // Logs the pointer's screen position, not the world point under it. The line keeps the end that
  // the last press or drag gave it.
  void HandlePointerUp(const PointerEventData& e) override {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Demo: released at %.0f, %.0f", e.Position.x, e.Position.y);
    Log::Write(buf);
  }

 private:
  // Turns a screen position into a point on the plane y = 1, the height of the aim line's own
  // points, and moves the line's end there. Without a main camera or a line it does nothing.
  void Aim(Vec3 screen) {
    Camera* cam = Camera::Main();
    if (!cam || !Line) return;
    // Where the pointer's ray meets the aim height.
    Ray r = cam->ScreenPointToRay(screen);
    // A level or rising ray would not meet the plane in front of a camera above it, and one close
    // to level would meet it very far away. Leaving here also keeps the division below away from
    // zero.
    if (r.Direction.y > -1e-3f) return;
    // Solves Origin.y + t * Direction.y = 1 for t. From a height of 19 with Direction.y = -0.9, t
    // is -18 / -0.9 = 20, and 19 - 18 gives y = 1.
    Vec3 p = r.GetPoint((1.0f - r.Origin.y) / r.Direction.y);
    // BuildField draws the line with three points, so the first aim drops the bend and leaves a
    // straight line. Only index 1 is written; the start stays where BuildField put it.
    Line->SetPositionCount(2);
    Line->SetPosition(1, p);
  }
};

// Sinks while held and logs its clicks.
class DemoButton : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
  CAROM_COMPONENT(DemoButton)

 public:
  // Moves relative to the current position, so the button returns to its place only if each press
  // is matched by one release. Both handlers must use the same 6.
  void HandlePointerDown(const PointerEventData&) override { Object()->SetPosition(Object()->Position() - Vec3{0, 6, 0}); }
  void HandlePointerUp(const PointerEventData&) override { Object()->SetPosition(Object()->Position() + Vec3{0, 6, 0}); }
  void HandlePointerClick(const PointerEventData&) override { Log::Write("Demo: play pressed"); }
};

// `at` is relative to the parent, so moving the parent carries its parts along. The material is
// shared, not copied: parts given the same pointer change together.
MeshRenderer* Part(Runtime& rt, SceneObject* parent, const char* name, PrimitiveKind kind, Vec3 size, Vec3 at,
                   std::shared_ptr<Material> m) {
  SceneObject* o = rt.CreateObject(name, parent);
  o->SetLocalPosition(at);
  return o->AddComponent<MeshRenderer>(kind, size, std::move(m));
}

// Where both anchors are equal, `size` is the rectangle's own size. Where they span the parent, it
// is added to the parent's size, so zero fills the parent and a negative value leaves a margin.
RectTransform* UiObject(Runtime& rt, SceneObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos,
                        Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  SceneObject* o = rt.CreateObject(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->SetAnchors(anchorMin, anchorMax);
  r->SetPivot(pivot);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return r;
}

Image* AddImage(SceneObject* o, const char* picture, Colour c, bool sliced = false) {
  auto* img = o->AddComponent<Image>();
  img->Sprite = Picture::Get(picture);
  img->Color = c;
  if (sliced) img->ImageType = Image::Type::Sliced;
  return img;
}

Text* AddText(SceneObject* o, const char* s, float size, Colour c, Text::Alignment a = Text::Alignment::MiddleCenter) {
  auto* t = o->AddComponent<Text>(s);
  t->FontSize = size;
  t->Color = c;
  t->Align = a;
  return t;
}
}  // namespace

// Returns the camera only; the light is a separate root object that the caller reaches through the
// runtime.
SceneObject* BuildCameraAndLight(Runtime& rt) {
  SceneObject* cam = rt.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->SetPosition({0, 19, -12});
  // From 19 up, a 58 degree pitch brings the middle of the view to the ground 19 / tan 58, about
  // 11.9 units ahead. Starting at z = -12, that is close to the world origin.
  cam->SetRotation(Quat::Euler(58, 0, 0));
  auto* c = cam->AddComponent<Camera>();
  c->FieldOfView = 55;
  c->BackgroundColor = {0.62f, 0.82f, 0.95f, 1};
  SceneObject* light = rt.CreateObject("Light");
  light->SetRotation(Quat::Euler(55, -30, 0));
  light->AddComponent<Light>();
  return cam;
}

// `position` is in world space even when a parent is given. The visible parts hang under Model,
// while the shadow and the animator sit on the unit's root, which is what callers move, turn and
// ask for its Animator.
SceneObject* BuildUnit(Runtime& rt, Vec3 position, Colour body, SceneObject* parent) {
  SceneObject* unit = rt.CreateObject("Unit", parent);
  unit->SetPosition(position);
  SceneObject* model = rt.CreateObject("Model", unit);
  auto bodyMat = Material::Make(body, "unit body");
  // Made on the first call and shared by the eyes of every unit after that, in later runtimes too,
  // so changing it would change them all. The body material is made anew for each unit.
  static auto dark = Material::Make({0.15f, 0.15f, 0.2f, 1}, "eye");
  SceneObject* b = rt.CreateObject("Body", model);
  // Half of the capsule's height of 1.5, so its bottom rests at the unit's origin. The head's top
  // comes to 1.55 + 0.4 = 1.95.
  b->SetLocalPosition({0, 0.75f, 0});
  b->AddComponent<SkinnedMeshRenderer>(PrimitiveKind::Capsule, Vec3{0.9f, 1.5f, 0.9f}, bodyMat);
  Part(rt, model, "Head", PrimitiveKind::Sphere, {0.8f, 0.8f, 0.8f}, {0, 1.55f, 0}, bodyMat);
  // The eyes lie about 0.41 from the head's centre, right at its surface of radius 0.4. They are
  // on the +z side, so an unrotated unit faces +z.
  Part(rt, model, "EyeL", PrimitiveKind::Sphere, {0.16f, 0.2f, 0.1f}, {-0.16f, 1.62f, 0.37f}, dark);
  Part(rt, model, "EyeR", PrimitiveKind::Sphere, {0.16f, 0.2f, 0.1f}, {0.16f, 1.62f, 0.37f}, dark);
  unit->AddComponent<GroundShadow>()->Radius = 0.65f;
  auto* anim = unit->AddComponent<Animator>();
  anim->States = {{"Idle", Animator::Motion::Sway, 0.8f, 1, true, "", ""}, {"Run", Animator::Motion::Bob, 1.6f, 1, true, "", "RunSpeed"}};
  anim->SetFloat("RunSpeed", 1);
  // All three names lead to the one Run state, so whichever of them is triggered, the unit runs
  // the same way.
  anim->Transitions = {{"Run", "Run"}, {"RunMid", "Run"}, {"RunBig", "Run"}};
  return unit;
}

// The root is left where it was created, so the local positions of its direct parts can be read as
// field coordinates.
SceneObject* BuildField(Runtime& rt) {
  SceneObject* field = rt.CreateObject("Field");
  auto grass = Material::Make({0.55f, 0.82f, 0.52f, 1}, "floor");
  auto stone = Material::Make({0.93f, 0.88f, 0.80f, 1}, "wall");
  auto blue = Material::Make({0.35f, 0.55f, 0.95f, 1}, "launcher");
  auto orange = Material::Make({0.98f, 0.6f, 0.3f, 1}, "barrel");
  auto ice = Material::Make({0.7f, 0.9f, 1.0f, 1}, "frost");
  auto gold = Material::Make({1.0f, 0.82f, 0.3f, 1}, "cone");
  Part(rt, field, "Floor", PrimitiveKind::Plane, {12, 1, 30}, {0, 0, 6}, grass);
  // The floor reaches x = 6 on either side. A wall 0.8 thick centred at 6.4 has its inner face
  // exactly there, so no gap shows.
  Part(rt, field, "WallL", PrimitiveKind::Box, {0.8f, 1.2f, 30}, {-6.4f, 0.6f, 6}, stone);
  Part(rt, field, "WallR", PrimitiveKind::Box, {0.8f, 1.2f, 30}, {6.4f, 0.6f, 6}, stone);
  // 13.6 is the floor's 12 plus two wall thicknesses, which closes both corners. The near face is
  // at 21.4 - 0.4 = 21, where the floor ends.
  Part(rt, field, "WallFar", PrimitiveKind::Box, {13.6f, 1.2f, 0.8f}, {0, 0.6f, 21.4f}, stone);

  SceneObject* launcher = rt.CreateObject("Launcher", field);
  launcher->SetPosition({0, 0, -3});
  Part(rt, launcher, "Base", PrimitiveKind::Cylinder, {2.2f, 0.6f, 2.2f}, {0, 0.3f, 0}, blue);
  Part(rt, launcher, "Gun", PrimitiveKind::Box, {0.7f, 0.7f, 2.0f}, {0, 1.0f, 0.6f}, blue);
  Part(rt, launcher, "Shell", PrimitiveKind::Sphere, {0.6f, 0.6f, 0.6f}, {0, 1.0f, 1.8f}, gold);
  launcher->AddComponent<GroundShadow>()->Radius = 1.4f;

  SceneObject* barrel = rt.CreateObject("Barrel", field);
  barrel->SetPosition({-3.5f, 0, 6});
  Part(rt, barrel, "Body", PrimitiveKind::Cylinder, {1.1f, 1.4f, 1.1f}, {0, 0.7f, 0}, orange);
  barrel->AddComponent<GroundShadow>()->Radius = 0.7f;
  SceneObject* frost = rt.CreateObject("Frost", field);
  frost->SetPosition({3.5f, 0, 7});
  Part(rt, frost, "Bomb", PrimitiveKind::Sphere, {1.2f, 1.2f, 1.2f}, {0, 0.6f, 0}, ice);
  Part(rt, frost, "Cap", PrimitiveKind::Cone, {0.5f, 0.5f, 0.5f}, {0, 1.35f, 0}, gold);
  frost->AddComponent<GroundShadow>()->Radius = 0.7f;

  const Colour colours[] = {{0.95f, 0.45f, 0.5f, 1}, {0.7f, 0.5f, 0.95f, 1}, {0.98f, 0.7f, 0.35f, 1}};
  for (int i = 0; i < 6; ++i) {
    // Units stand 1.6 apart from x = -3.8 to 4.2, with odd ones 1.5 further back. The odd ones run
    // and the even ones idle, so both motions are on show.
    SceneObject* u = BuildUnit(rt, {-3.8f + 1.6f * i, 0, 10.0f + (i % 2) * 1.5f}, colours[i % 3], field);
    // Units are built facing +z; half a turn makes them face the launcher at z = -3.
    u->SetRotation(Quat::Euler(0, 180, 0));
    u->GetComponent<Animator>()->Play(i % 2 ? "Run" : "Idle");
    if (i == 4) u->GetComponentInChildren<SkinnedMeshRenderer>()->SetBlendShapeWeight(0, 0);
  }

  SceneObject* aim = rt.CreateObject("AimLine", field);
  auto* line = aim->AddComponent<LineRenderer>();
  line->SetPositionCount(3);
  line->SetPosition(0, {0, 1.0f, -1});
  // The bend is at the same point as the sparks below, so the two must be moved together.
  line->SetPosition(1, {4.5f, 1.0f, 6});
  line->SetPosition(2, {1.0f, 1.0f, 13});
  line->SetWidth(0.25f);
  line->StartColor = {1, 1, 1, 0.9f};
  line->EndColor = {1, 1, 1, 0.2f};

  SceneObject* blotch = rt.CreateObject("Blotch", field);
  // Raised slightly above the floor at y = 0, since two surfaces at the same depth would flicker.
  // The rotation below lays the upright sprite flat.
  blotch->SetPosition({1.5f, 0.03f, 7});
  blotch->SetRotation(Quat::Euler(90, 0, 0));
  auto* sprite = blotch->AddComponent<SpriteRenderer>();
  sprite->Sprite = Picture::Get("splat");
  sprite->Color = {0.6f, 0.3f, 0.75f, 0.7f};
  sprite->Size = {2.2f, 2.2f};

  SceneObject* sparks = rt.CreateObject("Sparks", field);
  sparks->SetPosition({4.5f, 1.0f, 6});
  auto* fx = sparks->AddComponent<ParticleEffect>();
  fx->Looping = true;
  fx->Rate = 40;
  // With the bursts removed, only the steady rate of 40 is left. The settings are made before
  // Play, so the effect starts with them.
  fx->Bursts.clear();
  fx->SpreadAngle = 70;
  fx->Speed = 5;
  fx->StartSize = 0.35f;
  fx->StartColor = {1, 0.9f, 0.4f, 1};
  fx->EndColor = {1, 0.5f, 0.3f, 0};
  fx->Play();
  return field;
}

SceneObject* BuildHud(Runtime& rt) {
  SceneObject* root = rt.CreateObject("Canvas");
  root->AddComponent<Canvas>();
  RectTransform* field = UiObject(rt, root, "PlayField", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // The image is fully transparent. It is there to give the pointer a surface to hit, so that
  // DemoAim gets presses and drags.
  field->Object()->AddComponent<Image>()->Color = Colour::Clear();
  auto* aim = field->Object()->AddComponent<DemoAim>();
  // Searches every root and does not stop at a match, so with several aim lines the last one found
  // is used. If no field was built, the reference stays empty.
  for (SceneObject* r : rt.Roots())
    if (SceneObject* found = r->Find("AimLine")) aim->Line = found->GetComponent<LineRenderer>();
  const Colour ink{0.22f, 0.25f, 0.35f, 1};

  // Spans the canvas width less 60, a margin of 30 on each side, and hangs 30 below the top edge
  // from its upper pivot.
  RectTransform* top = UiObject(rt, root, "TopPanel", {0, 1}, {1, 1}, {0, -30}, {-60, 150}, {0.5f, 1});
  AddImage(top->Object(), "panel", {1, 1, 1, 0.92f}, true);
  RectTransform* coin = UiObject(rt, top->Object(), "Coin", {0, 0.5f}, {0, 0.5f}, {90, 0}, {90, 90});
  AddImage(coin->Object(), "coin", {1.0f, 0.8f, 0.25f, 1});
  RectTransform* money = UiObject(rt, top->Object(), "Money", {0, 0.5f}, {0, 0.5f}, {160, 0}, {300, 100}, {0, 0.5f});
  AddText(money->Object(), "1250", 64, ink, Text::Alignment::MiddleLeft);
  RectTransform* level = UiObject(rt, top->Object(), "Level", {1, 0.5f}, {1, 0.5f}, {-40, 0}, {400, 100}, {1, 0.5f});
  AddText(level->Object(), "LEVEL 3", 64, ink, Text::Alignment::MiddleRight);

  RectTransform* track = UiObject(rt, root, "ProgressTrack", {0.5f, 1}, {0.5f, 1}, {0, -230}, {760, 64});
  AddImage(track->Object(), "bar", {0.2f, 0.22f, 0.3f, 0.35f}, true);
  // Stretched over the track but 12 smaller each way: 748 by 52 inside 760 by 64, a rim of 6 all
  // round.
  RectTransform* fill = UiObject(rt, track->Object(), "Fill", {0, 0}, {1, 1}, {0, 0}, {-12, -12});
  auto* bar = fill->Object()->AddComponent<ProgressBar>();
  bar->SetPicture(Picture::Get("bar"));
  bar->Color = {0.45f, 0.85f, 0.45f, 1};
  bar->SetValue(0.62f);
  bar->RaycastTarget = false;

  RectTransform* hint = UiObject(rt, root, "Hint", {0.5f, 0}, {0.5f, 0}, {0, 620}, {900, 120});
  auto* hintText = AddText(hint->Object(), "DRAG TO AIM", 80, Colour::White());
  hintText->ShadowColor = {0.1f, 0.15f, 0.3f, 0.45f};
  RectTransform* hand = UiObject(rt, root, "Hand", {0.5f, 0}, {0.5f, 0}, {40, 430}, {200, 200});
  hand->Object()->AddComponent<SkeletonGraphic>()->SetAnimation(0, "drag", true);

  RectTransform* button = UiObject(rt, root, "PlayButton", {0.5f, 0}, {0.5f, 0}, {0, 200}, {560, 180});
  AddImage(button->Object(), "button", {0.4f, 0.8f, 0.45f, 1}, true);
  // DemoButton moves this object, and the label is its child, so the text sinks with the button.
  button->Object()->AddComponent<DemoButton>();
  RectTransform* label = UiObject(rt, button->Object(), "Label", {0, 0}, {1, 1}, {0, 6}, {0, 0});
  auto* lt = AddText(label->Object(), "PLAY", 84, Colour::White());
  lt->ShadowColor = {0.1f, 0.35f, 0.15f, 0.5f};
  return root;
}

void BuildDemoScene(Runtime& rt) {
  BuildCameraAndLight(rt);
  BuildField(rt);
  BuildHud(rt);
}
}  // namespace DemoContent
