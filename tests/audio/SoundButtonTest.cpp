/*
 * Checks the speaker switch against the settings it shares with Audio and with Sound.json. A test
 * may write the file first, then builds a switch, which takes its state from the file, and
 * compares four things: the switch's flag, its icon, Audio's two settings and the file's text. The
 * last test is separate and checks the pitches computed for hits and deaths.
 */
#include <gtest/gtest.h>

#include "audio/SoundButton.h"
#include "audio/UnitSounds.h"
#include "core/audio/Audio.h"
#include "core/render/Picture.h"
#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

namespace {
// A sound switch on a canvas, built as a level scene's creation step builds it.
class SoundButtonTest : public RuntimeFixture {
 protected:
  // The same two pictures are handed to the button and compared with its icon later, so the icon
  // checks compare addresses.
  SoundButtonTest() : on(Picture::Get("speaker")), off(Picture::Get("speaker_off")) {}
  // Tests here leave music or effects off in Audio, which is reached through static calls; turning
  // both on keeps that from reaching later tests.
  ~SoundButtonTest() override {
    Audio::SetMusicOn(true);
    Audio::SetEffectsOn(true);
  }

  // The scope stays open until the return, so the image and both pictures are set before it
  // closes. Callers read the state straight away without stepping a frame, so the file must have
  // been taken in by then.
  SoundButton* Switch() {
    Runtime::BuildScope scope(runtime);
    SceneObject* canvas = runtime.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Image* image = runtime.CreateObject("Speaker", canvas)->AddComponent<Image>();
    auto* button = runtime.CreateObject("Sound", canvas)->AddComponent<SoundButton>();
    button->SpeakerImage = image;
    button->On = on;
    button->Off = off;
    return button;
  }
  const Picture* Icon(SoundButton* b) const { return b->SpeakerImage->GetSprite(); }

  TempDataDir dir;
  const Picture* on;
  const Picture* off;
};
}  // namespace

TEST_F(SoundButtonTest, AFirstRunIsOnAndWritesNothingUntilThePressWhichTurnsBothOff) {
  SoundButton* button = Switch();
  EXPECT_TRUE(button->IsSound);
  EXPECT_EQ(Icon(button), on);
  EXPECT_TRUE(Audio::IsMusicOn() && Audio::IsEffectsOn());
  EXPECT_FALSE(dir.Exists("Sound.json"));

  // The first press creates the file; the second turns both settings on again and must rewrite it,
  // not remove it.
  button->ChangeSoundState();
  EXPECT_FALSE(button->IsSound);
  EXPECT_EQ(Icon(button), off);
  EXPECT_FALSE(Audio::IsMusicOn());
  EXPECT_FALSE(Audio::IsEffectsOn());
  EXPECT_EQ(dir.Read("Sound.json"), R"({"Music":false,"Effects":false})");

  button->ChangeSoundState();
  EXPECT_EQ(Icon(button), on);
  EXPECT_TRUE(Audio::IsMusicOn() && Audio::IsEffectsOn());
  EXPECT_EQ(dir.Read("Sound.json"), R"({"Music":true,"Effects":true})");
}

// The switch shows on when at least one of the two settings is on, and merely building it must not
// level them: music off with effects on shows the speaker on and stays that way.
TEST_F(SoundButtonTest, MusicAndEffectsSetApartInTheFileAreKeptApart) {
  const struct {
    const char* file;
    bool shownOn, music, effects;
  } cases[] = {
      {R"({"Music": false, "Effects": true})", true, false, true},
      {R"({"Music": true, "Effects": false})", true, true, false},
      {R"({"Music": false, "Effects": false})", false, false, false},
  };
  for (const auto& c : cases) {
    // The input has a space after each colon and the expected text has none, so the comparison
    // below also proves that the file was rewritten.
    dir.Write("Sound.json", c.file);
    SoundButton* button = Switch();
    EXPECT_EQ(button->IsSound, c.shownOn) << c.file;
    EXPECT_EQ(Icon(button), c.shownOn ? on : off) << c.file;
    EXPECT_EQ(Audio::IsMusicOn(), c.music) << c.file;
    EXPECT_EQ(Audio::IsEffectsOn(), c.effects) << c.file;
    // Written straight back, in the loaders' compact form.
    EXPECT_EQ(dir.Read("Sound.json"), std::string(R"({"Music":)") + (c.music ? "true" : "false") + R"(,"Effects":)" +
                                          (c.effects ? "true" : "false") + "}");
  }
}

// The text breaks off inside "true", so it cannot be parsed. Its content must survive unchanged
// under the .bad name while both settings fall back to on.
TEST_F(SoundButtonTest, ADamagedFileIsSetAsideAndTheSwitchStartsOn) {
  dir.Write("Sound.json", "{\"Music\": tru");
  SoundButton* button = Switch();
  EXPECT_TRUE(button->IsSound);
  EXPECT_TRUE(Audio::IsMusicOn() && Audio::IsEffectsOn());
  EXPECT_EQ(dir.Read("Sound.json.bad"), "{\"Music\": tru");
}

TEST(SoundPitches, FollowTheMultiplierAndTheUnitsSize) {
  // A semitone a count above the first, capped at an octave; deaths three semitones lower a size.
  const struct {
    int count;
    float pitch;
  } hits[] = {{0, 1.0f}, {1, 1.0f}, {2, 1.05946f}, {13, 2.0f}, {40, 2.0f}};
  // Count 2 is one semitone up, 2^(1/12) = 1.05946; count 13 is twelve up, 2.0, and 40 stays
  // there. Count 0 is treated like 1.
  for (const auto& h : hits) EXPECT_NEAR(UnitSounds::HitPitch(h.count), h.pitch, 1e-4f) << h.count;
  // Size 2 gives 2^(-3/12) = 0.84090 and size 3 gives 2^(-6/12) = 0.70711.
  EXPECT_NEAR(UnitSounds::DeathPitch(1), 1.0f, 1e-4f);
  EXPECT_NEAR(UnitSounds::DeathPitch(2), 0.84090f, 1e-4f);
  EXPECT_NEAR(UnitSounds::DeathPitch(3), 0.70711f, 1e-4f);
}
