#include "core/render/Picture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "core/data/AssetName.h"
#include "engine/render/PictureArt.h"
#include <stb_image.h>

namespace {
std::unordered_map<std::string, std::unique_ptr<Picture>>& Registry() {
  static std::unordered_map<std::string, std::unique_ptr<Picture>> registry;
  return registry;
}
std::string& DirectoryValue() {
  static std::string dir = [] {
    const char* assets = std::getenv("CAROM_ASSETS");
    return assets && *assets ? std::string(assets) + "/pictures" : std::string("assets/pictures");
  }();
  return dir;
}

bool FileExists(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return f.good();
}

// Compressed size worth reading for a picture within the pixel limit.
constexpr std::streamoff kMaxFileBytes = 64 << 20;

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The file's pixels, after checking what it claims to be before anything is decoded: a PNG by
// its signature, and its size from the header, so a short file declaring a huge image is
// refused at once instead of being given the memory it asks for.
std::vector<uint8_t> LoadPng(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("Picture file " + path + " cannot be opened");
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxFileBytes)
    throw std::runtime_error("Picture file " + path + " is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
    throw std::runtime_error("Picture file " + path + " cannot be read");
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin()) ||
      std::string_view(reinterpret_cast<const char*>(&bytes[12]), 4) != "IHDR")
    throw std::runtime_error("Picture file " + path + " is not a PNG (no PNG signature and header)");
  const uint32_t w = BigEndian32(&bytes[16]), h = BigEndian32(&bytes[20]);
  if (w == 0 || h == 0 || w > static_cast<uint32_t>(Picture::kMaxSide) || h > static_cast<uint32_t>(Picture::kMaxSide))
    throw std::runtime_error("Picture file " + path + " is " + std::to_string(w) + " x " + std::to_string(h) +
                             " pixels; pictures are 1 to " + std::to_string(Picture::kMaxSide) + " pixels a side");
  int n = 0;
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &n, 4);
  if (!data) throw std::runtime_error("Picture file " + path + " is not a readable PNG: " + stbi_failure_reason());
  std::vector<uint8_t> pixels(data, data + static_cast<size_t>(width) * height * 4);
  stbi_image_free(data);
  if (static_cast<uint32_t>(width) != w || static_cast<uint32_t>(height) != h)
    throw std::runtime_error("Picture file " + path + " decodes to another size than its header gives");
  return pixels;
}
}  // namespace

Picture::Picture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : _name(std::move(name)), _width(width), _height(height), _pixels(std::move(rgba)) {}

void Picture::SetDirectory(std::string directory) { DirectoryValue() = std::move(directory); }
const std::string& Picture::Directory() { return DirectoryValue(); }

Picture* Picture::Create(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    throw std::invalid_argument("Picture '" + name + "': pixel data does not match " + std::to_string(width) + " x " +
                                std::to_string(height));
  auto& reg = Registry();
  auto it = reg.find(name);
  if (it != reg.end()) {
    Picture& p = *it->second;
    p._width = width, p._height = height, p._pixels = std::move(rgba);
    ++p._version;
    return &p;
  }
  auto owned = std::make_unique<Picture>(name, width, height, std::move(rgba));
  Picture* raw = owned.get();
  reg.emplace(name, std::move(owned));
  return raw;
}

Picture* Picture::TryGet(const std::string& name) {
  auto& reg = Registry();
  if (auto it = reg.find(name); it != reg.end()) return it->second.get();
  if (std::string problem = AssetName::Problem(name); !problem.empty())
    throw std::runtime_error("Picture name \"" + name + "\" is refused: " + problem);
  const std::string path = Directory() + "/" + name + ".png";
  if (FileExists(path)) {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = LoadPng(path, w, h);
    return Create(name, w, h, std::move(pixels));
  }
  PictureArt::Drawing art;
  if (!PictureArt::Draw(name, art)) return nullptr;
  Picture* p = Create(name, art.width, art.height, std::move(art.pixels));
  p->Border = art.border;
  return p;
}

Picture* Picture::Get(const std::string& name) {
  if (Picture* p = TryGet(name)) return p;
  throw std::runtime_error("No picture named '" + name + "' (no " + Directory() + "/" + name + ".png, no built-in)");
}
