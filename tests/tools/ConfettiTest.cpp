#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/render/ParticleEffect.h"
#include "support/RuntimeFixture.h"
#include "tools/Confetti.h"

namespace {
class ConfettiTest : public RuntimeFixture {
 protected:
  Confetti* Make(int pairs, float interval) {
    Runtime::BuildScope scope(runtime);
    SceneObject* o = runtime.CreateObject("Confetti");
    confetti = o->AddComponent<Confetti>();
    confetti->_interval = interval;
    for (int i = 0; i < pairs; ++i) {
      Confetti::Pair pair;
      for (int k = 0; k < 3; ++k) {  // a third effect, never fired
        auto* effect = runtime.CreateObject("Effect", o)->AddComponent<ParticleEffect>();
        effect->Bursts = {{0.0f, 5}};
        effect->Duration = 0.1f;
        effect->Lifetime = 0.2f;
        effect->LifetimeRandomness = 0;
        pair._ps1.push_back(effect);
      }
      confetti->_pairs.push_back(pair);
    }
    return confetti;
  }
  // Which pairs have their first two effects playing, and that no third one ever plays.
  std::vector<int> Firing() {
    std::vector<int> out;
    for (size_t i = 0; i < confetti->_pairs.size(); ++i) {
      const auto& ps = confetti->_pairs[i]._ps1;
      EXPECT_FALSE(ps[2]->IsPlaying());
      if (ps[0]->IsPlaying() && ps[1]->IsPlaying()) out.push_back(static_cast<int>(i));
    }
    return out;
  }
  Confetti* confetti = nullptr;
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
  auto* first = confetti->_pairs[0]._ps1[0].Get();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(first->IsPlaying()) << i;
    Simulate(0.3f);
    EXPECT_FALSE(first->IsPlaying()) << i;
    Simulate(0.1f);
    while (!first->IsPlaying() && runtime.TimeSinceStart() < 5) Step();
  }
  EXPECT_NEAR(runtime.TimeSinceStart(), 1.0f / 60 + 1.2f, 0.06f);
  confetti->Launch();  // a second launch in the scene starts a second chain, never past the end
  EXPECT_EQ(confetti->PairCurrent(), 0);
}

TEST_F(ConfettiTest, NoPairsOrAShortPairIsRefused) {
  Make(0, 0.5f);
  EXPECT_THROW(confetti->Launch(), std::invalid_argument);
  Make(1, 0.5f);
  confetti->_pairs[0]._ps1.resize(1);
  EXPECT_THROW(confetti->Launch(), std::invalid_argument);
}
