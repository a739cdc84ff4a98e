#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "audio/ShotSounds.h"
#include "audio/UnitSounds.h"
#include "core/audio/Audio.h"
#include "core/services/Random.h"
#include "core/ui/PointerInput.h"
#include "core/ui/Screen.h"
#include "enemies/Enemy.h"
#include "engine/audio/AudioFrames.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Sound.h"
#include "flow/AutoPlayer.h"
#include "flow/GameProcessManager.h"
#include "launcher/GunBase.h"
#include "scenes/AssetLibrary.h"
#include "support/AudioSignal.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

namespace {
constexpr size_t kFrameSamples = 800;  // 48 kHz at 60 frames a second
constexpr long kFew = 8;

// The first level from the real files, played by the autoplayer for 30 seconds with the sound
// rendered offline in step with the frames: what a player of that run would hear.
class LevelSoundTest : public RuntimeFixture {
 protected:
  LevelSoundTest() {
    Screen::SetSize(540, 960);
    Random::InitState(11);
    Audio::StartOffline();
    runtime.AddSystem(&frames);
    library.InstallScenes();
    runtime.LoadSceneNow(1);
    SceneObject* player = runtime.CreateObject("AutoPlayer");
    player->MarkSurviveLoads();
    player->AddComponent<AutoPlayer>();
    for (GunBase* gun : runtime.FindAll<GunBase>())
      gun->OnLaunch.SubscribeCallback({}, this, [this] {
        shots.push_back(frame);
        flightBounces = 0;
      });
    Enemy::OnHit.SubscribeCallback({}, this, [this] { hits.push_back(frame); });
    shotSounds = runtime.FindFirst<ShotSounds>();
  }
  ~LevelSoundTest() override {
    Enemy::OnHit.UnsubscribeCallback(this);
    for (GunBase* gun : runtime.FindAll<GunBase>()) gun->OnLaunch.UnsubscribeCallback(this);
    runtime.RemoveSystem(&frames);
    Audio::Close();
  }

  void Play(float seconds) {
    for (int f = 0; f < int(seconds * 60 + 0.5f); ++f) {
      const int bouncesBefore = shotSounds->Bounces();
      Step();
      // One new knock in the frame: it starts at this frame, at the pitch of its number within
      // the flight, counted here from the launch.
      if (shotSounds->Bounces() == bouncesBefore + 1) bounces.push_back({frame, ++flightBounces});
      for (const char* name : kWatched)
        if (AudioOutput::CurrentMixer()->VoicesOf(Audio::GetSound(name)) > 0) heard.insert(name);
      ++frame;
    }
  }

  // Events closer than `cooldown` to the one before merge into it: only the first starts a sound.
  static std::vector<size_t> Starts(const std::vector<size_t>& events, float cooldown) {
    std::vector<size_t> out;
    for (size_t e : events)
      if (out.empty() || float(e - out.back()) / 60.0f >= cooldown) out.push_back(e);
    return out;
  }

  TempDataDir data;
  PointerInput input{runtime};
  AssetLibrary library{runtime, std::string(CAROM_SOURCE_DIR) + "/assets"};
  AudioFrames frames{runtime};
  ShotSounds* shotSounds = nullptr;
  size_t frame = 0;
  std::vector<size_t> shots, hits;
  struct Bounce {
    size_t frame;
    int number;
  };
  std::vector<Bounce> bounces;
  int flightBounces = 0;
  // The sounds the run is expected to make besides shots, bounces and hits.
  static constexpr const char* kWatched[] = {"flow/WaveStart", "units/Death", "tools/Blast", "tools/Freeze", "tools/Thaw"};
  std::set<std::string> heard;
};

// The sound's samples at a playback pitch (linear interpolation, as a tape played faster).
std::vector<float> AtPitch(const Sound& sound, float pitch) {
  std::vector<float> out;
  for (double p = 0; p < sound.Length(); p += pitch) {
    const size_t k = size_t(p);
    out.push_back(sound.Samples()[k] + (sound.Samples()[k + 1] - sound.Samples()[k]) * float(p - double(k)));
  }
  return out;
}

// Where, within +-range samples of `at`, the capture lines up best with the sound.
long BestLag(const std::vector<float>& mono, const std::vector<float>& sound, size_t at, long range, double* score = nullptr) {
  long best = 0;
  double bestScore = -1e30;
  for (long lag = -range; lag <= range; ++lag) {
    double sum = 0;
    for (size_t i = 0; i < sound.size(); ++i) {
      const long k = long(at) + lag + long(i);
      if (k >= 0 && size_t(k) < mono.size()) sum += double(mono[size_t(k)]) * sound[i];
    }
    if (sum > bestScore) bestScore = sum, best = lag;
  }
  if (score) *score = bestScore;
  return best;
}
}  // namespace

TEST_F(LevelSoundTest, ThirtySecondsOfTheFirstLevelSoundShotsBouncesAndHitsAtTheirFramesOverTheMusic) {
  Play(30.0f);
  const std::vector<float> capture = Audio::TakeCapture();
  ASSERT_EQ(capture.size(), 2 * 1800 * kFrameSamples);
  std::vector<float> mono(capture.size() / 2);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = capture[2 * i] + capture[2 * i + 1];

  // Level 1 fires the platform gun; every shot, wall bounce and first hit of a burst starts its
  // sound at the first sample of its frame. Searched within half a frame either way; the match
  // may sit a few samples off where low tones of the music overlap it, never a frame (800).
  const Sound& shot = *Audio::GetSound("shots/PlatformGun");
  const std::vector<size_t> shotStarts = Starts(shots, shot.Def().cooldown);
  ASSERT_GE(shotStarts.size(), 5u);
  for (size_t f : shotStarts) EXPECT_LE(std::abs(BestLag(mono, AtPitch(shot, 1), f * kFrameSamples, 400)), kFew) << "shot at frame " << f;

  // A semitone up for each bounce of the flight after the first, the first of every flight at
  // the sound's own pitch: of the thirteen pitches, the knock's own lines up best at its frame.
  const Sound& bounce = *Audio::GetSound("shell/Bounce");
  ASSERT_GE(bounces.size(), 5u);
  for (const Bounce& b : bounces) {
    int bestStep = -1;
    long bestLag = 0;
    double best = -1e30;
    for (int step = 0; step <= 12; ++step) {
      double score = 0;
      const long lag = BestLag(mono, AtPitch(bounce, std::exp2(float(step) / 12.0f)), b.frame * kFrameSamples, 400, &score);
      if (score > best) best = score, bestLag = lag, bestStep = step;
    }
    EXPECT_EQ(bestStep, std::min(b.number - 1, 12)) << "bounce " << b.number << " at frame " << b.frame;
    EXPECT_LE(std::abs(bestLag), kFew) << "bounce " << b.number << " at frame " << b.frame;
  }

  // A hit's pitch follows the multiplier: the best of its possible pitches lines up at its frame.
  const Sound& hit = *Audio::GetSound("units/Hit");
  const std::vector<size_t> hitStarts = Starts(hits, hit.Def().cooldown);
  ASSERT_GE(hitStarts.size(), 5u);
  for (size_t f : hitStarts) {
    long bestLag = 0;
    double best = -1e30;
    for (int count = 1; count <= 13; ++count) {
      double score = 0;
      const long lag = BestLag(mono, AtPitch(hit, UnitSounds::HitPitch(count)), f * kFrameSamples, 400, &score);
      if (score > best) best = score, bestLag = lag;
    }
    EXPECT_LE(std::abs(bestLag), kFew) << "hit at frame " << f;
  }

  // Level 1's first shot sets off a barrel and the frost bomb; units die and thaw.
  for (const char* name : kWatched) EXPECT_EQ(heard.count(name), 1u) << name << " never sounded";

  // The wave's music is on and fills every second; nothing clips: the whole run peaks at or
  // below -1 dBFS and sits at a comfortable loudness.
  EXPECT_EQ(Audio::CurrentMusic(), Audio::GetTrack("Play"));
  for (size_t s = 0; s + 48000 <= mono.size(); s += 48000)
    EXPECT_GT(AudioSignal::Db(AudioSignal::Rms(capture, 2 * s, 2 * (s + 48000))), -40.0f) << "second " << s / 48000;
  EXPECT_LE(AudioSignal::Peak(capture), std::pow(10.0f, -1.0f / 20.0f));
  const float loudness = AudioSignal::Db(AudioSignal::Rms(capture));
  EXPECT_GT(loudness, -30.0f);
  EXPECT_LT(loudness, -12.0f);
}

TEST_F(LevelSoundTest, ThePauseScreenHoldsTheWorldsSoundsAndTheMusicPlaysOn) {
  const Sound* shot = Audio::GetSound("shots/PlatformGun");
  for (int f = 0; f < 600 && shots.empty(); ++f) Play(1.0f / 60);
  ASSERT_FALSE(shots.empty());
  Mixer& mixer = *AudioOutput::CurrentMixer();
  ASSERT_EQ(mixer.VoicesOf(shot), 1);
  // The pause screen stops the game time: the shot's sound (0.16 s) waits where it is.
  runtime.SetTimeScale(0);
  Audio::TakeCapture();
  Play(3.0f);
  EXPECT_EQ(mixer.VoicesOf(shot), 1);
  const std::vector<float> paused = Audio::TakeCapture();
  EXPECT_GT(AudioSignal::Db(AudioSignal::Rms(paused, 2 * 9600)), -40.0f) << "the music stopped too";
  runtime.SetTimeScale(1);
  Play(0.5f);
  EXPECT_EQ(mixer.VoicesOf(shot), 0);
}
