/*
 * Encodes pixel rows as a PNG in memory through stb_image_write, and writes such bytes to a file.
 * The encoding is finished before the file is opened, so pixels that are refused leave an existing
 * file untouched.
 */
#include "engine/render/PngFile.h"

#include <fstream>
#include <stdexcept>

#include <stb_image_write.h>

std::vector<uint8_t> EncodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
  // Casting the width first makes the whole product size_t rather than int; a 2 x 2 RGBA picture
  // must bring exactly 16 bytes.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * channels)
    throw std::runtime_error("EncodePng: " + std::to_string(pixels.size()) + " bytes are not a " + std::to_string(width) +
                             " x " + std::to_string(height) + " picture of " + std::to_string(channels) + " channels");
  std::vector<uint8_t> out;
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* from = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size);
  };
  if (!stbi_write_png_to_func(append, &out, width, height, channels, pixels.data(), width * channels))
    throw std::runtime_error("EncodePng: the picture could not be encoded");
  return out;
}

void WritePngFile(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels) {
  const std::vector<uint8_t> png = EncodePng(width, height, channels, pixels);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A failed open or write leaves the stream in a failed state, so this one check catches those
  // too.
  if (!file.flush()) throw std::runtime_error("cannot write the picture " + path);
}
