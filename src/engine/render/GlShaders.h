#pragma once
#include "engine/render/GlApi.h"

// Compiles and links a program from vertex and fragment sources; throws std::runtime_error with
// the driver's log when either fails.
GLuint BuildProgram(const char* vertex, const char* fragment);

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
