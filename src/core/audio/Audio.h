#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Sound effects and music. Sounds are data: assets/sounds/<name>.json holds the parameters of a
// small synthesizer (oscillators, noise, envelopes, pitch slides, filters), rendered into samples
// when the sound is first asked for; assets/sounds/music/<name>.json holds a track: instruments of
// that synthesizer and patterns of notes for them. The engine mixes on its own thread; everything
// here is called from the main thread and never waits for the mixer.
//
// Output: a real audio device (OpenDevice), an offline render in step with the frames
// (StartOffline, for tests and tools), or none. With none, sounds are still read and checked, so a
// faulty sound file is reported the same way, but nothing is rendered or played.
class Sound;
class MusicTrack;

namespace Audio {
// The buses a sound plays on: World effects stand still while the game time does (the pause
// screen); Interface effects (button clicks) and Music play on.
enum class Bus : uint8_t { World, Interface, Music };

inline constexpr int kSampleRate = 48000;

// The sound of that name, read (and rendered when there is an output) at the first request; the
// same object every time after. A missing or faulty file throws DataError naming the file, the
// line and the field.
const Sound* GetSound(const std::string& name);
// The music track "music/<name>", likewise.
const MusicTrack* GetTrack(const std::string& name);
// Where sound files are looked for; default "assets/sounds" (or $CAROM_ASSETS/sounds).
void SetDirectory(std::string directory);

struct PlayDef {
  float volume = 1.0f;  // times the sound's own level
  float pitch = 1.0f;   // playback speed: 2 is an octave up
  float pan = 0.0f;     // -1 left .. 1 right
};
// Starts the sound at the mixer's next block. A sound already started less than its cooldown ago
// is not started again: the running one gets a little louder instead, so a crowd of the same
// event makes one fuller sound. Beyond its limit of voices, its oldest voice gives way. Nothing
// happens without an output or with a null sound.
void Play(const Sound* sound, const PlayDef& def = {});
// Fades the current track out and the given one in (from its start); null fades to silence.
void PlayMusic(const MusicTrack* track, float fadeSeconds = 1.0f);
const MusicTrack* CurrentMusic();

// The sound switch: the music bus and the effect buses on or off (faded, not cut).
void SetMusicOn(bool on);
void SetEffectsOn(bool on);
bool IsMusicOn();
bool IsEffectsOn();
// A bus's level, 0..1 (default 1), on top of the switch: the effect buses and the music apart.
void SetVolume(Bus bus, float volume);
// World effects hold where they are while paused (the engine sets this from the time scale).
void SetWorldPaused(bool paused);

// Output. OpenDevice opens the platform's audio device (SDL's; SDL_AUDIODRIVER picks the driver,
// "disk" writes the mix to a file) and returns false, with a log line, when there is none.
bool OpenDevice();
// Offline: nothing plays until RenderOffline mixes the next frames into the capture.
void StartOffline();
// Mixes `frames` stereo frames after the commands given so far; they are appended to the capture.
void RenderOffline(int frames);
// The capture so far, interleaved left/right, and empties it.
std::vector<float> TakeCapture();
// Stops the output (device or offline); sounds stay loaded.
void Close();
bool HasOutput();

// Frames mixed since the output started (the device's or the offline count).
uint64_t FramesMixed();
}  // namespace Audio
