/*
 * Turns scene components into entries of a DrawList. Each Collect reads the object's transform and
 * its own settings and adds its mesh, line segments, quad or shadow; nothing is drawn here. Mesh
 * renderers go through Describe, which adds the material's look, and SkinnedMeshRenderer builds
 * its frozen look on top of that. Material access by property name and the checked setters for
 * blend shapes and line points supply the state that collecting reads.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/render/DrawList.h"
#include "core/render/GroundShadow.h"
#include "core/render/LineRenderer.h"
#include "core/render/Material.h"
#include "core/render/MeshRenderer.h"
#include "core/render/Picture.h"
#include "core/render/SkinnedMeshRenderer.h"
#include "core/render/SpriteRenderer.h"

// Two names lead to each colour. An unknown name throws, so a misspelt property is not silently
// lost.
void Material::SetColor(const std::string& property, Colour value) {
  if (property == "_Color" || property == "_BaseColor") Color = value;
  else if (property == "_Emission" || property == "_EmissionColor") Emission = value;
  else throw std::invalid_argument("Material '" + Name + "' has no colour property '" + property + "'");
}

Colour Material::GetColor(const std::string& property) const {
  if (property == "_Color" || property == "_BaseColor") return Color;
  if (property == "_Emission" || property == "_EmissionColor") return Emission;
  throw std::invalid_argument("Material '" + Name + "' has no colour property '" + property + "'");
}

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() const {
  // A renderer without a material gets a default one on first use, even through this const method,
  // so callers can dereference the result.
  if (!_material) _material = std::make_shared<Material>();
  return _material;
}

Material& MeshRenderer::MakeOwnMaterial() {
  // The first call copies the shared material, so changes made through the result do not reach
  // other renderers using it. Later calls return that same copy.
  if (!_ownMaterial) {
    _material = std::make_shared<Material>(*SharedMaterial());
    _ownMaterial = true;
  }
  return *_material;
}

void MeshRenderer::Describe(MeshDraw& draw) const {
  const Material& m = *SharedMaterial();
  draw.Color = m.Color;
  draw.Emission = m.Emission;
}

void MeshRenderer::Collect(DrawList& list) const {
  const SceneObject* o = Object();
  MeshDraw d;
  d.Kind = Kind;
  d.Rotation = o->Rotation();
  Vec3 scale = o->LossyScale();
  d.Size = Vec3::Scale(Size, scale);
  // The offset is scaled, then rotated, then moved: with offset (0, 1, 0), scale 2, no rotation
  // and the object at y = 3, the centre is at y = 5.
  d.Center = o->Position() + d.Rotation * Vec3::Scale(Offset, scale);
  // Comes after size, rotation and centre are set, because the frozen look changes the size and
  // centre it finds.
  Describe(d);
  list.Mesh(d);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= kBlendShapeCount)
    throw std::out_of_range("SkinnedMeshRenderer: no blend shape " + std::to_string(index));
  // Weights are held to 0 to 100, so 150 is stored as 100, while a bad index throws.
  _weights[index] = std::clamp(weight, 0.0f, 100.0f);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || index >= kBlendShapeCount)
    throw std::out_of_range("SkinnedMeshRenderer: no blend shape " + std::to_string(index));
  return _weights[index];
}

void SkinnedMeshRenderer::Describe(MeshDraw& draw) const {
  MeshRenderer::Describe(draw);
  float f = FrozenAmount();
  if (f <= 0) return;
  // Takes the current alpha so that freezing leaves the transparency as it is.
  const Colour ice{0.62f, 0.86f, 1.0f, draw.Color.a};
  draw.Color = Colour::LerpUnclamped(draw.Color, ice, 0.8f * f);
  draw.Emission = draw.Emission + Colour{0.05f, 0.12f, 0.2f, 0} * f;
  // Squashed about its base, a little wider.
  float h = draw.Size.y;
  draw.Size.y *= 1.0f - 0.2f * f;
  draw.Size.x *= 1.0f + 0.08f * f;
  draw.Size.z *= 1.0f + 0.08f * f;
  // Lowers the centre by half the lost height along the object's own up axis, so the base stays
  // put. At f = 1 a height of 2 becomes 1.6 and the centre drops 0.2: the base is still 1 below
  // the old centre.
  draw.Center = draw.Center - draw.Rotation * Vec3{0, (h - draw.Size.y) * 0.5f, 0};
}

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) throw std::out_of_range("LineRenderer: negative position count " + std::to_string(count));
  _points.resize(static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= PositionCount())
    throw std::out_of_range("LineRenderer: position index " + std::to_string(index) + " outside 0.." +
                            std::to_string(PositionCount() - 1));
  _points[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount())
    throw std::out_of_range("LineRenderer: position index " + std::to_string(index) + " outside 0.." +
                            std::to_string(PositionCount() - 1));
  return _points[static_cast<size_t>(index)];
}

void LineRenderer::Collect(DrawList& list) const {
  const size_t n = _points.size();
  // A line needs two points; this also keeps the n - 1 below from being zero.
  if (n < 2) return;
  auto world = [&](size_t i) { return UseWorldSpace ? _points[i] : Object()->TransformPoint(_points[i]); };
  for (size_t i = 0; i + 1 < n; ++i) {
    // Progress counts points, not length, so unevenly spaced points still share the gradient
    // equally. Three points with widths from 1 to 3 give segments 1 to 2 and 2 to 3, which match
    // where they meet.
    float t0 = static_cast<float>(i) / (n - 1), t1 = static_cast<float>(i + 1) / (n - 1);
    list.LineSegment(world(i), world(i + 1), StartWidth + (EndWidth - StartWidth) * t0,
                     StartWidth + (EndWidth - StartWidth) * t1, Colour::LerpUnclamped(StartColor, EndColor, t0),
                     Colour::LerpUnclamped(StartColor, EndColor, t1));
  }
}

void SpriteRenderer::Collect(DrawList& list) const {
  if (!Sprite || Color.a <= 0) return;
  const SceneObject* o = Object();
  Vec3 s = o->LossyScale();
  Quat r = o->Rotation();
  // The two vectors run from the centre to the middle of the right and top edges, hence the
  // halves: size 2 at scale 3 gives 3.
  list.Quad(Sprite, o->Position(), r * Vec3{Size.x * s.x * 0.5f, 0, 0}, r * Vec3{0, Size.y * s.y * 0.5f, 0}, Color);
}

void GroundShadow::Collect(DrawList& list) const {
  Vec3 p = Object()->Position();
  // Height counts in shadow radii, so a shadow fades the same for a small and a large object.
  float height = std::max(0.0f, p.y - GroundHeight) / std::max(Radius, 1e-3f);
  // The shadow gets fainter and wider with height. With radius 0.5 and 2 units above the ground,
  // the height is 4 radii: opacity is divided by 2.2 and the radius grows to 0.62. At or below the
  // ground both stay as set.
  float fade = 1.0f / (1.0f + height * 0.3f);
  list.Shadow({p.x, GroundHeight, p.z}, Radius * (1.0f + height * 0.06f), Opacity * fade);
}
