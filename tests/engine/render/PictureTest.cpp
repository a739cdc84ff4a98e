/*
 * Checks the static picture store: one object per name, files read from a directory that can be
 * switched, and pictures made from bytes in code. The directory is shared state, so the file test
 * restores the previous one at its end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "core/render/Picture.h"
#include "support/TempDir.h"

TEST(Picture, OneSharedObjectPerName) {
  Picture* a = Picture::Get("panel");
  EXPECT_EQ(a, Picture::Get("panel"));
  EXPECT_NE(a, Picture::Get("circle"));
  EXPECT_GT(a->Border, 0);
  EXPECT_EQ(a->Pixels().size(), static_cast<size_t>(a->Width()) * a->Height() * 4);
}

TEST(Picture, FilesAreReadAndBadOnesNamed) {
  const std::string previous = Picture::Directory();
  const TempDir scratch;
  const std::string dir = scratch.Path();
  Picture::SetDirectory(dir);
  std::ofstream(dir + "/damaged_picture.png") << "not a png";
  try {
    Picture::Get("damaged_picture");
    ADD_FAILURE() << "a damaged file must throw";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("damaged_picture.png"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Picture::TryGet("no_such_picture"), nullptr);
  EXPECT_THROW(Picture::Get("no_such_picture"), std::runtime_error);
  Picture::SetDirectory(previous);
}

TEST(Picture, CreateReplacesPixelsInPlaceAndBumpsTheVersion) {
  Picture* p = Picture::Create("made_in_code", 1, 1, {255, 0, 0, 255});
  uint32_t v = p->Version();
  // Two by one pixels at four bytes each take the 8 bytes passed here. The same pointer must come
  // back, so code holding it sees the new size and a higher version.
  EXPECT_EQ(Picture::Create("made_in_code", 2, 1, std::vector<uint8_t>(8, 9)), p);
  EXPECT_EQ(p->Width(), 2);
  EXPECT_GT(p->Version(), v);
  EXPECT_THROW(Picture::Create("bad_size", 2, 2, {1, 2, 3}), std::invalid_argument);
}
