/*
 * Draws the scene and the interface with OpenGL and paints pictures of single models. Renderers
 * and canvases call back into Impl through DrawList and UiDrawList, which append to lists in
 * memory: 17-float instances per mesh slot, and quads batched by texture. DrawWorld and DrawQuads
 * then upload and draw those lists. The camera fields must be set before collecting, since lines,
 * billboards and the choice of detail read them. Snapshot shares the world lists with Frame, so
 * each clears them before it collects. The GL context must be current from construction to
 * destruction.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "engine/render/GlApi.h"
#include <stb_image_write.h>

#include "core/render/Camera.h"
#include "core/render/DrawList.h"
#include "core/render/Light.h"
#include "core/render/ModelSnapshot.h"
#include "core/render/Picture.h"
#include "core/render/Renderer.h"
#include "core/scene/Runtime.h"
#include "core/ui/Canvas.h"
#include "core/ui/Screen.h"
#include "core/ui/Text.h"
#include "core/ui/UiDrawList.h"
#include "engine/render/Font.h"
#include "engine/render/GlShaders.h"
#include "engine/render/PrimitiveMeshes.h"

namespace {
struct Mat4 {
  float m[16] = {};  // column-major
  static Mat4 Identity() {
    Mat4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
    return r;
  }
  // The right-hand matrix acts first, so world-to-clip is written proj * view.
  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
        r.m[c * 4 + row] = s;
      }
    return r;
  }
};

// Fills a stream buffer, keeping its storage: new storage every frame costs llvmpipe fresh pages.
void Refill(GLenum target, size_t& capacity, const void* data, size_t bytes) {
  // Works on the buffer bound to the target, so the caller binds it first and passes that buffer's
  // own capacity. Growth at least doubles: with 1000 bytes of storage, 1200 bytes lead to 2000 and
  // 5000 lead to 5000.
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Mesh slots: each primitive kind at each detail level.
constexpr int kKinds = 6 * kDetailLevels;
constexpr int kQuadFloats = 9;  // x y z u v r g b a

// Both numbers count quads; DrawQuads turns them into indices at six per quad.
struct Batch {
  GLuint texture;
  size_t firstQuad, quads;
};

// Keeps quads in the order pushed, because blending depends on it. Neighbours with the same
// texture share a batch, but a texture that returns later starts a new one: A A B A makes three.
struct QuadStream {
  GLuint vao = 0, vbo = 0;  // a buffer of its own, so refilling one never waits on another's draws
  size_t capacity = 0;      // bytes of the buffer's storage
  std::vector<float> vertices;
  std::vector<Batch> batches;
  void Clear() { vertices.clear(), batches.clear(); }
  void Push(GLuint texture, const Vec3 p[4], const Vec2 uv[4], const Colour c[4]) {
    // Taken before the new vertices are added, so it is the index of the quad being pushed.
    // Corners must run round the quad, as the index pattern 0 1 2, 0 2 3 expects.
    size_t quad = vertices.size() / (4 * kQuadFloats);
    if (batches.empty() || batches.back().texture != texture) batches.push_back({texture, quad, 0});
    ++batches.back().quads;
    for (int i = 0; i < 4; ++i)
      vertices.insert(vertices.end(), {p[i].x, p[i].y, p[i].z, uv[i].x, uv[i].y, c[i].r, c[i].g, c[i].b, c[i].a});
  }
};
}  // namespace

struct GlRenderer::Impl final : DrawList, UiDrawList {
  GLuint meshProgram = 0, quadProgram = 0;
  GLint uMeshViewProj = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1, uCameraPos = -1, uFogColor = -1, uFog = -1;
  GLint uQuadMatrix = -1, uQuadTexture = -1;
  // The slot is kind * kDetailLevels + detail, both here and in Instance.
  GLuint meshVao[kKinds] = {}, meshVbo[kKinds] = {}, meshEbo[kKinds] = {}, instanceVbo[kKinds] = {};
  GLsizei meshIndices[kKinds] = {};
  std::vector<Canvas*> canvases;  // kept between frames
  size_t instanceCapacity[kKinds] = {};
  GLuint quadEbo = 0;
  size_t quadEboCapacity = 0;
  std::vector<float> instances[kKinds];
  QuadStream shadows, world, ui;
  // The GL copy of a Picture and the version it was made from, which tells TextureOf when the copy
  // is stale.
  struct Texture {
    GLuint id = 0;
    uint32_t version = 0;
  };
  std::unordered_map<const Picture*, Texture> textures;
  std::unique_ptr<Font> fonts[2];
  GLuint fontTexture[2] = {};
  std::vector<Font::Glyph> glyphs;
  Vec3 cameraPos, cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
  float focalPixels = 1000;  // screen pixels per world unit at depth 1

  // Builds the programs, mesh slots, quad streams and font atlases once. A missing font throws,
  // since text could not be drawn.
  Impl() {
    meshProgram = BuildProgram(kMeshVertex, kMeshFragment);
    uMeshViewProj = glGetUniformLocation(meshProgram, "uViewProj");
    uLightDir = glGetUniformLocation(meshProgram, "uLightDir");
    uLightColor = glGetUniformLocation(meshProgram, "uLightColor");
    uAmbient = glGetUniformLocation(meshProgram, "uAmbient");
    uCameraPos = glGetUniformLocation(meshProgram, "uCameraPos");
    uFogColor = glGetUniformLocation(meshProgram, "uFogColor");
    uFog = glGetUniformLocation(meshProgram, "uFog");
    quadProgram = BuildProgram(kQuadVertex, kQuadFragment);
    uQuadMatrix = glGetUniformLocation(quadProgram, "uMatrix");
    uQuadTexture = glGetUniformLocation(quadProgram, "uTexture");

    for (int k = 0; k < kKinds; ++k) {
      // Reverses the slot formula: the quotient is the primitive kind and the remainder its detail
      // level.
      MeshData data = BuildPrimitive(static_cast<PrimitiveKind>(k / kDetailLevels), k % kDetailLevels);
      glGenVertexArrays(1, &meshVao[k]);
      glBindVertexArray(meshVao[k]);
      glGenBuffers(1, &meshVbo[k]);
      glBindBuffer(GL_ARRAY_BUFFER, meshVbo[k]);
      glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(float), data.vertices.data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, kVertexFloats * sizeof(float), nullptr);
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kVertexFloats * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));
      glGenBuffers(1, &meshEbo[k]);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshEbo[k]);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(uint32_t), data.indices.data(), GL_STATIC_DRAW);
      meshIndices[k] = static_cast<GLsizei>(data.indices.size());
      glGenBuffers(1, &instanceVbo[k]);
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo[k]);
      // centre 3, rotation 4, size 3, colour 4, emission 3
      const int sizes[5] = {3, 4, 3, 4, 3};
      // The five attributes start at floats 0, 3, 7, 10 and 14 and fill the stride of 17. Instance
      // pushes in this order and Snapshot reads it back, so a change here must be made in both.
      size_t offset = 0;
      for (int a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(2 + a);
        glVertexAttribPointer(2 + a, sizes[a], GL_FLOAT, GL_FALSE, 17 * sizeof(float), reinterpret_cast<void*>(offset));
        // Moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + a, 1);
        offset += sizes[a] * sizeof(float);
      }
    }

    glGenBuffers(1, &quadEbo);
    for (QuadStream* q : {&shadows, &world, &ui}) {
      glGenVertexArrays(1, &q->vao);
      glBindVertexArray(q->vao);
      glGenBuffers(1, &q->vbo);
      glBindBuffer(GL_ARRAY_BUFFER, q->vbo);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kQuadFloats * sizeof(float), nullptr);
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kQuadFloats * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kQuadFloats * sizeof(float), reinterpret_cast<void*>(5 * sizeof(float)));
      // A vertex array records its index buffer, so this bind must happen while q->vao is bound.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo);
    }
    glBindVertexArray(0);
    GrowQuadIndices(4096);

    for (int b = 0; b < 2; ++b) {
      // Index 0 is the regular face and 1 the bold one, as TextBlock picks them.
      std::string path = Font::FindDejaVu(b == 1);
      if (path.empty()) throw std::runtime_error("no DejaVu font found (fonts-dejavu-core)");
      fonts[b] = std::make_unique<Font>(path);
      fontTexture[b] = Upload(fonts[b]->AtlasSize(), fonts[b]->AtlasSize(), fonts[b]->AtlasRgba().data());
    }
  }

  // Needs the context current; GL ignores names that are zero, so a slot left unused does no harm.
  ~Impl() override {
    for (auto& [p, t] : textures) glDeleteTextures(1, &t.id);
    glDeleteTextures(2, fontTexture);
    for (int k = 0; k < kKinds; ++k) {
      glDeleteBuffers(1, &meshVbo[k]);
      glDeleteBuffers(1, &meshEbo[k]);
      glDeleteBuffers(1, &instanceVbo[k]);
      glDeleteVertexArrays(1, &meshVao[k]);
    }
    for (QuadStream* q : {&shadows, &world, &ui}) {
      glDeleteBuffers(1, &q->vbo);
      glDeleteVertexArrays(1, &q->vao);
    }
    glDeleteBuffers(1, &quadEbo);
    glDeleteProgram(meshProgram);
    glDeleteProgram(quadProgram);
  }

  static GLuint Upload(int w, int h, const uint8_t* rgba) {
    GLuint id;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // There are no mipmaps, and the default minifying filter would make such a texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps filtering at an edge from mixing in texels of the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
  }

  GLuint TextureOf(const Picture* picture) {
    // Plain coloured quads use a white picture, so they pass through the same shader as textured
    // ones.
    if (!picture) picture = Picture::Get("white");
    Texture& t = textures[picture];
    // Uploads on first use and again when the picture's version has changed; otherwise the stored
    // texture serves.
    if (t.id == 0 || t.version != picture->Version()) {
      if (t.id) glDeleteTextures(1, &t.id);
      t.id = Upload(picture->Width(), picture->Height(), picture->Pixels().data());
      t.version = picture->Version();
    }
    return t.id;
  }

  // --- DrawList ----------------------------------------------------------------------------
  void Instance(PrimitiveKind kind, Vec3 c, Quat r, Vec3 s, Colour col, Colour em) {
    // Detail by the size on screen: vertex work dominates a software rasteriser's frame.
    float extent = std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
    // The floor avoids a division by zero or a negative size; objects beside or behind the eye
    // therefore count as near and get fine detail.
    float depth = std::max(0.1f, Vec3::Dot(c - cameraPos, cameraForward));
    // With a focal length of 1000 pixels, an extent of 2 at depth 40 covers 50 pixels, which
    // selects level 2 below.
    float pixels = extent * focalPixels / depth;
    // Triangle setup is most of llvmpipe's cost for a field of units: each level is chosen for
    // the smallest size at which its facets stop showing.
    int detail = pixels > 110 ? 0 : pixels > 56 ? 1 : pixels > 14 ? 2 : 3;
    std::vector<float>& v = instances[static_cast<int>(kind) * kDetailLevels + detail];
    for (float f : {c.x, c.y, c.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z, col.r, col.g, col.b, col.a, em.r, em.g, em.b}) v.push_back(f);
  }
  void Mesh(const MeshDraw& d) override { Instance(d.Kind, d.Center, d.Rotation, d.Size, d.Color, d.Emission); }
  // Draws the segment as a flat ribbon turned towards the eye, with its own width and colour at
  // each end.
  void LineSegment(Vec3 a, Vec3 b, float wa, float wb, Colour ca, Colour cb) override {
    Vec3 mid = (a + b) * 0.5f;
    Vec3 side = Vec3::Cross(b - a, cameraPos - mid).Normalized();
    // A segment pointing straight at the eye has no sideways direction, so the camera's right axis
    // stands in.
    if (side == Vec3::Zero()) side = cameraRight;
    const Vec3 p[4] = {a - side * (wa * 0.5f), a + side * (wa * 0.5f), b + side * (wb * 0.5f), b - side * (wb * 0.5f)};
    // The texture is plain white, so its middle will do for all four corners.
    const Vec2 uv[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    const Colour c[4] = {ca, ca, cb, cb};
    world.Push(TextureOf(nullptr), p, uv, c);
  }
  // hr and hu are half extents. Pictures are uploaded with their top row first, so the lower
  // corners take v = 1.
  void Quad(const Picture* picture, Vec3 centre, Vec3 hr, Vec3 hu, Colour color) override {
    const Vec3 p[4] = {centre - hr - hu, centre + hr - hu, centre + hr + hu, centre - hr + hu};
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Colour c[4] = {color, color, color, color};
    world.Push(TextureOf(picture), p, uv, c);
  }
  void Billboard(const Picture* picture, Vec3 centre, float size, Colour color) override {
    // Half the size goes each way along the camera's axes, so the quad faces the view and is
    // `size` across.
    Quad(picture, centre, cameraRight * (size * 0.5f), cameraUp * (size * 0.5f), color);
  }
  void Shadow(Vec3 centre, float radius, float opacity) override {
    // Lies flat at the centre's height, in a stream of its own that DrawWorld draws before the
    // other transparent quads, with a depth offset.
    const Vec3 p[4] = {centre + Vec3{-radius, 0, -radius}, centre + Vec3{radius, 0, -radius}, centre + Vec3{radius, 0, radius},
                       centre + Vec3{-radius, 0, radius}};
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Colour c{0.1f, 0.12f, 0.2f, opacity};
    const Colour cs[4] = {c, c, c, c};
    shadows.Push(TextureOf(Picture::Get("shadow")), p, uv, cs);
  }

  // --- UiDrawList --------------------------------------------------------------------------
  void Quad(const Picture* picture, const Vec3 corners[4], Vec2 uvMin, Vec2 uvMax, Colour color) override {
    // Here v counts from the bottom while the texture starts at its top row, so it is flipped: the
    // full range 0 to 1 gives the lower-left corner v = 1.
    const Vec2 uv[4] = {{uvMin.x, 1 - uvMin.y}, {uvMax.x, 1 - uvMin.y}, {uvMax.x, 1 - uvMax.y}, {uvMin.x, 1 - uvMax.y}};
    // Depth is dropped, because the interface is ordered by drawing order alone.
    const Vec3 p[4] = {{corners[0].x, corners[0].y, 0}, {corners[1].x, corners[1].y, 0}, {corners[2].x, corners[2].y, 0},
                       {corners[3].x, corners[3].y, 0}};
    const Colour c[4] = {color, color, color, color};
    ui.Push(TextureOf(picture), p, uv, c);
  }
  void TextBlock(const Text& text, const Vec3 c[4], float ppu) override {
    if (ppu <= 0) return;
    // The box edges from corner 0 carry rotation and scale. Layout runs in units of ppu pixels,
    // and each glyph corner is mapped back as a fraction of the edges: a 300-pixel edge at ppu 2
    // is 150 units, so x = 75 lands halfway along it.
    Vec3 ex = c[1] - c[0], ey = c[3] - c[0];
    float w = ex.Magnitude() / ppu, h = ey.Magnitude() / ppu;
    if (w <= 0 || h <= 0) return;
    const Font& font = *fonts[text.Bold ? 1 : 0];
    font.Layout(text.GetText(), text.FontSize, w, h, text.Align, text.Wrap, text.LineSpacing, glyphs);
    GLuint tex = fontTexture[text.Bold ? 1 : 0];
    auto emit = [&](Vec2 offset, Colour color) {
      const Colour cs[4] = {color, color, color, color};
      for (const Font::Glyph& g : glyphs) {
        auto at = [&](float x, float y) {
          Vec3 p = c[0] + ex * ((x + offset.x) / w) + ey * ((y + offset.y) / h);
          return Vec3{p.x, p.y, 0};
        };
        const Vec3 p[4] = {at(g.x0, g.y0), at(g.x1, g.y0), at(g.x1, g.y1), at(g.x0, g.y1)};
        const Vec2 uv[4] = {{g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}, {g.u0, g.v0}};
        ui.Push(tex, p, uv, cs);
      }
    };
    // Shadow, outline and text are pushed in that order, so each covers the one before.
    if (text.ShadowColor.a > 0) {
      Colour s = text.ShadowColor;
      // Scaled by the text's own alpha, so that the shadow fades out with the text.
      s.a *= text.Color.a;
      emit(text.ShadowOffset, s);
    }
    if (text.OutlineColor.a > 0 && text.OutlineWidth > 0) {
      Colour o = text.OutlineColor;
      o.a *= text.Color.a;
      // Eight copies round the glyph: a ring as wide as the outline.
      for (int k = 0; k < 8; ++k) {
        // An eighth of a turn per copy, so the offsets lie evenly on a circle.
        const float angle = static_cast<float>(k) * 0.785398163f;
        emit({std::cos(angle) * text.OutlineWidth, std::sin(angle) * text.OutlineWidth}, o);
      }
    }
    emit({0, 0}, text.Color);
  }

  // Shared by every stream's vertex array; grown rarely (a grown buffer is a new allocation).
  void GrowQuadIndices(size_t quads) {
    quadEboCapacity = quads;
    std::vector<uint32_t> idx;
    idx.reserve(quads * 6);
    // Four vertices and six indices per quad: quad 1 gives 4 5 6 and 4 6 7.
    for (uint32_t q = 0; q < quads; ++q)
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
    // Unbinding first keeps the bind below from changing the vertex array in use. The streams'
    // arrays hold the buffer's name, so they see its new storage without being set up again.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(uint32_t), idx.data(), GL_STATIC_DRAW);
  }

  // Uploads the whole stream once and draws its batches in order. The stream is left filled, so
  // clearing it is up to the caller, and so are blending and depth state.
  void DrawQuads(QuadStream& s, const Mat4& matrix) {
    if (s.batches.empty()) return;
    size_t quads = s.vertices.size() / (4 * kQuadFloats);
    glUseProgram(quadProgram);
    glUniformMatrix4fv(uQuadMatrix, 1, GL_FALSE, matrix.m);
    glUniform1i(uQuadTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    // Must come before the stream's vertex array is bound, because growing unbinds it.
    if (quads > quadEboCapacity) GrowQuadIndices(std::max(quads, quadEboCapacity * 2));
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    Refill(GL_ARRAY_BUFFER, s.capacity, s.vertices.data(), s.vertices.size() * sizeof(float));
    // The draw offset is in bytes: a batch starting at quad 10 begins at 10 * 6 * 4 = 240.
    for (const Batch& b : s.batches) {
      glBindTexture(GL_TEXTURE_2D, b.texture);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quads * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(b.firstQuad * 6 * sizeof(uint32_t)));
    }
  }

  // The defaults light a scene that has no Light; otherwise SceneLighting replaces all three from
  // the first one found.
  struct Lighting {
    Vec3 dir = Vec3{-0.35f, -1.0f, 0.55f}.Normalized();
    Colour color{1, 0.97f, 0.92f, 1};
    Colour ambient{0.4f, 0.43f, 0.52f, 1};
  };
  static Lighting SceneLighting(Runtime& runtime) {
    Lighting l;
    if (Light* light = runtime.FindFirst<Light>()) {
      l.dir = light->Object()->Forward();
      l.color = light->Color * light->Intensity;
      l.ambient = light->AmbientColor;
    }
    return l;
  }

  // The view from `eye` turned by `r`; also sets the camera axes the draw list builds with.
  Mat4 LookFrom(Vec3 eye, Quat r) {
    // These fields serve twice: the draw list builds with them, and DrawWorld passes cameraPos to
    // the shader.
    cameraPos = eye;
    cameraRight = r * Vec3::Right();
    cameraUp = r * Vec3::Up();
    cameraForward = r * Vec3::Forward();
    // View in the game's left-handed axes, then z flipped into OpenGL's right-handed eye space.
    Mat4 view = Mat4::Identity();
    // The axes become the rows of the rotation, and the translation is minus the eye's position
    // along each axis. For an eye at z = -10 looking forward, the origin lands at eye-space z =
    // -10, in front of the viewer in OpenGL's terms.
    const Vec3 axes[3] = {cameraRight, cameraUp, cameraForward};
    for (int row = 0; row < 3; ++row) {
      float sign = row == 2 ? -1.0f : 1.0f;
      view.m[0 * 4 + row] = axes[row].x * sign;
      view.m[1 * 4 + row] = axes[row].y * sign;
      view.m[2 * 4 + row] = axes[row].z * sign;
      view.m[3 * 4 + row] = -Vec3::Dot(axes[row], cameraPos) * sign;
    }
    return view;
  }

  // `f` is the focal length (1 / tan(fov / 2)); sx, sy shrink the image about its centre.
  static Mat4 Perspective(float f, float aspect, float n, float fa, float sx, float sy) {
    Mat4 proj;
    // With a play area 1000 pixels wide in a window of 1600, sx is 0.625: the play area's view
    // takes the middle 1000 pixels and the scene runs on beside it.
    proj.m[0] = f / aspect * sx;
    proj.m[5] = f * sy;
    // Together with m[14] this sends the near plane to depth -1 and the far plane to +1. It needs
    // n above zero and different from fa.
    proj.m[10] = (fa + n) / (n - fa);
    // Puts the distance in front of the eye into w, which gives the perspective division.
    proj.m[11] = -1;
    proj.m[14] = 2 * fa * n / (n - fa);
    return proj;
  }

  // Keeps the vectors' storage for the next frame. The interface stream is not touched here; Frame
  // and DimOutside clear it themselves.
  void ClearCollected() {
    for (auto& v : instances) v.clear();
    shadows.Clear();
    world.Clear();
  }

  // Draws what was collected: opaque meshes, then ground shadows and the transparent quads.
  void DrawWorld(const Mat4& viewProj, const Lighting& light, Colour fogColor, float fogStart, float fogSpan) {
    // Sets the depth, culling and blend switches it relies on, but takes the blend function,
    // viewport and framebuffer as the caller left them.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Meshes wind counter-clockwise from outside in the game's axes; the z flip into OpenGL's
    // eye space mirrors them, so front faces arrive clockwise.
    glDisable(GL_BLEND);  // meshes are opaque; blending would cost a read of every covered pixel
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glUseProgram(meshProgram);
    glUniformMatrix4fv(uMeshViewProj, 1, GL_FALSE, viewProj.m);
    glUniform3f(uLightDir, light.dir.x, light.dir.y, light.dir.z);
    glUniform3f(uLightColor, light.color.r, light.color.g, light.color.b);
    glUniform3f(uAmbient, light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform3f(uCameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
    glUniform3f(uFogColor, fogColor.r, fogColor.g, fogColor.b);
    // The shader gets the reciprocal of the span, so fogSpan must not be zero.
    glUniform2f(uFog, fogStart, 1.0f / fogSpan);
    for (int k = 0; k < kKinds; ++k) {
      // One instanced draw per slot in use, with 17 floats to an instance.
      if (instances[k].empty()) continue;
      glBindVertexArray(meshVao[k]);
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo[k]);
      Refill(GL_ARRAY_BUFFER, instanceCapacity[k], instances[k].data(), instances[k].size() * sizeof(float));
      glDrawElementsInstanced(GL_TRIANGLES, meshIndices[k], GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(instances[k].size() / 17));
    }
    // A software rasteriser starts on what it has been given only when told to: hand it the
    // opaque pass now, so it draws while the transparent and UI passes are still being built.
    glFlush();
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Transparent things read depth but leave it alone.
    glDepthMask(GL_FALSE);
    // Pulls shadows slightly towards the viewer, so a quad lying on the ground does not flicker
    // against it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    DrawQuads(shadows, viewProj);
    glDisable(GL_POLYGON_OFFSET_FILL);
    DrawQuads(world, viewProj);
    // Clearing depth obeys this mask, so leaving it off would keep the next frame's clear from
    // working.
    glDepthMask(GL_TRUE);
  }

  // --- Model snapshots -------------------------------------------------------------------
  void CollectModel(Runtime& runtime, const SceneObject& object) {
    // Collects the object's own renderers and then its children's, so a model made of nested parts
    // comes out whole.
    for (const auto& c : object.Components())
      if (const auto* r = dynamic_cast<const Renderer*>(c.get())) runtime.Guard("snapshot", [&] { r->Collect(*this); });
    for (const SceneObject* child : object.Children()) CollectModel(runtime, *child);
  }

  bool Snapshot(Runtime& runtime, const SceneObject& model, const Picture& into, int size) {
    // Paints one model into a square picture: collect, measure, place a camera, draw off screen,
    // read back and average. Returns false when the size is not positive, no mesh was collected or
    // the framebuffer is incomplete.
    if (size <= 0) return false;
    ClearCollected();
    focalPixels = 1e9f;  // the finest detail: the model fills the picture
    // Far enough back that depth is nearly the same for each part. One 0.01 across still counts as
    // 0.01 * 1e9 / 1e4 = 1000 pixels, well inside the finest level.
    cameraPos = model.Position() - Vec3::Forward() * 1e4f;
    cameraForward = Vec3::Forward();
    CollectModel(runtime, model);
    // The model's box from the primitives' centres and rotated extents.
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    bool any = false;
    for (const auto& v : instances)
      for (size_t i = 0; i + 17 <= v.size(); i += 17) {
        const Vec3 c{v[i], v[i + 1], v[i + 2]};
        const Quat r{v[i + 3], v[i + 4], v[i + 5], v[i + 6]};
        // The rotated half edges; adding their absolute parts per axis gives the upright box
        // around the turned one. A unit cube turned 45 degrees about y reaches 0.707 along x
        // instead of 0.5.
        const Vec3 ax = r * Vec3{v[i + 7] * 0.5f, 0, 0}, ay = r * Vec3{0, v[i + 8] * 0.5f, 0}, az = r * Vec3{0, 0, v[i + 9] * 0.5f};
        const Vec3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                     std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
        lo = {std::min(lo.x, c.x - e.x), std::min(lo.y, c.y - e.y), std::min(lo.z, c.z - e.z)};
        hi = {std::max(hi.x, c.x + e.x), std::max(hi.y, c.y + e.y), std::max(hi.z, c.z + e.z)};
        any = true;
      }
    // Only meshes count towards the box; a model with nothing but quads gives no picture.
    if (!any) return false;
    const Vec3 centre = (lo + hi) * 0.5f;
    // The floor keeps the distance and clip planes usable for a model of no size.
    const float radius = std::max((hi - lo).Magnitude() * 0.5f, 1e-3f);
    // Three-quarters from the front and above, the way a card shows a toy; near enough that the
    // box's corners just fit inside a small margin.
    const float fov = 30.0f, f = 1.0f / std::tan(fov * 0.5f * 3.14159265f / 180.0f);
    const Vec3 towards = Vec3{0.55f, 0.6f, 0.75f}.Normalized();
    const Quat look = Quat::LookRotation(-towards);
    const Vec3 right = look * Vec3::Right(), up = look * Vec3::Up(), forward = look * Vec3::Forward();
    const float reach = 0.9f / f;  // the half-width a corner may take, per unit of depth
    float distance = 0;
    for (int k = 0; k < 8; ++k) {
      const Vec3 corner{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
      const Vec3 d = corner - centre;
      const float depth = Vec3::Dot(d, forward);
      // A corner fits when its sideways offset is at most reach * (distance + depth), solved here
      // for distance. With reach about 0.241, a corner 1 unit to the side at depth 0 needs about
      // 4.15.
      distance = std::max(distance, std::fabs(Vec3::Dot(d, right)) / reach - depth);
      distance = std::max(distance, std::fabs(Vec3::Dot(d, up)) / reach - depth);
    }
    // Keeps the eye outside the sphere round the box, even for a long model seen end on.
    distance = std::max(distance, radius * 1.05f);
    const Vec3 eye = centre + towards * distance;
    // Replaces the provisional camera used for collecting, so the shader gets the real eye
    // position.
    const Mat4 view = LookFrom(eye, look);
    // The planes enclose the model with a radius to spare on both sides; the near one must stay
    // above zero.
    const Mat4 proj = Perspective(f, 1.0f, std::max(distance - radius * 2, 0.01f), distance + radius * 2, 1, 1);
    Lighting light = SceneLighting(runtime);
    light.dir = Vec3{-0.4f, -1.0f, -0.5f}.Normalized();  // from over the viewer's shoulder

    // Drawn at twice the size and averaged down, for smooth edges.
    const int big = size * 2;
    GLuint fbo = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, big, big, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, big, big);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // An incomplete framebuffer skips the drawing but not the clean-up below, so the GL objects
    // are released either way.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    std::vector<uint8_t> raw;
    if (complete) {
      // A clear obeys the scissor rectangle, which would leave part of the target unset.
      glDisable(GL_SCISSOR_TEST);
      glViewport(0, 0, big, big);
      glClearColor(0, 0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      // Alpha is added with factor one, so it builds up as coverage and is not multiplied by
      // itself. Combined with the transparent clear, the averaging below relies on it.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // The fog starts at 1e30, far beyond the model, so it has no effect.
      DrawWorld(proj * view, light, Colour::Black(), 1e30f, 1.0f);
      raw.resize(static_cast<size_t>(big) * big * 4);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, big, big, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &colour);
    glDeleteFramebuffers(1, &fbo);
    glBindVertexArray(0);
    // Drops the model's instances and quads, so they do not linger in the lists shared with Frame.
    ClearCollected();
    if (!complete) return false;

    // Meshes land opaque and shadows blended over a clear background: colours are premultiplied.
    // Average 2 x 2 that way, then store straight alpha with the rows from the top.
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float sum[4] = {0, 0, 0, 0};
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) {
            const uint8_t* px = &raw[(static_cast<size_t>(y * 2 + dy) * big + (x * 2 + dx)) * 4];
            for (int k = 0; k < 4; ++k) sum[k] += px[k];
          }
        // GL returns the bottom row first, so rows are written in reverse.
        uint8_t* out = &rgba[(static_cast<size_t>(size - 1 - y) * size + x) * 4];
        // Dividing by the averaged alpha undoes the premultiplication. If two of four samples are
        // opaque with red 200, the red average is 100 and alpha 127.5, which gives back red 200
        // with alpha 128.
        const float a = sum[3] / 4.0f;
        for (int k = 0; k < 3; ++k)
          out[k] = a > 0 ? static_cast<uint8_t>(std::min(255.0f, sum[k] / 4.0f * 255.0f / a + 0.5f)) : 0;
        out[3] = static_cast<uint8_t>(a + 0.5f);
      }
    // The pixels are handed over under the name of `into`; that object itself is only read here.
    Picture::Create(into.Name(), size, size, std::move(rgba));
    return true;
  }

  void Frame(Runtime& runtime) {
    // The world fills the whole window, seen as the play area sees it and carried on beside it;
    // the interface stays inside the play area.
    const int w = Screen::Width(), h = Screen::Height();
    const int windowW = Screen::WindowWidth(), windowH = Screen::WindowHeight();
    const Rect area = Screen::PlayArea();
    // True when the play area does not fill the window, which calls for dimming and clipping.
    const bool bars = windowW != w || windowH != h;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, windowW, windowH);
    Camera* camera = Camera::Main();
    // Without a camera the window is still cleared, to a fixed colour, and the interface is still
    // drawn.
    Colour bg = camera ? camera->BackgroundColor : Colour{0.53f, 0.77f, 0.92f, 1};
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);

    if (camera) {
      const SceneObject* co = camera->Object();
      // Comes before the renderers are collected, since their lines and billboards are built from
      // the axes set here.
      const Mat4 view = LookFrom(co->Position(), co->Rotation());
      const float f = 1.0f / camera->HalfHeightTangent();
      // At depth 1 the view is twice the tangent high: a tangent of 0.5 and 1080 pixels give 1080
      // pixels per world unit.
      focalPixels = f * h * 0.5f;
      // Scaled so that the play area's part of the window shows exactly the play area's view.
      const Mat4 proj = Perspective(f, camera->Aspect(), camera->NearClip, camera->FarClip,
                                    static_cast<float>(w) / static_cast<float>(windowW),
                                    static_cast<float>(h) / static_cast<float>(windowH));
      ClearCollected();
      for (Renderer* r : runtime.FindAll<Renderer>()) runtime.Guard("render", [&] { r->Collect(*this); });
      // The haze follows the camera's reach, not fixed distances, so a level built at any scale
      // keeps its colours: it starts at 40 % of the far clip and builds up over the rest.
      const float fogStart = camera->FarClip * 0.4f, fogSpan = std::max(camera->FarClip * 0.6f, 1e-3f);
      DrawWorld(proj * view, SceneLighting(runtime), bg, fogStart, fogSpan);
    }

    // From here on, later quads simply cover earlier ones.
    glDisable(GL_DEPTH_TEST);
    if (bars) {
      // Works in window pixels, so it has to run before the viewport shrinks to the play area.
      DimOutside(area, windowW, windowH);
      glViewport(static_cast<GLint>(area.x), static_cast<GLint>(area.y), w, h);
      // The viewport only maps coordinates; the scissor is what cuts off interface quads that
      // reach past the play area.
      glScissor(static_cast<GLint>(area.x), static_cast<GLint>(area.y), w, h);
      glEnable(GL_SCISSOR_TEST);
    }
    // Also removes the strips that DimOutside left in this stream.
    ui.Clear();
    Canvas::Ordered(canvases);
    // The order of the canvases is the painting order, because nothing tests depth.
    for (Canvas* canvas : canvases) runtime.Guard("render ui", [&] { canvas->CollectUi(*this); });
    DrawQuads(ui, PixelOrtho(static_cast<float>(w), static_cast<float>(h)));
    // Left on, it would confine later clears to the play area.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
  }

  // The scenery beside the play area, dimmed so that the play area reads as the game.
  void DimOutside(const Rect& area, int windowW, int windowH) {
    // Borrows the interface stream and draws it at once; the caller must clear it before adding
    // the interface.
    ui.Clear();
    const Colour shade{0.02f, 0.03f, 0.08f, 0.45f};
    const Colour cs[4] = {shade, shade, shade, shade};
    const Vec2 uv[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    const float W = static_cast<float>(windowW), H = static_cast<float>(windowH);
    const float x0 = area.x, x1 = area.x + area.width, y0 = area.y, y1 = area.y + area.height;
    // The side strips take the full height, and the lower and upper ones only the width between
    // them, so no corner is darkened twice. A play area from x = 300 to 1300 in a 1600 x 900
    // window, at full height, gives two strips 300 wide and two empty ones, which are skipped.
    const Rect strips[4] = {{0, 0, x0, H}, {x1, 0, W - x1, H}, {x0, 0, x1 - x0, y0}, {x0, y1, x1 - x0, H - y1}};
    for (const Rect& s : strips) {
      if (s.width <= 0 || s.height <= 0) continue;
      const Vec3 p[4] = {{s.x, s.y, 0}, {s.x + s.width, s.y, 0}, {s.x + s.width, s.y + s.height, 0}, {s.x, s.y + s.height, 0}};
      ui.Push(TextureOf(nullptr), p, uv, cs);
    }
    DrawQuads(ui, PixelOrtho(W, H));
  }

  // Pixels (origin bottom-left) of a w x h target to clip space.
  static Mat4 PixelOrtho(float w, float h) {
    // Scales and shifts so that 0 maps to -1 and w or h to +1.
    Mat4 ortho = Mat4::Identity();
    ortho.m[0] = 2.0f / w;
    ortho.m[5] = 2.0f / h;
    ortho.m[12] = -1;
    ortho.m[13] = -1;
    return ortho;
  }
};

// Impl is built first, so if it throws, nothing has been registered yet. The painter captures
// `this`, so it must be withdrawn before the renderer goes.
GlRenderer::GlRenderer(Runtime& runtime) : _runtime(runtime), _impl(std::make_unique<Impl>()) {
  _runtime.AddSystem(this);
  ModelSnapshot::SetPainter([this](const SceneObject& model, const Picture& into, const ModelSnapshot::Def& def) {
    return _impl->Snapshot(_runtime, model, into, def.Size);
  });
}
GlRenderer::~GlRenderer() {
  // Runs while _impl still exists, so the painter cannot be called on a destroyed one.
  ModelSnapshot::SetPainter({});
  _runtime.RemoveSystem(this);
}

void GlRenderer::Render() {
  _impl->Frame(_runtime);
  // Counted after drawing, so a frame that throws is not included.
  ++_frames;
}

// Copies the whole window, bars included, from the framebuffer bound at that moment, and returns
// tightly packed RGB with the top row first.
void GlRenderer::ReadPixels(std::vector<uint8_t>& rgb, int& width, int& height) const {
  width = Screen::WindowWidth(), height = Screen::WindowHeight();
  std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 3);
  // The default alignment of 4 would pad rows: 5 pixels take 15 bytes and would be stored as 16,
  // outgrowing the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
  rgb.resize(raw.size());
  const size_t row = static_cast<size_t>(width) * 3;
  for (int y = 0; y < height; ++y) std::copy_n(&raw[(height - 1 - y) * row], row, &rgb[y * row]);
}

void GlRenderer::WritePng(const std::string& path) const {
  std::vector<uint8_t> rgb;
  int w, h;
  ReadPixels(rgb, w, h);
  // The last argument is the row stride in bytes, with no padding, as ReadPixels delivers it; a
  // zero result means the file was not written.
  if (!stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3))
    throw std::runtime_error("cannot write the screenshot " + path);
}

// Registers with the runtime as GlRenderer does, but creates no GL objects, and marks the runtime
// as undrawn while it exists.
NullRenderer::NullRenderer(Runtime& runtime) : _runtime(runtime) {
  _runtime.AddSystem(this);
  _runtime.SetUndrawn(true);
}
// Undoes the constructor's two steps in reverse order.
NullRenderer::~NullRenderer() {
  _runtime.SetUndrawn(false);
  _runtime.RemoveSystem(this);
}
