// A font file's bytes, checked, baked into an atlas and used to lay out a line.
#include <stdexcept>

#include "FuzzSupport.h"
#include "engine/render/Font.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    Font font(Fuzz::Bytes(data, size), "fuzz.ttf", 16.0f);
    std::vector<Font::Glyph> glyphs;
    font.Layout("Wave 3 \xc3\xa9t\xc3\xa9\nx12", 40, 300, 100, Text::Alignment::MiddleCenter, true, 1.0f, glyphs);
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).find("fuzz.ttf") == std::string::npos) Fuzz::Abort(std::string("a font error names no file: ") + e.what());
  } catch (const std::exception& e) {
    Fuzz::Abort(std::string("an error other than the font's own escaped: ") + e.what());
  }
  return 0;
}
