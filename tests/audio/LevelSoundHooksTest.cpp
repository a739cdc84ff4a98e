/*
 * Makes game events happen in the first level scene and checks that the matching sounds get a
 * voice in the mixer. The table at the bottom pairs an event with the sounds it must start; the
 * parameterised test runs the event, steps one frame and counts voices. Events are made in three
 * ways: by a tap on the screen, by raising a signal of an object found in the scene, or by raising
 * a class-wide signal. Two further tests cover the change of music track and the speaker switch
 * with its save file.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/audio/Audio.h"
#include "economy/ResultTweens.h"
#include "economy/UpgradeManager.h"
#include "enemies/EnemyManager.h"
#include "engine/audio/AudioFrames.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"
#include "flow/GameProcessManager.h"
#include "shop/PageSwiper.h"
#include "tools/Barrel.h"
#include "tools/FrostManager.h"
#include "tools/FrostTool.h"
#include "support/GameScene.h"

namespace {
// The first level scene from the real files with the sound rendered offline: each event of the
// game, made to happen, starts its sound from assets/sounds.
class LevelSoundHooks : public GameSceneFixture {
 protected:
  // Sound is started offline before the scene loads, so the scene's objects find it running. The
  // single step gives the loaded scene one frame before a test acts on it.
  LevelSoundHooks() {
    Audio::StartOffline();
    runtime.AddSystem(&frames);
    runtime.LoadSceneNow(1);
    Step();
  }
  // This body runs before the members are destroyed, so the runtime lets go of `frames` while it
  // still exists.
  ~LevelSoundHooks() override {
    runtime.RemoveSystem(&frames);
    Audio::Close();
  }
  // An object by its path from a root of the scene.
  SceneObject& Object(const std::string& path) {
    // "TopPanel/Safe/Haptic" splits into the root "TopPanel" and the path "Safe/Haptic" below it.
    // Without a slash, substr takes the whole text as the root's name and the root itself is
    // returned. If a root of the right name lacks the path, the search goes on to the next root.
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (SceneObject* r : runtime.Roots()) {
      if (r->Name() != root) continue;
      SceneObject* o = slash == std::string::npos ? r : r->Find(path.substr(slash + 1));
      if (o) return *o;
    }
    throw std::runtime_error("no object " + path);
  }
  int Voices(const char* sound) { return AudioOutput::CurrentMixer()->VoicesOf(Audio::GetSound(sound)); }

  AudioFrames frames{runtime};
};

// One row of the table: `event` labels failures and gives the test its name, `make` causes the
// event, and each name in `sounds` must have a voice afterwards.
struct Hook {
  const char* event;
  std::function<void(LevelSoundHooks&)> make;
  std::vector<const char*> sounds;
};
}  // namespace

// The fixture's helpers are protected; the cases reach them through this friend-free shim.
class LevelSoundHooksCase : public LevelSoundHooks, public ::testing::WithParamInterface<Hook> {
 public:
  // The qualified name is needed: a plain Tap(at) would call this same function again without end.
  void Tap(Vec3 at) { LevelSoundHooks::Tap(at); }
  Vec3 Centre(const char* path) { return CentreOf(Object(path)); }
  Runtime& World() { return runtime; }
  int VoicesOfSound(const char* sound) { return Voices(sound); }
};

// The check is for at least one voice, not exactly one, so a sound that is already playing or
// starts twice also passes.
TEST_P(LevelSoundHooksCase, StartsItsSound) {
  const Hook& hook = GetParam();
  hook.make(*this);
  Step();
  for (const char* sound : hook.sounds) EXPECT_GE(VoicesOfSound(sound), 1) << hook.event << ": " << sound;
}

namespace {
// The cast holds because the table's functions are run from the parameterised test, which passes
// its own LevelSoundHooksCase. An object of a plain LevelSoundHooks test must not be passed here.
// A missing component throws, which fails the case instead of dereferencing null.
template <class T>
T& First(LevelSoundHooks& f) {
  auto& c = static_cast<LevelSoundHooksCase&>(f);
  T* t = c.World().FindFirst<T>();
  if (!t) throw std::runtime_error("none in the scene");
  return *t;
}
LevelSoundHooksCase& Case(LevelSoundHooks& f) { return static_cast<LevelSoundHooksCase&>(f); }
}  // namespace

// The functions are only stored here; they run inside the test, once the fixture has loaded the
// scene.
INSTANTIATE_TEST_SUITE_P(
    EveryEvent, LevelSoundHooksCase,
    ::testing::Values(
        Hook{"the wave's first tap", [](LevelSoundHooks& f) { Case(f).Tap({270, 500, 0}); }, {"flow/WaveStart"}},
        Hook{"a press of the vibration switch", [](LevelSoundHooks& f) { Case(f).Tap(Case(f).Centre("TopPanel/Safe/Haptic")); }, {"ui/Click"}},
        Hook{"a unit's death", [](LevelSoundHooks& f) { First<EnemyManager>(f).OnEncreasePoints.Raise(2); }, {"units/Death"}},
        Hook{"a unit at the keep", [](LevelSoundHooks& f) { First<EnemyManager>(f).OnEnemyReachFinish.Raise(); }, {"units/ReachKeep", "keep/Damage"}},
        Hook{"a barrel's blast", [](LevelSoundHooks&) { Barrel::OnBlast.Raise({10, 0, -200}); }, {"tools/Blast"}},
        Hook{"a frost bomb", [](LevelSoundHooks&) { FrostTool::OnFrosted.Raise(); }, {"tools/Freeze"}},
        Hook{"a thaw", [](LevelSoundHooks&) { FrostManager::OnThaw.Raise(); }, {"tools/Thaw"}},
        Hook{"a bought upgrade", [](LevelSoundHooks& f) { First<UpgradeManager>(f).OnChange.Raise(); }, {"ui/Upgrade"}},
        Hook{"a swiped card", [](LevelSoundHooks& f) { First<PageSwiper>(f).PageChanged.Raise(); }, {"ui/Swipe"}},
        Hook{"a coin counted up", [](LevelSoundHooks&) { ResultTweens::OnCountStep.Raise(); }, {"ui/Coin"}},
        Hook{"a win", [](LevelSoundHooks&) { GameProcessManager::OnWin.Raise(); }, {"flow/Win"}},
        Hook{"a loss", [](LevelSoundHooks&) { GameProcessManager::OnLose.Raise(); }, {"flow/Lose"}}),
    [](const ::testing::TestParamInfo<Hook>& test) {
      // GoogleTest wants names of letters, digits and underscores, so the rest is dropped: "a
      // unit's death" becomes "aunitsdeath". Two events must still differ after this. The cast to
      // unsigned char keeps isalnum defined for negative char values.
      std::string name;
      for (const char* c = test.param.event; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// CurrentMusic tells which track is chosen; the voice count on the music bus shows that something
// is really playing there.
TEST_F(LevelSoundHooks, TheMenuTrackPlaysBeforeTheWaveAndThePlayTrackFromItsStart) {
  EXPECT_EQ(Audio::CurrentMusic(), Audio::GetTrack("Menu"));
  Tap({270, 500, 0});
  EXPECT_EQ(Audio::CurrentMusic(), Audio::GetTrack("Play"));
  EXPECT_GT(AudioOutput::CurrentMixer()->ActiveVoices(Audio::Bus::Music), 0);
}

// The speaker sits below the vibration switch in the object tree, so the missing Haptic.json also
// shows that the press did not act on its parent.
TEST_F(LevelSoundHooks, PressingTheSpeakerSilencesTheGameAndSavesIt) {
  Tap(CentreOf(Object("TopPanel/Safe/Haptic/Sound")));
  EXPECT_FALSE(Audio::IsMusicOn());
  EXPECT_FALSE(Audio::IsEffectsOn());
  EXPECT_EQ(data.Read("Sound.json"), R"({"Music":false,"Effects":false})");
  // The vibration switch beside it is untouched.
  EXPECT_FALSE(data.Exists("Haptic.json"));
  // Both settings are changed through static calls, outside the fixture's own members, so they are
  // put back for the tests that follow.
  Audio::SetMusicOn(true);
  Audio::SetEffectsOn(true);
}
