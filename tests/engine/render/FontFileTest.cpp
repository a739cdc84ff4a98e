/*
 * Checks that the Font constructor accepts a sound font and refuses damaged ones with a
 * runtime_error naming the file. Most cases start from the installed DejaVu font read into memory,
 * find a table through the file's directory, and overwrite a field or two before handing the bytes
 * over. The rest cover where the system font is looked for and a set of stored font files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/FontFile.h"

namespace {
// A file that cannot be opened gives an empty vector, which is why the tests check the size before
// using the bytes.
std::vector<unsigned char> SystemFont() {
  std::ifstream in(Font::FindDejaVu(false), std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Font files store numbers high byte first: 0x12, 0x34 reads as 0x1234. These helpers do not check
// bounds, so the offset must lie inside the file.
uint32_t U16(const std::vector<unsigned char>& f, size_t at) { return (uint32_t{f[at]} << 8) | f[at + 1]; }
uint32_t U32(const std::vector<unsigned char>& f, size_t at) { return (U16(f, at) << 16) | U16(f, at + 2); }
void Put16(std::vector<unsigned char>& f, size_t at, uint32_t v) { f[at] = v >> 8, f[at + 1] = v & 0xFF; }
void Put32(std::vector<unsigned char>& f, size_t at, uint32_t v) { Put16(f, at, v >> 16), Put16(f, at + 2, v & 0xFFFF); }
// The table directory record of a table.
size_t Record(const std::vector<unsigned char>& f, const char* tag) {
  // The table count is at byte 4 and the 16-byte records start at byte 12, so the third is at 12 +
  // 32 = 44. In a record, the table's offset is at + 8 and its length at + 12.
  for (size_t i = 0, n = U16(f, 4); i < n; ++i)
    if (std::string(reinterpret_cast<const char*>(&f[12 + 16 * i]), 4) == tag) return 12 + 16 * i;
  // No record can start at 0, so 0 means the table was not found.
  return 0;
}

// An empty result means the font was accepted. Exceptions of other types are not caught here and
// fail the test.
std::string ErrorOf(const std::vector<unsigned char>& bytes) {
  try {
    Font font(bytes, "fonts/face.ttf", 16.0f);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(FontFile, TheSystemFontPassesItsChecks) {
  const std::vector<unsigned char> font = SystemFont();
  ASSERT_GT(font.size(), 1000u) << "DejaVu fonts are installed";
  EXPECT_EQ(ErrorOf(font), "");
}

// Each a fault that had the font library read outside the file.
TEST(FontFile, EmptyShortAndDamagedFilesAreRefusedNamingTheFile) {
  const std::vector<unsigned char> good = SystemFont();
  ASSERT_GT(good.size(), 1000u);
  // Offsets are taken from the undamaged font and stay valid in its copies, which have the same
  // layout. The cases below add the position of a field to them, such as hhea + 34 for the number
  // of horizontal metrics.
  const size_t head = U32(good, Record(good, "head") + 8);
  const size_t hhea = U32(good, Record(good, "hhea") + 8);
  struct Case {
    const char* label;
    std::function<void(std::vector<unsigned char>&)> damage;
    const char* expected;
  } cases[] = {
      {"empty", [](auto& f) { f.clear(); }, "is too short for a font (0 bytes)"},
      {"eleven bytes", [](auto& f) { f.resize(11); }, "is too short for a font (11 bytes)"},
      {"cut short", [](auto& f) { f.resize(2000); }, "past its end"},
      {"a directory of 65535 tables", [](auto& f) { Put16(f, 4, 0xFFFF); }, "has a table directory past its end"},
      {"a table past the end", [&](auto& f) { Put32(f, Record(good, "glyf") + 12, static_cast<uint32_t>(good.size())); },
       "has a table 'glyf' past its end"},
      {"a collection pointing past the end", [&](auto& f) {
         f.assign({'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0x7F, 0xFF, 0xFF, 0xFF});
       }, "has no font at the offset its header gives"},
      {"CFF outlines", [](auto& f) { Put32(f, 0, 0x4F54544F); }, "has CFF outlines"},
      {"no hmtx", [&](auto& f) { f[Record(good, "hmtx")] = 'x'; }, "has no 'hmtx' table"},
      {"more metrics than glyphs", [&](auto& f) { Put16(f, hhea + 34, 0xFFFF); }, "horizontal metrics for"},
      {"no height", [&](auto& f) { Put16(f, hhea + 4, 0), Put16(f, hhea + 6, 0); }, "has no height"},
      {"the other glyph location format", [&](auto& f) { Put16(f, head + 50, U16(good, head + 50) ^ 1); }, "outside its 'glyf' table"},
  };
  for (const Case& c : cases) {
    // Each case damages its own copy, so faults do not add up.
    std::vector<unsigned char> font = good;
    c.damage(font);
    const std::string error = ErrorOf(font);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(error.rfind("Font file fonts/face.ttf ", 0), 0u) << c.label << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.label << ": " << error;
  }
}

TEST(FontFile, FontsAreNotLookedForInTheWorkingDirectory) {
  const std::filesystem::path previous = std::filesystem::current_path();
  // The process id keeps test runs going on at the same time out of each other's directory.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("carom-fonts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "assets/fonts");
  std::ofstream(dir / "assets/fonts/DejaVuSans.ttf") << "planted";
  std::filesystem::current_path(dir);
  const std::string found = Font::FindDejaVu(false);
  // The working directory belongs to the whole process, so it is restored before the directory is
  // removed and before the check, which may fail.
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(found, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

// Inputs the font fuzzer found, each once a stop of the whole program inside the font library.
TEST(FontFile, FontsTheFuzzerFoundAreRefusedNamingTheFile) {
  struct Case {
    const char* file;
    const char* expected;
  } cases[] = {
      {"composite-by-points.ttf", "has a composite glyph placing a part by matching points"},
      {"inverted-box.ttf", "has glyph 1 whose box is inverted"},
      {"lone-off-curve-point.ttf", "has a glyph ending in a contour of one point off the curve"},
  };
  for (const Case& c : cases) {
    const std::string path = std::string(CAROM_SOURCE_DIR) + "/tests/engine/render/fonts/" + c.file;
    try {
      Font font(path);
      // Reached only if the constructor accepts the font; without it such a file would pass
      // unnoticed. The failure is not fatal, so the remaining files are still tried.
      ADD_FAILURE() << c.file << " was baked";
    } catch (const std::runtime_error& e) {
      // The whole message is compared here, not just its start and a part of it.
      EXPECT_EQ(std::string(e.what()), "Font file " + path + " " + c.expected);
    }
  }
}
