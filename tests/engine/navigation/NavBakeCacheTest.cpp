/*
 * Bakes a small navigation mesh through BuildNavMesh and checks what NavBakeCache leaves in memory
 * and on disk, comparing tiles byte for byte with a bake made without a directory. The cache's
 * directory and memory are shared by the whole process, so the fixture sets both before a test and
 * clears them after it. ForgetMemory stands in for a restart: it must come before a check that is
 * about the file, or memory could answer instead. The remaining tests call NavBakeFile from
 * several threads at once and check the text CodeIdentity returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/navigation/NavBakeCache.h"
#include "engine/navigation/NavBakeFile.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/platform/CodeIdentity.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The temporary stream closes at the end of the statement, so the bytes are written out before the
// next line runs.
void WriteFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; }

// With the error code a directory that cannot be opened gives an empty list instead of an
// exception. The order of entries is unspecified, so an index means something only when a single
// file is there.
std::vector<fs::path> Files(const std::string& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
  return out;
}

// A failed ASSERT leaves only this helper, not the test that called it; it guards the indexing
// below.
void ExpectSameTiles(const std::vector<BakedTile>& a, const std::vector<BakedTile>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].bytes, b[i].bytes) << "tile " << i;
    EXPECT_EQ(a[i].polys, b[i].polys) << "tile " << i;
    EXPECT_EQ(a[i].error, b[i].error) << "tile " << i;
  }
}

// A 40 x 40 floor with a wall across it, baked at a cell size that makes four tiles; each test
// starts as a new process would, with nothing in memory, and keeps its files in its own directory.
class NavBakeCacheTest : public ::testing::Test {
 protected:
  TempDir dir;
  NavBuildInput input;
  NavBuildSettings settings;

  void SetUp() override {
    const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    input.AddBox({0, -0.5f, 0}, axes, {20, 0.5f, 20}, true);
    // The sizes are half extents: the wall runs from x = -16 to 12 and stands 3 high on the
    // floor's top at y = 0, leaving gaps of 4 and 8 at its ends. The bounds below are set by hand
    // and have to match the floor.
    input.AddBox({-2, 1.5f, 0}, axes, {14, 1.5f, 0.5f}, false);
    input.walkableBounds = {{-20, -1, -20}, {20, 0, 20}};
    input.hasWalkable = true;
    settings.cellSize = 0.2f;
    NavBakeCache::ForgetMemory();
    NavBakeCache::SetDirectory(dir.Path());
  }
  void TearDown() override {
    NavBakeCache::SetDirectory("");
    NavBakeCache::ForgetMemory();
  }

  // Returns the polygon count, or 0 with a recorded failure when the build gives no mesh. The
  // count alone does not tell whether the tiles were baked or came from the cache.
  int Bake() {
    std::string error;
    std::unique_ptr<NavMeshData> data = BuildNavMesh(input, settings, error);
    EXPECT_TRUE(data) << error;
    return data ? data->PolygonCount() : 0;
  }
  // The tiles a bake without any directory makes, as Recast makes them.
  std::vector<BakedTile> FreshTiles() {
    // Uses the fixture's current input, so a test that changes the input must call this before the
    // change or after undoing it.
    const std::string kept = NavBakeCache::Directory();
    NavBakeCache::SetDirectory("");
    NavBakeCache::ForgetMemory();
    Bake();
    std::vector<BakedTile> tiles;
    // With no directory set, only memory can answer, and the bake above has just filled it. The
    // tiles must be taken before memory is forgotten again.
    EXPECT_TRUE(NavBakeCache::Take(NavBakeKey(input, settings), tiles));
    NavBakeCache::ForgetMemory();
    NavBakeCache::SetDirectory(kept);
    return tiles;
  }
  // What a new process finds in the directory for this bake.
  bool TilesOnDisk(std::vector<BakedTile>& tiles) {
    NavBakeCache::ForgetMemory();
    const bool found = NavBakeCache::Take(NavBakeKey(input, settings), tiles);
    // Whatever the lookup loaded is dropped too, so the next bake has to go to the file again.
    NavBakeCache::ForgetMemory();
    return found;
  }
};

TEST_F(NavBakeCacheTest, ABakeReadBackFromItsFileIsByteForByteAFreshBake) {
  const int polys = Bake();
  ASSERT_EQ(Files(dir.Path()).size(), 1u);
  std::vector<BakedTile> fromDisk;
  ASSERT_TRUE(TilesOnDisk(fromDisk));
  const std::vector<BakedTile> fresh = FreshTiles();
  EXPECT_EQ(fresh.size(), 4u);
  ExpectSameTiles(fromDisk, fresh);
  // The next process's bake is the file's, and leaves it as it was.
  const std::string file = ReadFile(Files(dir.Path())[0]);
  NavBakeCache::ForgetMemory();
  EXPECT_EQ(Bake(), polys);
  EXPECT_EQ(ReadFile(Files(dir.Path())[0]), file);
}

TEST_F(NavBakeCacheTest, ADamagedOrForeignFileIsBakedAfreshAndReplaced) {
  Bake();
  const fs::path file = Files(dir.Path()).at(0);
  const std::string good = ReadFile(file);
  const std::vector<BakedTile> fresh = FreshTiles();
  const NavBuildInput original = input;
  const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  // One more box gives the bake a different key and so a second file: a well-formed bake, but of
  // another input. The original input is put back below, because Bake and TilesOnDisk both build
  // their key from it.
  input.AddBox({5, 0.5f, 5}, axes, {1, 0.5f, 1}, false);
  NavBakeCache::ForgetMemory();
  Bake();
  std::string other;
  for (const fs::path& p : Files(dir.Path()))
    if (p != file) other = ReadFile(p);
  ASSERT_FALSE(other.empty());
  input = original;

  std::string flipped = good;
  // Flips a single bit in the middle and leaves the length unchanged, so the size cannot give the
  // damage away.
  flipped[flipped.size() / 2] ^= 0x10;
  const struct {
    const char* what;
    std::string bytes;
  } damages[] = {
      {"empty", ""},
      {"cut short by a byte", good.substr(0, good.size() - 1)},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"one bit flipped", flipped},
      {"a byte too many", good + "x"},
      {"not a bake", "{\"hello\": 1}\n"},
      {"another input's bake", other},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.what);
    WriteFile(file, d.bytes);
    // Without this the bake could be answered from memory and the damaged file never opened.
    NavBakeCache::ForgetMemory();
    EXPECT_GT(Bake(), 0);
    std::vector<BakedTile> tiles;
    ASSERT_TRUE(TilesOnDisk(tiles));
    ExpectSameTiles(tiles, fresh);
    // A fresh bake writes the same bytes as the first one, so every round ends with the good file
    // back in place.
    EXPECT_EQ(ReadFile(file), good);
  }
}

TEST_F(NavBakeCacheTest, WithoutADirectoryOrWithAnUnusableOneBakesStillWorkAndNothingIsWritten) {
  NavBakeCache::SetDirectory("");
  EXPECT_GT(Bake(), 0);
  EXPECT_TRUE(Files(dir.Path()).empty());

  // A directory that cannot be made: under a regular file.
  WriteFile(dir.File("plain"), "x");
  NavBakeCache::SetDirectory(dir.File("plain") + "/navmesh");
  NavBakeCache::ForgetMemory();
  EXPECT_GT(Bake(), 0);
  // The one file is the plain one written above.
  EXPECT_EQ(Files(dir.Path()).size(), 1u);
}

TEST_F(NavBakeCacheTest, TheDirectoryKeepsABoundedNumberOfBakesTheNewestAmongThem) {
  const std::vector<BakedTile> tiles{{{1, 2, 3}, 1, ""}};
  // Stores five bakes more than the directory keeps, each under its own key. The last index is
  // kFilesKept + 4, the newest, which must still be readable below.
  for (size_t i = 0; i < NavBakeCache::kFilesKept + 5; ++i) NavBakeCache::Keep("key " + std::to_string(i), tiles);
  EXPECT_EQ(Files(dir.Path()).size(), NavBakeCache::kFilesKept);
  NavBakeCache::ForgetMemory();
  std::vector<BakedTile> read;
  EXPECT_TRUE(NavBakeCache::Take("key " + std::to_string(NavBakeCache::kFilesKept + 4), read));
}

TEST_F(NavBakeCacheTest, ConcurrentWritersOfOneBakeLeaveOneWholeFileAndReadersSeeAllOrNothing) {
  const std::string path = dir.File("bake.navbake");
  std::vector<BakedTile> tiles(3);
  // Each tile has its own size and fill byte, 200000 bytes of 1 up to 200002 bytes of 3, so a
  // mixed or shortened read shows up.
  for (size_t i = 0; i < tiles.size(); ++i) tiles[i].bytes.assign(200000 + i, static_cast<unsigned char>(i + 1));
  std::atomic<bool> writing{true};
  std::atomic<int> partial{0}, whole{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 2; ++r)
    readers.emplace_back([&] {
      while (writing) {
        std::vector<BakedTile> read;
        // A failed read counts as neither: finding nothing is allowed, and only a read that
        // reports success with wrong tiles is partial.
        if (!NavBakeFile::Read(path, "key", read)) continue;
        if (read.size() == tiles.size() && read[2].bytes == tiles[2].bytes) ++whole;
        else ++partial;
      }
    });
  std::vector<std::thread> writers;
  std::atomic<int> failed{0};
  for (int w = 0; w < 4; ++w)
    writers.emplace_back([&] {
      for (int k = 0; k < 20; ++k) {
        std::string why;
        if (!NavBakeFile::Write(path, "key", tiles, why)) ++failed;
      }
    });
  for (auto& t : writers) t.join();
  // Set only after the writers are joined, so the readers overlap all 80 writes; the readers' join
  // would hang if it stayed true.
  writing = false;
  for (auto& t : readers) t.join();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(partial, 0);
  std::vector<BakedTile> read;
  ASSERT_TRUE(NavBakeFile::Read(path, "key", read));
  ExpectSameTiles(read, tiles);
  // The count of whole reads is not checked, since thread timing may leave the readers without a
  // single hit.
  EXPECT_EQ(Files(dir.Path()).size(), 1u) << "a temporary was left behind";
  (void)whole;
}

TEST(CodeIdentity, NamesTheBuildOfTheCodeItIsGiven) {
  const std::string id = CodeIdentity({reinterpret_cast<const void*>(&CodeIdentity)});
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(id.back(), ';');
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef;"), std::string::npos);
  EXPECT_EQ(CodeIdentity({reinterpret_cast<const void*>(&CodeIdentity)}), id);
  static int data;
  // One address that cannot be placed empties the whole result, even though data itself belongs to
  // this program.
  EXPECT_EQ(CodeIdentity({&data, nullptr}), "") << "an address in no loaded object";
}
}  // namespace
