// A run's shards, merged, give the files of the same run played in one go, byte for byte; shards
// that are not the parts of one run are refused.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/data/DataValue.h"
#include "core/data/Json.h"
#include "lab/LabScratch.h"

namespace fs = std::filesystem;

namespace {
// Runs the lab as a separate process, so the checks go by its exit status, its error output and
// the files it leaves. Merge only builds the arguments that Lab then runs. Each Lab call
// overwrites errors, so a message has to be checked before the next run.
class ShardMerge : public LabScratch {
 protected:
  ShardMerge() : LabScratch("carom-shard-test-") {}
  // The lab with `args`, its results in dir/out; its exit status, and its error output in `errors`.
  int Lab(const std::string& out, const std::string& args) {
    const fs::path err = dir / (out + ".err");
    const std::string command = LabCommand(out, args) + " > /dev/null 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    errors = ReadFile(err);
    // std::system gives a wait status, not the exit code itself. The -1 for an abnormal end equals
    // none of the codes 0, 1 and 2 that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Merge(const std::vector<std::string>& shards) {
    std::string args = "--merge";
    for (const std::string& s : shards) args += " '" + (dir / s).string() + "'";
    return args;
  }
  void ExpectSameResults(const std::string& a, const std::string& b) {
    for (const char* file : {"records.jsonl", "summary.csv", "summary.json", "runs.json"}) {
      SCOPED_TRACE(file);
      const std::string one = ReadFile(dir / a / file);
      // ReadFile gives an empty string for a file that is not there, so without this check two
      // missing files would pass as equal.
      EXPECT_FALSE(one.empty());
      EXPECT_EQ(one, ReadFile(dir / b / file));
    }
  }
  std::string errors;
};
}  // namespace

TEST_F(ShardMerge, TheShardsOfARunMergeIntoItsOneGoResults) {
  struct Case {
    const char* name;
    std::string run;
    int shards;
  };
  fs::create_directories(dir / "save");
  std::ofstream(dir / "save" / "MoneyData.json") << R"({"Money":400})";
  const std::vector<Case> cases = {
      {"population, uneven parts", "--population 5 --levels 1..2", 3},
      {"each level from a save", "--seeds 3 --levels 2..3 --skill simple --from-save '" + (dir / "save").string() + "'", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tag = std::to_string(&c - cases.data());
    // The one-go run uses 3 jobs and the shards 2, so equal files also show that the results do
    // not depend on the number of jobs.
    ASSERT_EQ(Lab("one" + tag, c.run + " --jobs 3"), 0) << errors;
    std::vector<std::string> shards;
    for (int k = c.shards; k >= 1; --k) {  // merged in any order
      shards.push_back("shard" + tag + "-" + std::to_string(k));
      ASSERT_EQ(Lab(shards.back(), c.run + " --jobs 2 --shard " + std::to_string(k) + "/" + std::to_string(c.shards)), 0)
          << errors;
      EXPECT_FALSE(fs::exists(dir / shards.back() / "summary.csv"));  // a shard's part is its records alone
    }
    ASSERT_EQ(Lab("merged" + tag, Merge(shards)), 0) << errors;
    ExpectSameResults("one" + tag, "merged" + tag);
  }
}

TEST_F(ShardMerge, ShardsThatAreNotThePartsOfOneRunAreRefused) {
  const std::string run = "--population 3 --levels 1 --jobs 2";
  // The shards made here, s1 to s3 and the odd ones below, each exit with 0 on their own, so a
  // later refusal comes from how they are combined.
  for (int k = 1; k <= 3; ++k) ASSERT_EQ(Lab("s" + std::to_string(k), run + " --shard " + std::to_string(k) + "/3"), 0) << errors;
  ASSERT_EQ(Lab("other-levels", "--population 3 --levels 2 --jobs 2 --shard 2/3"), 0) << errors;
  ASSERT_EQ(Lab("other-count", run + " --shard 2/2"), 0) << errors;
  // Other assets: a copy of the assets with one table changed.
  fs::copy(fs::path(CAROM_SOURCE_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
  {
    const fs::path table = dir / "assets" / "tables" / "levels" / "LevelRewards.json";
    // Read before the stream below opens, since trunc empties the file. The added newline leaves
    // the JSON values as they were: a change in the bytes is enough to make other assets.
    std::string text = ReadFile(table);
    std::ofstream(table, std::ios::trunc) << text << "\n";
  }
  // LabCommand already passes --assets for the source tree; this second one follows it on the
  // command line and has to win for the shard to count as one of other assets.
  ASSERT_EQ(Lab("other-assets", run + " --shard 2/3 --assets '" + (dir / "assets").string() + "'"), 0) << errors;
  // Cut short: its shard.json still says unfinished.
  fs::copy(dir / "s2", dir / "unfinished", fs::copy_options::recursive);
  {
    DataValue shard = Json::ReadFile((dir / "unfinished" / "shard.json").string());
    shard.Set("complete", DataValue::Bool(false));
    std::ofstream(dir / "unfinished" / "shard.json", std::ios::trunc) << Json::Write(shard, 1);
  }
  struct Case {
    std::vector<std::string> shards;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"s1", "other-levels", "s3"}, "a shard of another run than " + (dir / "s1").string() + ": other options"},
      {{"s1", "other-assets", "s3"}, "a shard of another run than " + (dir / "s1").string() + ": other assets"},
      {{"s1", "other-count", "s3"}, "one of 2 shards, but " + (dir / "s1").string() + " is one of 3"},
      {{"s1", "s3"}, "shard 2/3 is missing"},
      {{"s1", "s2", "s2", "s3"}, "shard 2/3 is given twice"},
      {{"s1", "unfinished", "s3"}, "shard 2/3 did not finish"},
      {{"s1", "missing", "s3"}, (dir / "missing").string() + ": no shard.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(Lab("merged", Merge(c.shards)), 1);
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(dir / "merged" / "summary.csv"));
  }

  // A shard the cluster gave up on stands in for its players, who are named with its reason.
  fs::create_directories(dir / "gave-up");
  std::ofstream(dir / "gave-up" / "shard.json") << R"({"shard": 2, "shards": 3, "failed": "failed twice: the worker was lost"})";
  // The status is 1 as for a refused merge, but here runs.json is still written, with an entry for
  // the lost player.
  EXPECT_EQ(Lab("partial", Merge({"s1", "gave-up", "s3"})), 1);
  const DataValue runs = Json::ReadFile((dir / "partial" / "runs.json").string());
  ASSERT_EQ(runs.Find("runs")->Size(), 3u);
  // Three players on one level make three runs in seed order, so index 1 is seed 2, the part of
  // shard 2/3.
  const DataValue& lost = (*runs.Find("runs"))[1];
  EXPECT_EQ(lost.Find("seed")->AsInteger(), 2);
  EXPECT_EQ(lost.Find("stop")->AsString(), "not played: shard 2/3 failed (failed twice: the worker was lost)");
  EXPECT_EQ((*runs.Find("runs"))[0].Find("stop")->AsString(), "done");
}

TEST_F(ShardMerge, ABadShardOptionIsRefusedNamingIt) {
  // Shards count from 1 up to the total, so 0/3 and 4/3 fall outside; a lone 3 lacks the total,
  // nine shards are more than four seeds, and a merge takes no shard of its own. Status 2 sets a
  // bad option apart from a failed merge, which gives 1.
  for (const char* bad : {"--shard 0/3", "--shard 4/3", "--shard 3", "--shard 1/9 --seeds 4", "--shard 1/2 --merge x"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Lab("x", std::string(bad)), 2);
    EXPECT_NE(errors.find("--shard"), std::string::npos) << errors;
  }
}
