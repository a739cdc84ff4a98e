/*
 * Feeds argument lists to ParseOptions and checks the Options that come back, the
 * std::invalid_argument thrown for bad input, and what HelpText mentions. Where a refusal's
 * message is examined, it must name the option or its allowed range, so that a user can tell what
 * to change.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/Options.h"

// The program's option parser is built into the executable; compile it here too.
#include "app/Options.cpp"

TEST(Options, EveryOptionIsParsedAndListedByHelp) {
  // Flags and options with values are mixed in one list, so a flag that swallowed its neighbour,
  // or a value left unread, would upset what follows.
  Options o = ParseOptions({"--headless", "--frames", "120", "--screenshot", "s.png", "--record", "r.txt",
                            "--data-dir", "/tmp/d", "--assets", "a", "--seed", "42", "--level", "3", "--width", "600",
                            "--height", "1000", "--autoplay", "--verbose"});
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.autoplay);
  EXPECT_TRUE(o.verbose);
  EXPECT_FALSE(ParseOptions({}).verbose);
  EXPECT_TRUE(ParseOptions({"--no-nav-cache"}).noNavCache);
  EXPECT_FALSE(ParseOptions({}).noNavCache);
  EXPECT_EQ(*o.frames, 120);
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.record, "r.txt");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.assetsDir, "a");
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(*o.level, 3);
  EXPECT_EQ(o.width, 600);
  EXPECT_EQ(o.height, 1000);
  EXPECT_FLOAT_EQ(*ParseOptions({"--seconds", "2.5"}).seconds, 2.5f);
  EXPECT_EQ(ParseOptions({"--replay", "x.rec"}).replay, "x.rec");
  EXPECT_EQ(ParseOptions({"--fps", "30"}).fps, 30);
  EXPECT_EQ(ParseOptions({"--fps", "0"}).fps, 0);  // no cap
  EXPECT_EQ(ParseOptions({}).fps, -1);            // the display's rate
  EXPECT_NE(HelpText().find("--fps"), std::string::npos);
  for (const char* name : {"--headless", "--frames", "--seconds", "--screenshot", "--record", "--replay", "--data-dir",
                           "--assets", "--seed", "--level", "--width", "--height", "--autoplay", "--verbose", "--no-nav-cache",
                           "--help", "CAROM_NAV_CACHE"})
    EXPECT_NE(HelpText().find(name), std::string::npos) << name;
}

TEST(Options, BadValuesAreRejectedNamingTheOption) {
  // The lone --frames has no value after it, and 1x starts as a number but does not end as one.
  // 100000001 is one past the frame limit; 4294967296 is 2^32, one more than a 32-bit seed can
  // hold.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames", "ten"}, {"--frames", "-1"}, {"--frames"},         {"--seconds", "fast"}, {"--seconds", "-2"},
      {"--seed", "1x"},    {"--level", "0"},   {"--width", "10"},    {"--height", "big"},   {"--seconds", "inf"},
      {"--fps", "-1"},     {"--fps", "fast"},
      // Past the stated limits, and empty paths that would silently mean something else.
      {"--seconds", "1e10"}, {"--seconds", "1000000.5"}, {"--frames", "100000001"}, {"--seed", "4294967296"},
      {"--seed", "-1"}, {"--data-dir", ""}, {"--assets", ""}, {"--replay", ""}, {"--record", ""}, {"--screenshot", ""}};
  for (const auto& args : bad) {
    // An exception of another type is not caught here and fails the test. args[0] is the option
    // itself, so each message must contain its name.
    try {
      ParseOptions(args);
      ADD_FAILURE() << "accepted " << args[0];
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(args[0]), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(ParseOptions({"--fly"}), std::invalid_argument);
  // Each of the two is accepted alone; only the combination is refused.
  EXPECT_THROW(ParseOptions({"--record", "a", "--replay", "b"}), std::invalid_argument);
}

TEST(Options, TheLimitsThemselvesAreAcceptedAndHelpListsTheEnvironment) {
  // The limits are inclusive. Floats near 1000000 are 0.0625 apart, so the limit is exact and the
  // rejected 1000000.5 stays distinct from it.
  EXPECT_FLOAT_EQ(*ParseOptions({"--seconds", "1000000"}).seconds, 1000000.0f);
  EXPECT_EQ(*ParseOptions({"--seed", "4294967295"}).seed, 4294967295u);
  EXPECT_EQ(*ParseOptions({"--frames", "100000000"}).frames, 100000000);
  try {
    ParseOptions({"--seconds", "1e10"});
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("0..1000000"), std::string::npos) << e.what();
  }
  EXPECT_NE(HelpText().find("CAROM_ASSETS"), std::string::npos);
  EXPECT_NE(HelpText().find("CAROM_DATA_DIR"), std::string::npos);
}

TEST(Options, AutoplaySkillNamesTheAimAndImpliesAutoplay) {
  EXPECT_EQ(ParseOptions({"--autoplay"}).autoplaySkill, "simple");
  for (const char* skill : {"simple", "casual", "strong"}) {
    // --autoplay is left out on purpose: the skill alone must switch autoplay on.
    const Options o = ParseOptions({"--autoplay-skill", skill});
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.autoplaySkill, skill);
  }
  try {
    ParseOptions({"--autoplay-skill", "expert"});
    ADD_FAILURE() << "accepted an unknown skill";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("--autoplay-skill"), std::string::npos) << e.what();
  }
  EXPECT_NE(HelpText().find("--autoplay-skill"), std::string::npos);
}
