/*
 * Counts the subscribers of the class-wide signals before a level loads, after it loads and after
 * each of two reloads of the same scene. Equal counts across the reloads show that a level's
 * components take off what they put on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/input/Application.h"
#include "economy/ResultButton.h"
#include "flow/GameProcessManager.h"
#include "flow/InputListener.h"
#include "hud/HudButton.h"
#include "shell/Shell.h"
#include "shop/CustomButton.h"
#include "support/GameScene.h"
#include "tools/Barrel.h"
#include "tools/FrostManager.h"
#include "tools/FrostTool.h"

namespace {
// The class-wide signals outlive every scene: a component that left one subscribed would be
// called after its scene is gone.
std::vector<size_t> ClassWideSubscribers() {
  // Snapshots are compared position by position, so a new class-wide signal needs an entry here or
  // its leftovers go unseen.
  return {InputListener::OnTap.SubscriberCount(),       InputListener::OnDrag.SubscriberCount(),
          InputListener::OnUp.SubscriberCount(),        GameProcessManager::OnStart.SubscriberCount(),
          GameProcessManager::OnWin.SubscriberCount(),  GameProcessManager::OnLose.SubscriberCount(),
          GameProcessManager::OnRestart.SubscriberCount(), Enemy::OnHit.SubscriberCount(),
          Shell::OnPointReach.SubscriberCount(),        Application::OnApplicationHidden.SubscriberCount(),
          HudButton::OnPressed.SubscriberCount(),       CustomButton::OnPressed.SubscriberCount(),
          ResultButton::OnPressed.SubscriberCount(),    Barrel::OnBlast.SubscriberCount(),
          FrostTool::OnFrosted.SubscriberCount(),       FrostManager::OnThaw.SubscriberCount()};
}

class LevelSubscriptionsTest : public GameSceneFixture {};
}  // namespace

TEST_F(LevelSubscriptionsTest, ALevelsSubscriptionsToClassWideSignalsEndWithIt) {
  const std::vector<size_t> before = ClassWideSubscribers();
  runtime.LoadSceneNow(2);
  Step(3);
  const std::vector<size_t> loaded = ClassWideSubscribers();
  // Without this check the comparison below would also hold for a level that never subscribed.
  EXPECT_NE(loaded, before) << "the level subscribes to nothing?";
  for (int reload = 0; reload < 2; ++reload) {
    // A signal with one subscriber that is not removed would read 2 after the first reload.
    runtime.LoadSceneNow(2);
    Step(3);
    EXPECT_EQ(ClassWideSubscribers(), loaded) << "after reload " << reload;
  }
}
