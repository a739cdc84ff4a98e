/*
 * Checks the order and timing in which Confetti fires its effect pairs, and that it refuses
 * unusable ones. Make builds the component with short-lived effects, Launch starts the chain, and
 * the tests then step the clock and read the state through Firing or PairCurrent.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/render/ParticleEffect.h"
#include "support/DeclaredFields.h"
#include "support/RuntimeFixture.h"
#include "tools/Confetti.h"

namespace {
class ConfettiTest : public RuntimeFixture {
 protected:
  // `pairs` pairs of `perPair` effects each (a third effect is never fired).
  Confetti* Make(int pairs, float interval, int perPair = 3) {
    Runtime::BuildScope scope(runtime);
    SceneObject* o = runtime.CreateObject("Confetti");
    confetti = o->AddComponent<Confetti>();
    // Reference stores each object in this instance and returns its index as text, so the same
    // instance must later set _pairs. With three effects per pair, the second pair's first effect
    // becomes "object:3".
    DeclaredFields fields(*confetti);
    DataValue pairList = DataValue::List();
    // Drops the effects of an earlier Make, so the indices in Firing match the newest component's
    // pairs.
    effects.assign(pairs, {});
    for (int i = 0; i < pairs; ++i) {
      DataValue ps1 = DataValue::List();
      for (int k = 0; k < perPair; ++k) {
        auto* effect = runtime.CreateObject("Effect", o)->AddComponent<ParticleEffect>();
        // Five particles at time 0 living 0.2 s are gone well before the next firing, 0.4 or 0.5 s
        // later, so IsPlaying tells a fresh burst from an old one.
        effect->Bursts = {{0.0f, 5}};
        effect->Duration = 0.1f;
        effect->Lifetime = 0.2f;
        effect->LifetimeRandomness = 0;
        effects[i].push_back(effect);
        ps1.Push(fields.Reference(effect->Object()));
      }
      DataValue pair = DataValue::Record();
      pair.Set("_ps1", std::move(ps1));
      pairList.Push(std::move(pair));
    }
    fields.Set("_interval", interval).Set("_pairs", std::move(pairList));
    return confetti;
  }
  // Which pairs have their first two effects playing, and that no third one ever plays.
  std::vector<int> Firing() {
    std::vector<int> out;
    for (size_t i = 0; i < effects.size(); ++i) {
      const auto& ps = effects[i];
      // Reads a third effect, so Firing needs pairs made with at least three.
      EXPECT_FALSE(ps[2]->IsPlaying());
      if (ps[0]->IsPlaying() && ps[1]->IsPlaying()) out.push_back(static_cast<int>(i));
    }
    return out;
  }
  Confetti* confetti = nullptr;
  std::vector<std::vector<ParticleEffect*>> effects;
};
}  // namespace

TEST_F(ConfettiTest, PairsFireOneByOneEveryIntervalAndCycleWithoutEnd) {
  Make(3, 0.5f);
  Step();
  EXPECT_TRUE(Firing().empty());
  confetti->Launch();
  EXPECT_EQ(Firing(), std::vector<int>{0});
  float last = runtime.TimeSinceStart();
  for (int expected : {1, 2, 0, 1, 2}) {
    // The wait below gives up after one second, so a stalled chain fails the checks instead of
    // hanging the test.
    const int before = confetti->PairCurrent();
    while (confetti->PairCurrent() == before && runtime.TimeSinceStart() - last < 1.0f) Step();
    EXPECT_NEAR(runtime.TimeSinceStart() - last, 0.5f, 0.02f) << expected;
    last = runtime.TimeSinceStart();
    EXPECT_EQ(confetti->PairCurrent(), expected);
    EXPECT_EQ(Firing(), std::vector<int>{expected});  // the earlier bursts have died out
  }
}

TEST_F(ConfettiTest, OnePairFiresAgainEveryInterval) {
  Make(1, 0.4f);
  Step();
  confetti->Launch();
  ParticleEffect* first = effects[0][0];
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(first->IsPlaying()) << i;
    Simulate(0.3f);
    EXPECT_FALSE(first->IsPlaying()) << i;
    Simulate(0.1f);
    while (!first->IsPlaying() && runtime.TimeSinceStart() < 5) Step();
  }
  // One frame before the launch plus three intervals of 0.4 s: about 1.217 s.
  EXPECT_NEAR(runtime.TimeSinceStart(), 1.0f / 60 + 1.2f, 0.06f);
  confetti->Launch();  // a second launch in the scene starts a second chain, never past the end
  EXPECT_EQ(confetti->PairCurrent(), 0);
}

TEST_F(ConfettiTest, NoPairsOrAShortPairIsRefused) {
  Make(0, 0.5f);
  EXPECT_THROW(confetti->Launch(), std::invalid_argument);
  // One effect is too few, since a pair fires its first two.
  Make(1, 0.5f, 1);
  EXPECT_THROW(confetti->Launch(), std::invalid_argument);
}
