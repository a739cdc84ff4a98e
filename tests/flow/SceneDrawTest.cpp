/*
 * Checks the rule that picks a scene for a level from the level number, the scene count and a
 * range of first scenes to leave out. Levels below the scene count play their own scene; later
 * ones draw from the scenes after the range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "flow/SceneDraw.h"

TEST(SceneDraw, LevelsWithASceneOfTheirOwnPlayIt) {
  for (int level = 1; level <= 20; ++level) EXPECT_EQ(SceneDraw::Choose(level, 21, 3), level);
}

TEST(SceneDraw, DrawnLevelsStayOutOfTheFirstRangeAndNeverRepeatThePreviousLevel) {
  for (int count : {3, 4, 5, 13, 21, 30}) {
    for (int range : {0, 3, 50}) {
      // The range is cut so that one candidate remains: 3 scenes with range 50 give 1, which
      // leaves scene 2.
      const int clamped = std::min(range, count - 2);
      int previous = count - 1;  // the last authored level's scene
      for (int level = count; level < count + 400; ++level) {
        const int scene = SceneDraw::Choose(level, count, range);
        ASSERT_GE(scene, clamped + 1) << count << " scenes, range " << range << ", level " << level;
        ASSERT_LE(scene, count - 1) << count << " scenes, range " << range << ", level " << level;
        // With a single candidate a repeat cannot be helped.
        if (count - 1 - clamped > 1) {
          ASSERT_NE(scene, previous) << count << " scenes, range " << range << ", level " << level;
        }
        EXPECT_EQ(SceneDraw::Choose(level, count, range), scene);  // the same level, the same scene
        previous = scene;
      }
    }
  }
}

TEST(SceneDraw, AddingASceneMovesLevelsOnlyToTheNewScene) {
  for (int count = 13; count < 30; ++count) {
    int moved = 0;
    // Starts one past count, because level count plays its own scene once that scene exists.
    for (int level = count + 1; level < 1500; ++level) {
      const int before = SceneDraw::Choose(level, count, 3);
      const int after = SceneDraw::Choose(level, count + 1, 3);
      if (after != before) {
        ASSERT_EQ(after, count) << "level " << level << " moved from scene " << before << " to old scene " << after
                                << " when scene " << count << " was added";
        ++moved;
      }
    }
    // About the new scene's share of the drawn levels moves to it.
    const double share = static_cast<double>(moved) / (1500 - count - 1);
    // With the added scene there are count - 3 candidates, scenes 4 to count. For 13 that is 10,
    // so about 0.1 of the levels should move, and 0.03 to 0.3 is accepted.
    EXPECT_GT(share, 0.3 / (count - 3)) << count;
    EXPECT_LT(share, 3.0 / (count - 3)) << count;
  }
}

TEST(SceneDraw, EveryCandidateGetsAFairShareOfTheDrawnLevels) {
  std::map<int, int> drawn;
  const int levels = 3400;
  for (int level = 21; level < 21 + levels; ++level) ++drawn[SceneDraw::Choose(level, 21, 3)];
  // Scenes 4 to 20 make 17 candidates, each due about 200 of the 3400 levels; the bounds below are
  // 66 and 600.
  ASSERT_EQ(drawn.size(), 17u);
  for (auto [scene, n] : drawn) {
    EXPECT_GT(n, levels / 17 / 3) << "scene " << scene;
    EXPECT_LT(n, levels / 17 * 3) << "scene " << scene;
  }
}
