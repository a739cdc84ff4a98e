#pragma once
// The OpenGL entry points and the shaders' first line. The desktop loads GL 3.3 core through
// epoxy; the browser has WebGL 2, reached through emscripten's GLES 3 header, whose shading
// language is GLSL ES 3.00 and wants an explicit float precision.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define CAROM_GLSL_HEADER "#version 300 es\nprecision highp float;\n"
inline constexpr int kGlMajorVersion = 3, kGlMinorVersion = 0;
inline constexpr bool kGlEs = true;
#else
#include <epoxy/gl.h>
#define CAROM_GLSL_HEADER "#version 330 core\n"
inline constexpr int kGlMajorVersion = 3, kGlMinorVersion = 3;
inline constexpr bool kGlEs = false;
#endif
