#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/Random.h"
#include "core/ui/Text.h"
#include "enemies/WaveKit.h"
#include "hud/KindHint.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

namespace {
class KindHintTest : public RuntimeFixture {
 protected:
  // A wave whose small units carry no hint and whose two extra kinds, joining after the first
  // small unit, do; and the hint panel over it.
  void Make() {
    Random::InitState(9);
    LevelParrams row;
    row.LevelMax = 100;
    row.Cooldown = 0.5f;
    row.PointsToWin = 1000;
    for (const char* name : {"Scout", "Brute"}) {
      Enemy* tpl = unit_kit::UnitTemplate(runtime, name, 1, false);
      DeclaredFields(*tpl).Set("_hint", DataValue::String(std::string(name) + " ahead"));
      ExtraKind extra;
      extra.Kind.Name = name;
      extra.Kind.Template = tpl->Object();
      row.ExtraKinds.push_back(extra);
    }
    kit = std::make_unique<WaveKit>(runtime, row, std::vector<Bounds>{Bounds({-5, 0, 10}, {5, 2, 20})});
    Runtime::BuildScope scope(runtime);
    SceneObject* holder = runtime.CreateObject("KindHint");
    panel = runtime.CreateObject("Panel", holder);
    text = runtime.CreateObject("Text", panel)->AddComponent<Text>();
    hint = holder->AddComponent<KindHint>();
    DeclaredFields(*hint).Set("_enemyManager", kit->spawner).Set("_panel", panel).Set("_text", text).Set("_showSeconds", 2.0f);
  }
  // Runs until `seconds` of game time have passed, noting each hint as it comes up.
  void Watch(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) {
      Simulate(0.1f);
      if (panel->ActiveSelf() && (shown.empty() || shown.back() != text->GetText())) shown.push_back(text->GetText());
      if (!panel->ActiveSelf() && !shown.empty() && shown.back() != "") shown.push_back("");
    }
  }

  TempDataDir data;
  std::unique_ptr<WaveKit> kit;
  SceneObject* panel = nullptr;
  Text* text = nullptr;
  KindHint* hint = nullptr;
  std::vector<std::string> shown;  // each hint text as it showed, "" between them
};
}  // namespace

TEST_F(KindHintTest, EachKindIsAnnouncedOnceTheFirstTimeItWalksOnAndNotInTheNextScene) {
  Make();
  Step();
  EXPECT_FALSE(panel->ActiveSelf());
  kit->spawner->StartSpawn();
  Watch(30);
  // Both kinds came many times; each hint showed once, one after the other, and then the panel went.
  std::vector<std::string> texts;
  for (const std::string& s : shown)
    if (!s.empty()) texts.push_back(s);
  ASSERT_EQ(texts.size(), 2u) << ::testing::PrintToString(shown);
  EXPECT_NE(texts[0], texts[1]);
  for (const std::string& s : texts) EXPECT_TRUE(s == "Scout ahead" || s == "Brute ahead") << s;
  EXPECT_EQ(shown.back(), "");
  EXPECT_NE(data.Read("SeenKinds.json").find("Scout"), std::string::npos);
  EXPECT_NE(data.Read("SeenKinds.json").find("Brute"), std::string::npos);

  // The next scene's panel finds both kinds already seen.
  kit->spawner->GameEnd();
  for (SceneObject* r : runtime.Roots()) runtime.Destroy(r);
  Step();
  shown.clear();
  Make();
  Step();
  kit->spawner->StartSpawn();
  Watch(10);
  EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
}

TEST_F(KindHintTest, ADamagedSeenFileOnlyMeansTheHintsShowAgain) {
  data.Write("SeenKinds.json", "{\"Kinds\": [\"Scout\", ");
  Make();
  Step();
  kit->spawner->StartSpawn();
  Watch(12);
  EXPECT_FALSE(shown.empty());
  EXPECT_NE(data.Read("SeenKinds.json").find("Scout"), std::string::npos);
}
