// A picture file's bytes, checked and decoded to pixels.
#include <stdexcept>

#include "FuzzSupport.h"
#include "core/render/Picture.h"
#include "engine/render/PictureFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = PictureFile::Decode(Fuzz::Bytes(data, size), "fuzz.png", w, h);
    // Four bytes a pixel, so a 2 by 3 picture must come with 24. The sides are tested first, so
    // the product is formed only from positive values within kMaxSide, and size_t(w) carries it
    // out of int.
    if (w < 1 || h < 1 || w > Picture::kMaxSide || h > Picture::kMaxSide || pixels.size() != size_t(w) * h * 4)
      Fuzz::Abort("a decoded picture has pixels that do not match its size");
  } catch (const std::runtime_error& e) {
    // A refusal has to carry the name handed to Decode, here fuzz.png.
    if (std::string(e.what()).find("fuzz.png") == std::string::npos) Fuzz::Abort(std::string("a picture error names no file: ") + e.what());
  } catch (const std::exception& e) {
    Fuzz::Abort(std::string("an error other than the picture's own escaped: ") + e.what());
  }
  return 0;
}
