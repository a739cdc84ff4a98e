/*
 * Keeps one Picture per name in a process-wide registry. TryGet looks in the registry, then for a
 * PNG in the picture directory, then for a built-in drawing, and registers what it finds through
 * Create, so later lookups skip the disk. The registry owns the pictures; callers get plain
 * pointers.
 */
#include "core/render/Picture.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "core/data/AssetName.h"
#include "engine/render/PictureArt.h"
#include "engine/render/PictureFile.h"

namespace {
std::unordered_map<std::string, std::unique_ptr<Picture>>& Registry() {
  static std::unordered_map<std::string, std::unique_ptr<Picture>> registry;
  return registry;
}
// The environment is read once, on first use; SetDirectory replaces the value afterwards, but
// pictures already registered stay as they are.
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

}  // namespace

Picture::Picture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : _name(std::move(name)), _width(width), _height(height), _pixels(std::move(rgba)) {}

void Picture::SetDirectory(std::string directory) { DirectoryValue() = std::move(directory); }
const std::string& Picture::Directory() { return DirectoryValue(); }

Picture* Picture::Create(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
  // Four bytes per pixel, so 2 x 3 needs 24. The cast comes first so the product is computed in
  // size_t, not int.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    throw std::invalid_argument("Picture '" + name + "': pixel data does not match " + std::to_string(width) + " x " +
                                std::to_string(height));
  auto& reg = Registry();
  auto it = reg.find(name);
  if (it != reg.end()) {
    // Updated in place so pointers handed out earlier stay valid; the raised version marks the
    // pixels as changed.
    Picture& p = *it->second;
    p._width = width, p._height = height, p._pixels = std::move(rgba);
    ++p._version;
    return &p;
  }
  auto owned = std::make_unique<Picture>(name, width, height, std::move(rgba));
  Picture* raw = owned.get();
  // The map holds unique_ptrs, so rehashing does not move the Picture that raw points to.
  reg.emplace(name, std::move(owned));
  return raw;
}

Picture* Picture::TryGet(const std::string& name) {
  auto& reg = Registry();
  if (auto it = reg.find(name); it != reg.end()) return it->second.get();
  // Checked before the name becomes part of a file path. A refused name throws, while an unknown
  // one returns null.
  if (std::string problem = AssetName::Problem(name); !problem.empty())
    throw std::runtime_error("Picture name \"" + name + "\" is refused: " + problem);
  const std::string path = Directory() + "/" + name + ".png";
  // A file takes precedence over a built-in drawing of the same name.
  if (FileExists(path)) {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = PictureFile::Read(path, w, h);
    return Create(name, w, h, std::move(pixels));
  }
  PictureArt::Drawing art;
  if (!PictureArt::Draw(name, art)) return nullptr;
  Picture* p = Create(name, art.width, art.height, std::move(art.pixels));
  // Create takes no border, so the drawing's own is set afterwards.
  p->Border = art.border;
  return p;
}

Picture* Picture::Get(const std::string& name) {
  if (Picture* p = TryGet(name)) return p;
  throw std::runtime_error("No picture named '" + name + "' (no " + Directory() + "/" + name + ".png, no built-in)");
}
