// Draws the game's icons from its own launcher model, offscreen: the desktop's hicolor sizes,
// the web page's manifest icons (one of them maskable) and its favicon.
//   render-icons ASSETS_DIR OUT_DIR [TEMPLATE]
// writes OUT_DIR/icon-N.png for every size below, icon-maskable-512.png and favicon.ico.
// Needs a GL context (SDL's offscreen driver works without a display).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/render/ModelSnapshot.h"
#include "core/render/Picture.h"
#include "core/scene/Runtime.h"
#include "core/ui/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/window/Window.h"
#include "scenes/AssetLibrary.h"

namespace fs = std::filesystem;

namespace {
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};
constexpr int kFaviconSizes[] = {16, 32, 48};

struct Rgba {
  std::vector<uint8_t> pixels;
  int size = 0;
  float At(int x, int y, int k) const { return pixels[(static_cast<size_t>(y) * size + x) * 4 + k] / 255.0f; }
};

// The tile behind the model: sky at the top over the field's green. A rounded square with a
// margin for the desktop's icons; the whole square for a maskable one (the platform cuts it).
Rgba Tile(int size, bool fullBleed) {
  Rgba tile{std::vector<uint8_t>(static_cast<size_t>(size) * size * 4), size};
  const float top[3] = {0x8c / 255.0f, 0xd0 / 255.0f, 0xf2 / 255.0f}, bottom[3] = {0x3f / 255.0f, 0x9a / 255.0f, 0x5c / 255.0f};
  const float margin = fullBleed ? 0 : size * 0.04f, half = size * 0.5f - margin, corner = fullBleed ? 0 : size * 0.2f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Coverage of the pixel by the rounded square, from its signed distance.
      const float px = std::fabs(x + 0.5f - size * 0.5f) - (half - corner), py = std::fabs(y + 0.5f - size * 0.5f) - (half - corner);
      const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f) - corner;
      const float cover = std::clamp(0.5f - outside, 0.0f, 1.0f);
      const float t = static_cast<float>(y) / static_cast<float>(size - 1);
      uint8_t* out = &tile.pixels[(static_cast<size_t>(y) * size + x) * 4];
      for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(255.0f * (top[k] + (bottom[k] - top[k]) * t) + 0.5f);
      out[3] = static_cast<uint8_t>(255.0f * cover + 0.5f);
    }
  return tile;
}

// The model (straight alpha) laid over the tile, centred, `scale` of the tile's side.
void Lay(Rgba& tile, const Rgba& model, float scale) {
  const int side = std::max(1, static_cast<int>(std::lround(tile.size * scale)));
  const int offset = (tile.size - side) / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Nearest source pixel: the model was drawn at this very side.
      const int sx = std::min(model.size - 1, x * model.size / side), sy = std::min(model.size - 1, y * model.size / side);
      const float a = model.At(sx, sy, 3);
      uint8_t* out = &tile.pixels[(static_cast<size_t>(y + offset) * tile.size + (x + offset)) * 4];
      const float below = out[3] / 255.0f, alpha = a + below * (1 - a);
      for (int k = 0; k < 3; ++k) {
        const float c = alpha > 0 ? (model.At(sx, sy, k) * a + out[k] / 255.0f * below * (1 - a)) / alpha : 0;
        out[k] = static_cast<uint8_t>(255.0f * c + 0.5f);
      }
      out[3] = static_cast<uint8_t>(255.0f * alpha + 0.5f);
    }
}

// The model drawn at `side` pixels; refuses a picture that is (nearly) empty, so a model that
// stopped drawing cannot leave blank icons behind.
Rgba DrawModel(const SceneObject& model, int side) {
  const Picture* into = Picture::Create("render-icons", 1, 1, {0, 0, 0, 0});
  ModelSnapshot::Def def;
  def.Size = side;
  if (!ModelSnapshot::Paint(model, *into, def)) throw std::runtime_error("the model could not be drawn");
  const Picture* drawn = Picture::TryGet("render-icons");
  Rgba out{drawn->Pixels(), drawn->Width()};
  size_t solid = 0;
  for (size_t i = 3; i < out.pixels.size(); i += 4) solid += out.pixels[i] > 128;
  if (solid * 10 < out.pixels.size() / 4) throw std::runtime_error("the model covers less than a tenth of its picture");
  return out;
}

// An .ico holding PNG pictures (read by every browser since 2008 and by desktops).
void WriteIco(const fs::path& path, const std::vector<std::pair<int, std::vector<uint8_t>>>& pngs) {
  std::vector<uint8_t> bytes = {0, 0, 1, 0, static_cast<uint8_t>(pngs.size()), 0};
  auto u16 = [&bytes](uint32_t v) { bytes.push_back(v & 0xff), bytes.push_back((v >> 8) & 0xff); };
  auto u32 = [&u16](uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
  uint32_t offset = static_cast<uint32_t>(6 + 16 * pngs.size());
  for (const auto& [size, png] : pngs) {
    bytes.push_back(static_cast<uint8_t>(size)), bytes.push_back(static_cast<uint8_t>(size));
    bytes.push_back(0), bytes.push_back(0);  // no palette
    u16(1), u16(32);                         // planes, bits per pixel
    u32(static_cast<uint32_t>(png.size())), u32(offset);
    offset += static_cast<uint32_t>(png.size());
  }
  for (const auto& entry : pngs) bytes.insert(bytes.end(), entry.second.begin(), entry.second.end());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: render-icons ASSETS_DIR OUT_DIR [TEMPLATE]\n", stderr);
    return 2;
  }
  const fs::path assets = argv[1], out = argv[2];
  const std::string templateName = argc > 3 ? argv[3] : "launcher/PlatformGun";
  try {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    fs::create_directories(out);
    Picture::SetDirectory((assets / "pictures").string());
    Window::Def def;
    def.width = 64, def.height = 64, def.hidden = true, def.vsync = false, def.reportHidden = false;
    Window window(def);
    Runtime runtime;
    GlRenderer renderer(runtime);
    AssetLibrary library(runtime, assets.string());
    SceneObject* model = library.Instantiate(templateName);
    if (!model) throw std::runtime_error("no template " + templateName);

    const float desktopScale = 0.8f, maskableScale = 0.62f;  // the maskable safe zone is the middle 80 % circle
    std::vector<std::pair<int, std::vector<uint8_t>>> favicon;
    for (const int size : kSizes) {
      Rgba icon = Tile(size, false);
      Lay(icon, DrawModel(*model, std::max(1, static_cast<int>(std::lround(size * desktopScale)))), desktopScale);
      WritePngFile((out / ("icon-" + std::to_string(size) + ".png")).string(), size, size, 4, icon.pixels);
      if (std::find(std::begin(kFaviconSizes), std::end(kFaviconSizes), size) != std::end(kFaviconSizes))
        favicon.emplace_back(size, EncodePng(size, size, 4, icon.pixels));
    }
    Rgba maskable = Tile(512, true);
    Lay(maskable, DrawModel(*model, static_cast<int>(512 * maskableScale)), maskableScale);
    WritePngFile((out / "icon-maskable-512.png").string(), 512, 512, 4, maskable.pixels);
    WriteIco(out / "favicon.ico", favicon);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "render-icons: %s\n", e.what());
    return 1;
  }
  return 0;
}
