/*
 * Pins the limits on nesting, template chains and counts from both sides: the largest accepted
 * size loads, and one more is refused with file, position and field. Scene and template texts are
 * generated, so the expected line and column follow from how the generators lay them out. The very
 * large cases check that a refusal comes as an error and not as an exhausted stack.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/DataError.h"
#include "scenes/AssetsFixture.h"

// Files that would make a loader recurse without end or make without end are refused, naming
// the file and the line (nothing of them is built).
namespace {
class Limits : public AssetsFixture {
 protected:
  // Returns an empty text on success, and then the scene stays loaded. A refused load must leave
  // no roots, and since it does not remove the earlier scene, a test has to try its refused scenes
  // before an accepted one.
  std::string LoadError(const std::string& scene) {
    Write("scenes/build.json", R"({"scenes": ["s"]})");
    Write("scenes/s.json", scene);
    library.InstallScenes();
    try {
      runtime.LoadSceneNow(0);
    } catch (const DataError& e) {
      EXPECT_TRUE(runtime.Roots().empty());
      return e.what();
    }
    return "";
  }
};

// Objects nested `depth` levels below a root, one object a line: {"name": "o0", "children": [
// {"name": "o1", ...}]}; object k starts on line k + 2.
std::string ChildChain(int depth) {
  std::string text = "{\"objects\": [\n";
  // Writes depth + 1 objects, each but the last leaving its child list open; the next loop closes
  // those lists. Depth 1 gives `{"name": "o0", "children": [`, then `{"name": "o1"}`, then `]}`.
  for (int k = 0; k <= depth; ++k) text += "{\"name\": \"o" + std::to_string(k) + "\"" + (k < depth ? ", \"children\": [\n" : "}");
  for (int k = 0; k < depth; ++k) text += "]}";
  return text + "]}";
}
}  // namespace

TEST_F(Limits, ChildrenNestUpTo32LevelsBelowARoot) {
  // 33 objects in all: the root `o0` and 32 levels below it.
  EXPECT_EQ(LoadError(ChildChain(32)), "");
  ASSERT_NE(Find("o0"), nullptr);
  EXPECT_NE(Find("o0")->Find("o1/o2/o3/o4/o5/o6/o7/o8/o9/o10/o11/o12/o13/o14/o15/o16/o17/o18/o19/o20/o21/o22/o23/o24/o25/o26/"
                             "o27/o28/o29/o30/o31/o32"),
            nullptr);
}

TEST_F(Limits, AChildPast32LevelsIsRefusedAtTheLineOfItsParentsChildren) {
  // `o32` itself is within the limit, but its list would hold `o33`. The bracket of that list is
  // at column 29, after `{"name": "o32", "children": `.
  const std::string error = LoadError(ChildChain(33));
  // Object 32 (line 34) is the one whose children go past the limit.
  EXPECT_NE(error.find("/scenes/s.json:34:29: object \"o0/"), std::string::npos) << error;
  EXPECT_NE(error.find("/o32\": children nested deeper than 32 levels"), std::string::npos) << error;
}

TEST_F(Limits, TwentyThousandNestedChildrenAreRefusedNotACrash) {
  // Looser than the test above: neither the line nor the number of levels is required, and the
  // message is cut when printed.
  const std::string error = LoadError(ChildChain(20000));
  EXPECT_NE(error.find("/scenes/s.json:"), std::string::npos) << error.substr(0, 300);
  EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error.substr(0, 300);
}

TEST_F(Limits, TemplatesChainUpTo32FilesAndALongerChainIsRefusedNamingWhereItStops) {
  // <p>0 places <p>1, which places <p>2, ...; the last one is a plain object.
  auto writeChain = [&](const std::string& p, int length) {
    for (int k = 0; k < length; ++k)
      Write("templates/" + p + std::to_string(k) + ".json",
            "{\"name\": \"t" + std::to_string(k) + "\",\n \"children\": [{\"template\": \"" + p + std::to_string(k + 1) + "\"}]}");
    Write("templates/" + p + std::to_string(length) + ".json", R"({"name": "end"})");
  };
  // `A` has 33 files, just one too many, and `B` has 5001; both must stop at the same place.
  for (const auto& [prefix, length] : {std::pair<std::string, int>{"A", 32}, {"B", 5000}}) {
    writeChain(prefix, length);
    // The message is a chain from the outside in: first the scene's own reference, then the
    // templates passed through.
    const std::string error =
        LoadError("{\"objects\": [{\"name\": \"Level\", \"children\": [{\"template\": \"" + prefix + "0\"}]}]}");
    EXPECT_NE(error.find("/scenes/s.json:1:58: template \"" + prefix + "0\" cannot be used: "), std::string::npos)
        << error.substr(0, 300);
    // File 31 is the 32nd of the chain and still allowed; the fault is its reference to file 32,
    // on its second line.
    EXPECT_NE(error.find("/templates/" + prefix + "31.json:2:28: template \"" + prefix + "32\" cannot be used: "),
              std::string::npos)
        << error.substr(0, 300);
    EXPECT_NE(error.find("/templates/" + prefix + "32.json: templates and table assets chained deeper than 32 files"),
              std::string::npos)
        << error.substr(0, 300);
  }
  // `C0` to `C31`. Placed as a root, it puts the last object 31 levels down, so the limit on
  // children is kept as well.
  writeChain("C", 31);  // 32 files
  EXPECT_EQ(LoadError(R"({"objects": [{"template": "C0"}]})"), "");
  std::string path = "t0";
  // Stops at `t30`, because the last file, `C31`, names its object `end`.
  for (int k = 1; k <= 30; ++k) path += "/t" + std::to_string(k);
  EXPECT_NE(Find(path + "/end"), nullptr);
}

TEST_F(Limits, CountsPastTheirLimitsAreRefusedNamingFileAndField) {
  // `at` is where the refused number stands on line 2.
  struct Case {
    std::string components;
    // The component text is put after the 16 characters of ` "components": [`, so a number at
    // place 64 of that text is reported at column 80.
    std::string at;
    std::string expected;
  } cases[] = {
      {R"({"type": "PoolManager", "_pools": [{"Name": "a", "StartCount": 2000000000}]})", "2:80",
       "component \"PoolManager\", field \"_pools[0].StartCount\": the number 2000000000 is out of range (0 to 1000)"},
      {R"({"type": "PoolManager", "_pools": [{"Name": "a", "StartCount": -1}]})", "2:80",
       "field \"_pools[0].StartCount\": the number -1 is out of range (0 to 1000)"},
      {R"({"type": "ParticleEffect", "MaxParticles": 10001})", "2:60",
       "component \"ParticleEffect\", field \"MaxParticles\": the number 10001 is out of range (0 to 10000)"},
      {R"({"type": "ParticleEffect", "Bursts": [{"Time": 0, "Count": 10}, {"Time": 1, "Count": 2000000000}]})", "2:102",
       "field \"Bursts[1].Count\": the number 2000000000 is out of range (0 to 10000)"},
  };
  for (const Case& c : cases) {
    const std::string error = LoadError("{\"objects\": [{\"name\": \"A\",\n \"components\": [" + c.components + "]}]}");
    EXPECT_NE(error.find("/scenes/s.json:" + c.at + ": object \"A\", "), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  // At their limits they are taken.
  EXPECT_EQ(LoadError(R"({"objects": [{"name": "A", "components": [{"type": "ParticleEffect", "MaxParticles": 10000,
                          "Bursts": [{"Time": 0, "Count": 10000}]}]}]})"),
            "");
}
