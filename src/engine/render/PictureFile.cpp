/*
 * Turns PNG bytes into RGBA pixels through stb_image. Read loads a whole file into memory and
 * passes it to Decode with the path as its label. Decode goes from cheap checks to costly ones and
 * calls the library last; each check relies on those before it, so their order matters. A failure
 * throws and returns no pixels.
 */
#include "engine/render/PictureFile.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "core/render/Picture.h"
#include <stb_image.h>

namespace {
// Compressed size worth reading for a picture within the pixel limit.
constexpr std::streamoff kMaxFileBytes = 64 << 20;

// PNG stores numbers with the highest byte first, so 00 00 01 00 is 256. Each byte is widened
// before its shift, since shifting a promoted int by 24 could run into its sign bit.
uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
}  // namespace

namespace PictureFile {
std::vector<uint8_t> Decode(const std::vector<unsigned char>& bytes, const std::string& label, int& width, int& height) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes hold the signature (8), the first chunk's length and type (4 + 4) and the width and
  // height (4 + 4). The size test must come first, as it keeps the reads up to byte 23 in range.
  if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin()) ||
      std::string_view(reinterpret_cast<const char*>(&bytes[12]), 4) != "IHDR")
    throw std::runtime_error("Picture file " + label + " is not a PNG (no PNG signature and header)");
  // Read has tested this for files; here it covers bytes from elsewhere and keeps the later cast
  // of the size to int in range.
  if (bytes.size() > static_cast<size_t>(kMaxFileBytes))
    throw std::runtime_error("Picture file " + label + " is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
  const uint32_t w = BigEndian32(&bytes[16]), h = BigEndian32(&bytes[20]);
  if (w == 0 || h == 0 || w > static_cast<uint32_t>(Picture::kMaxSide) || h > static_cast<uint32_t>(Picture::kMaxSide))
    throw std::runtime_error("Picture file " + label + " is " + std::to_string(w) + " x " + std::to_string(h) +
                             " pixels; pictures are 1 to " + std::to_string(Picture::kMaxSide) + " pixels a side");
  // The decoder reserves memory for a chunk by the length the chunk declares, before it finds
  // the data missing: every chunk must lie inside the file.
  for (size_t at = 8; at + 8 <= bytes.size();) {
    const uint32_t length = BigEndian32(&bytes[at]);
    const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
    // Written as subtractions because a sum with a huge length could wrap. The loop condition
    // makes the first subtraction valid, and the first test the second. The 4 is the checksum
    // after the data.
    if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4)
      throw std::runtime_error("Picture file " + label + " has a chunk '" + type + "' of " + std::to_string(length) +
                               " bytes running past its end");
    // Length, type and checksum take 12 bytes: a 13 byte IHDR at 8 puts the next chunk at 33.
    at += 12 + size_t{length};
    if (type == "IEND") break;
  }
  int n = 0;
  // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count and
  // is not used.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &n, 4);
  if (!data) throw std::runtime_error("Picture file " + label + " is not a readable PNG: " + stbi_failure_reason());
  // Copied out because the library's buffer has to be released with its own free function.
  std::vector<uint8_t> pixels(data, data + static_cast<size_t>(width) * height * 4);
  stbi_image_free(data);
  if (static_cast<uint32_t>(width) != w || static_cast<uint32_t>(height) != h)
    throw std::runtime_error("Picture file " + label + " decodes to another size than its header gives");
  return pixels;
}

std::vector<uint8_t> Read(const std::string& path, int& width, int& height) {
  // Opened at the end so that tellg gives the file's size, which is checked before memory is
  // reserved.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("Picture file " + path + " cannot be opened");
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxFileBytes)
    throw std::runtime_error("Picture file " + path + " is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  in.seekg(0);
  // An empty file passes here with nothing read and is refused by Decode as too short.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) throw std::runtime_error("Picture file " + path + " cannot be read");
  return Decode(bytes, path, width, height);
}
}  // namespace PictureFile
