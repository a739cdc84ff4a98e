#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/PictureFile.h"

namespace {
void PutBigEndian(std::vector<unsigned char>& b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(v >> shift));
}

// The 8-byte PNG signature, then the header chunk: length 13, "IHDR", width and height
// (big-endian), 8-bit RGBA, and a checksum (the decoder does not check it). No image data after
// it: a decoder that trusted the size would allocate for it before finding the data missing.
std::vector<unsigned char> PngHeader(uint32_t width, uint32_t height) {
  std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  PutBigEndian(b, width);
  PutBigEndian(b, height);
  for (unsigned char c : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(c);
  return b;
}

std::string DecodeError(const std::vector<unsigned char>& bytes) {
  int w = 0, h = 0;
  try {
    PictureFile::Decode(bytes, "pictures/skin.png", w, h);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(PictureFile, PicturesPast4096PixelsASideAreRefusedFromTheirHeaderNamingTheFile) {
  for (auto [w, h] : {std::pair<uint32_t, uint32_t>{4097, 1}, {1, 4097}, {100000, 100000}, {0xFFFFFFFF, 0xFFFFFFFF}}) {
    const std::string error = DecodeError(PngHeader(w, h));
    EXPECT_EQ(error, "Picture file pictures/skin.png is " + std::to_string(w) + " x " + std::to_string(h) +
                         " pixels; pictures are 1 to 4096 pixels a side");
  }
  EXPECT_NE(DecodeError(PngHeader(0, 5)).find("is 0 x 5 pixels"), std::string::npos);
  // Within the limit the header passes, and the missing data is the decoder's complaint.
  EXPECT_NE(DecodeError(PngHeader(4096, 4096)).find("pictures/skin.png is not a readable PNG"), std::string::npos);
}

// Found by the picture fuzzer: the decoder reserved 2 GB for an image-data chunk of a 1 KB file.
TEST(PictureFile, AChunkDeclaringMoreBytesThanTheFileHoldsIsRefusedBeforeDecoding) {
  std::vector<unsigned char> file = PngHeader(64, 64);
  PutBigEndian(file, 0x80000000u);
  file.insert(file.end(), {'I', 'D', 'A', 'T', 0x78, 0xDA});
  EXPECT_EQ(DecodeError(file), "Picture file pictures/skin.png has a chunk 'IDAT' of 2147483648 bytes running past its end");
  // The same for a chunk one byte longer than what is left, checksum included.
  file = PngHeader(64, 64);
  PutBigEndian(file, 3);
  file.insert(file.end(), {'I', 'D', 'A', 'T', 1, 2, 3, 0, 0, 0});
  EXPECT_EQ(DecodeError(file), "Picture file pictures/skin.png has a chunk 'IDAT' of 3 bytes running past its end");
}

TEST(PictureFile, FilesOfOtherFormatsAreRefusedWhateverTheirName) {
  const std::vector<std::vector<unsigned char>> others = {
      {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0},  // JPEG
      {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},           // GIF
      {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                   // BMP
      {},                                                                                                  // empty
  };
  for (const auto& bytes : others)
    EXPECT_EQ(DecodeError(bytes), "Picture file pictures/skin.png is not a PNG (no PNG signature and header)");
  std::vector<unsigned char> shortHeader = PngHeader(4, 4);
  shortHeader.resize(20);
  EXPECT_EQ(DecodeError(shortHeader), "Picture file pictures/skin.png is not a PNG (no PNG signature and header)");
}

TEST(PictureFile, TheShippedPicturesDecodeToTheirHeadersSize) {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels = PictureFile::Read(std::string(CAROM_SOURCE_DIR) + "/assets/pictures/skin_ballista.png", w, h);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  EXPECT_EQ(pixels.size(), static_cast<size_t>(w) * h * 4);
}
