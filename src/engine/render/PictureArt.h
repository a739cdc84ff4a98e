#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The pictures the engine draws in code at load, so the game needs no image files for its basic
// shapes. White shapes on transparent, tinted by whoever draws them.
namespace PictureArt {
struct Drawing {
  int width = 0, height = 0, border = 0;
  std::vector<uint8_t> pixels;  // RGBA, rows from the top
};
// False for a name it does not know.
bool Draw(const std::string& name, Drawing& out);
}  // namespace PictureArt
