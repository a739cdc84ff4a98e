#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/scene/RuntimeSystem.h"

class Runtime;

// Draws the current runtime's frame with OpenGL 3.3 core: the 3D world seen by the main camera
// (lit primitives, ground shadows, sprites, lines, particles), then every canvas on top. Needs a
// current GL context (the window's) for its whole life. Render() draws into the context's back
// buffer; the owner swaps or reads it back afterwards.
class GlRenderer : public RuntimeSystem {
 public:
  // Adds itself to the runtime's systems; removes itself when destroyed.
  explicit GlRenderer(Runtime& runtime);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void Render() override;
  // The drawn frame as RGB rows from the top (as a PNG wants them).
  void ReadPixels(std::vector<uint8_t>& rgb, int& width, int& height) const;
  // Writes the drawn frame; throws std::runtime_error naming the file when it cannot.
  void WritePng(const std::string& path) const;
  uint64_t FramesDrawn() const { return _frames; }

  struct Impl;

 private:
  Runtime& _runtime;
  std::unique_ptr<Impl> _impl;
  uint64_t _frames = 0;
};

// The renderer of headless runs: takes part in the frame and draws nothing.
class NullRenderer : public RuntimeSystem {
 public:
  explicit NullRenderer(Runtime& runtime);
  ~NullRenderer() override;
  void Render() override { ++_frames; }
  uint64_t FramesDrawn() const { return _frames; }

 private:
  Runtime& _runtime;
  uint64_t _frames = 0;
};
