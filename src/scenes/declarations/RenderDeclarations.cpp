/*
 * Registers the rendering components under string names, so scene data can fill their members and
 * call their operations without knowing the C++ types. Each block works on a builder: Field ties a
 * name to a member directly, while Setter hands the value to a method or lambda that can check it
 * or pass it on. Enums and nested records get their names here too. The strings are what data
 * refers to, so changing one breaks data that uses it, while a renamed C++ member needs only its
 * pointer changed.
 */
#include <string>
#include <vector>

#include "core/registry/Declare.h"
#include "core/render/Animator.h"
#include "core/render/Camera.h"
#include "core/render/GroundShadow.h"
#include "core/render/Light.h"
#include "core/render/LineRenderer.h"
#include "core/render/MeshRenderer.h"
#include "core/render/ParticleEffect.h"
#include "core/render/SkinnedMeshRenderer.h"
#include "core/render/SpriteRenderer.h"

// Each pair ties the spelling used in data to one enumerator. A newly added enumerator has no name
// in data until it gets a pair here.
CAROM_DECLARE_ENUM(PrimitiveKind, {"Box", PrimitiveKind::Box}, {"Sphere", PrimitiveKind::Sphere},
                   {"Capsule", PrimitiveKind::Capsule}, {"Cylinder", PrimitiveKind::Cylinder},
                   {"Cone", PrimitiveKind::Cone}, {"Plane", PrimitiveKind::Plane});
CAROM_DECLARE_ENUM(Animator::Motion, {"None", Animator::Motion::None}, {"Bob", Animator::Motion::Bob},
                   {"Sway", Animator::Motion::Sway}, {"Recoil", Animator::Motion::Recoil},
                   {"Load", Animator::Motion::Load}, {"Spin", Animator::Motion::Spin},
                   {"Pulse", Animator::Motion::Pulse});

CAROM_DECLARE(Camera, d) {
  // Range qualifies the field named just before it, here FieldOfView. Angles of 0 and 180 degrees
  // are kept out because a perspective projection divides by, or grows with, the tangent of half
  // the angle.
  d.Field("FieldOfView", &Camera::FieldOfView).Range(1, 179)
      .Field("NearClip", &Camera::NearClip)
      .Field("FarClip", &Camera::FarClip)
      .Field("BackgroundColor", &Camera::BackgroundColor);
}

CAROM_DECLARE(Light, d) {
  d.Field("Color", &Light::Color).Field("Intensity", &Light::Intensity).Field("AmbientColor", &Light::AmbientColor);
}

CAROM_DECLARE(MeshRenderer, d) {
  // Material goes through SetSharedMaterial instead of a member, so the renderer receives the
  // shared pointer built by the material value reader.
  d.Field("Kind", &MeshRenderer::Kind)
      .Field("Size", &MeshRenderer::Size)
      .Field("Offset", &MeshRenderer::Offset)
      .Setter("Material", &MeshRenderer::SetSharedMaterial);
}

CAROM_DECLARE(SkinnedMeshRenderer, d) {
  // The base declaration supplies the mesh names, so only the weights are added here.
  d.Base<MeshRenderer>().Setter<std::vector<float>>("BlendShapeWeights", [](SkinnedMeshRenderer& r, std::vector<float> w) {
    // The length is checked before the first weight is written, so a list that is too long leaves
    // the renderer as it was.
    if (w.size() > static_cast<size_t>(SkinnedMeshRenderer::kBlendShapeCount))
      throw FieldError("at most " + std::to_string(SkinnedMeshRenderer::kBlendShapeCount) + " blend-shape weights");
    // Weights go in by position: [0.2, 0.7] sets shape 0 to 0.2 and shape 1 to 0.7 and does not
    // touch the later ones. An empty list changes nothing.
    for (size_t i = 0; i < w.size(); ++i) r.SetBlendShapeWeight(static_cast<int>(i), w[i]);
  });
}

CAROM_DECLARE(LineRenderer, d) {
  d.Field("StartWidth", &LineRenderer::StartWidth)
      .Field("EndWidth", &LineRenderer::EndWidth)
      .Field("StartColor", &LineRenderer::StartColor)
      .Field("EndColor", &LineRenderer::EndColor)
      .Field("UseWorldSpace", &LineRenderer::UseWorldSpace)
      .Setter("Width", &LineRenderer::SetWidth)
      .Setter("Color", &LineRenderer::SetColor)
      .Setter<std::vector<Vec3>>("Positions", [](LineRenderer& l, std::vector<Vec3> points) {
        // The count comes first so that each index written below already exists. Three points give
        // a count of 3 and writes to 0, 1 and 2; an empty list sets the count to 0 and writes
        // nothing.
        l.SetPositionCount(static_cast<int>(points.size()));
        for (size_t i = 0; i < points.size(); ++i) l.SetPosition(static_cast<int>(i), points[i]);
      });
}

CAROM_DECLARE(SpriteRenderer, d) {
  d.Field("Sprite", &SpriteRenderer::Sprite).Field("Color", &SpriteRenderer::Color).Field("Size", &SpriteRenderer::Size);
}

CAROM_DECLARE(GroundShadow, d) {
  // The range belongs to Opacity alone; Radius and GroundHeight are declared without one.
  d.Field("Radius", &GroundShadow::Radius)
      .Field("Opacity", &GroundShadow::Opacity).Range(0, 1)
      .Field("GroundHeight", &GroundShadow::GroundHeight);
}

namespace {
// Particles one effect holds alive, and emits in one burst; the shipped effects use 160 and 80.
constexpr int kMaxParticles = 10000;
}  // namespace

CAROM_DECLARE(ParticleEffect, d) {
  // Burst is a nested struct, so its own names are described before the fields of the effect.
  // Count is used in place of Field where a number needs a ceiling, and the two ceilings are
  // independent: nothing here compares a burst's Count with the effect's MaxParticles.
  d.Record<ParticleEffect::Burst>("ParticleBurst", [](TypeBuilder<ParticleEffect::Burst>& b) {
     b.Field("Time", &ParticleEffect::Burst::Time).Count("Count", &ParticleEffect::Burst::Count, kMaxParticles);
   })
      .Field("Duration", &ParticleEffect::Duration)
      .Field("Looping", &ParticleEffect::Looping)
      .Field("PlayOnEnable", &ParticleEffect::PlayOnEnable)
      .Field("Rate", &ParticleEffect::Rate)
      .Field("Bursts", &ParticleEffect::Bursts)
      .Count("MaxParticles", &ParticleEffect::MaxParticles, kMaxParticles)
      .Field("Lifetime", &ParticleEffect::Lifetime)
      .Field("LifetimeRandomness", &ParticleEffect::LifetimeRandomness)
      .Field("Speed", &ParticleEffect::Speed)
      .Field("SpeedRandomness", &ParticleEffect::SpeedRandomness)
      .Field("SpreadAngle", &ParticleEffect::SpreadAngle)
      .Field("EmitRadius", &ParticleEffect::EmitRadius)
      .Field("Gravity", &ParticleEffect::Gravity)
      .Field("Drag", &ParticleEffect::Drag)
      .Field("StartSize", &ParticleEffect::StartSize)
      .Field("EndSize", &ParticleEffect::EndSize)
      .Field("StartColor", &ParticleEffect::StartColor)
      .Field("EndColor", &ParticleEffect::EndColor)
      .Field("WorldSpace", &ParticleEffect::WorldSpace)
      .Field("Sprite", &ParticleEffect::Sprite)
      .Field("Seed", &ParticleEffect::Seed)
      .Operation("Play", &ParticleEffect::Play)
      .Operation("Stop", &ParticleEffect::Stop)
      .Operation("Clear", &ParticleEffect::Clear);
}

CAROM_DECLARE(Animator, d) {
  // The names inside this lambda belong to one state, those after it to the animator itself. A new
  // member of State has to be added in here to be settable from data.
  d.Record<Animator::State>("AnimatorState", [](TypeBuilder<Animator::State>& s) {
     s.Field("Name", &Animator::State::Name)
         .Field("Kind", &Animator::State::Kind)
         .Field("Speed", &Animator::State::Speed)
         .Field("Amplitude", &Animator::State::Amplitude)
         .Field("Loop", &Animator::State::Loop)
         .Field("Next", &Animator::State::Next)
         .Field("SpeedParameter", &Animator::State::SpeedParameter);
   })
      .Field("States", &Animator::States)
      .Field("Transitions", &Animator::Transitions)
      .Field("DefaultState", &Animator::DefaultState)
      .Field("Target", &Animator::Target)
      .Operation("Play", &Animator::Play)
      .Operation("SetTrigger", &Animator::SetTrigger);
}
