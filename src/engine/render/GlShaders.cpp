/*
 * Turns GLSL text into linked programs and holds the sources for instanced meshes and for textured
 * quads. BuildProgram compiles both stages, links them and hands back the program id, or throws
 * with the driver's log. Mesh lighting and fog are worked out per vertex and reach the fragment
 * stage through vColor, which it copies out. Attribute locations are written into the sources, so
 * the vertex arrays feeding a program have to use the same numbers.
 */
#include "engine/render/GlShaders.h"

#include <stdexcept>
#include <string>

namespace {
// Needs a current GL context. The caller owns the returned shader. The null length array makes GL
// read the source up to its terminating zero.
GLuint Compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    // The log belongs to the shader object, so it is copied out before the delete.
    glDeleteShader(s);
    throw std::runtime_error(std::string("shader compile failed: ") + log);
  }
  return s;
}
}  // namespace

GLuint BuildProgram(const char* vertex, const char* fragment) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Deleting an attached shader only flags it; GL keeps it until the program goes, so the caller
  // has one handle to look after.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader link failed: ") + log);
  }
  return p;
}

// Instanced primitives in the game's world axes; uViewProj maps them to clip space. Lit per
// vertex: a software rasteriser pays for every fragment instruction, and flat-coloured low-poly
// shapes look the same either way.
const char* const kMeshVertex = CAROM_GLSL_HEADER R"(
layout(location = 0) in vec4 aPos;  // w: capsule cap side (+1, -1) or 0
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 iCenter;
layout(location = 3) in vec4 iRot;
layout(location = 4) in vec3 iSize;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec3 iEmission;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;  // distance where the haze starts, 1 / distance over which it builds up
out vec4 vColor;
vec3 rotate(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}
void main() {
  vec3 scale = iSize;
  vec3 local = aPos.xyz * scale;
  if (aPos.w != 0.0) {
    float diameter = max(iSize.x, iSize.z);
    scale.y = diameter;
    local.y = aPos.y * diameter + aPos.w * max(0.0, iSize.y - diameter) * 0.5;
  }
  vec3 world = iCenter + rotate(iRot, local);
  vec3 n = normalize(rotate(iRot, aNormal / max(scale, vec3(1e-4))));
  // Half-Lambert keeps the shadow side soft, a sky/ground ambient gives shape from above.
  float d = dot(n, -uLightDir) * 0.5 + 0.5;
  d = d * d;
  vec3 ambient = uAmbient * mix(0.8, 1.15, n.y * 0.5 + 0.5);
  vec3 lit = iColor.rgb * (ambient + uLightColor * d * 0.85) + iEmission;
  float fog = clamp((length(world - uCameraPos) - uFog.x) * uFog.y, 0.0, 0.6);
  vColor = vec4(mix(lit, uFogColor, fog), iColor.a);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Alpha arrives here straight from the instance colour, since the vertex stage applies light and
// fog to rgb alone.
const char* const kMeshFragment = CAROM_GLSL_HEADER R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// Textured, coloured quads: world (uMatrix = view-projection) or screen pixels (an ortho matrix).
const char* const kQuadVertex = CAROM_GLSL_HEADER R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

// Texel and vertex colour multiply channel by channel: white leaves the other unchanged, and two
// alphas of 0.5 give 0.25.
const char* const kQuadFragment = CAROM_GLSL_HEADER R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";
