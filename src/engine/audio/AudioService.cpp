/*
 * Loads sounds and music tracks by name, keeps them cached, and steers a mixer that feeds either
 * an SDL device or an offline capture buffer. One process-wide State holds the cache, the output
 * and the player's settings. Requests reach the mixer as queued commands, since with a device it
 * renders on SDL's audio thread. The settings are stored as well as posted, so they can be changed
 * with no output open and are replayed when one starts. Samples are rendered at load while an
 * output exists, otherwise when the next one starts.
 */
#include <SDL.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

#include "core/audio/Audio.h"
#include "core/data/AssetName.h"
#include "core/data/DataError.h"
#include "core/data/Json.h"
#include "core/services/Log.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/DriverChatter.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/Sound.h"

namespace {
enum class Output { None, Device, Offline };

struct State {
  std::string directory;
  // Never freed while an output runs: the mixer holds plain pointers into them.
  std::map<std::string, std::unique_ptr<Sound>, std::less<>> sounds;
  // Keyed with the "music/" prefix, unlike sounds, which are keyed by bare name.
  std::map<std::string, std::unique_ptr<MusicTrack>, std::less<>> tracks;
  std::unique_ptr<Mixer> mixer;
  Output output = Output::None;
  SDL_AudioDeviceID device = 0;
  std::vector<float> capture;
  const MusicTrack* music = nullptr;
  bool musicOn = true, effectsOn = true;
  float volume[3] = {1.0f, 1.0f, 1.0f};
  bool queueFullLogged = false;
};
State& S() {
  static State state;
  return state;
}

const std::string& Directory() {
  State& s = S();
  // Resolved at first use and then kept. A CAROM_ASSETS that is set but empty counts as unset.
  if (s.directory.empty()) {
    const char* assets = std::getenv("CAROM_ASSETS");
    s.directory = assets && *assets ? std::string(assets) + "/sounds" : "assets/sounds";
  }
  return s.directory;
}

void Post(const Mixer::Command& c) {
  State& s = S();
  // With no mixer the command is dropped, which is why the setters write State before posting.
  if (!s.mixer) return;
  // Logged once per mixer, as StartMixer clears the flag; a full queue would otherwise write a
  // line for each lost command.
  if (!s.mixer->Post(c) && !s.queueFullLogged) {
    s.queueFullLogged = true;
    Log::Write("Sound: the mixer's command queue is full; commands are dropped");
  }
}

void Callback(void* user, Uint8* stream, int bytes) {
  // SDL counts bytes and the mixer counts stereo frames: 8192 bytes / (2 channels * 4 bytes) =
  // 1024 frames.
  static_cast<Mixer*>(user)->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

// Everything loaded so far gets its samples before the mixer can reach it.
void RenderLoaded() {
  for (auto& [name, sound] : S().sounds) sound->Render(Audio::kSampleRate);
  for (auto& [name, track] : S().tracks) track->Render(Audio::kSampleRate);
}

// Samples come first, then the mixer, then the stored switches and volumes, so these are queued
// before any later Play. Music is not replayed: a track has to be requested again after an output
// starts.
void StartMixer(Output output) {
  State& s = S();
  RenderLoaded();
  s.mixer = std::make_unique<Mixer>(Audio::kSampleRate);
  s.output = output;
  s.queueFullLogged = false;
  Post({Mixer::Command::Kind::MusicOn, nullptr, nullptr, 1, 1, 0, s.musicOn});
  Post({Mixer::Command::Kind::EffectsOn, nullptr, nullptr, 1, 1, 0, s.effectsOn});
  // A Volume command carries the bus index as a float in the place where Play puts the pitch;
  // SetVolume uses the same layout.
  for (int b = 0; b < 3; ++b) Post({Mixer::Command::Kind::Volume, nullptr, nullptr, s.volume[b], float(b), 0, false});
}
}  // namespace

namespace AudioOutput {
bool IsOffline() { return S().output == Output::Offline; }
Mixer* CurrentMixer() { return S().mixer.get(); }
}  // namespace AudioOutput

namespace {
// A name from data stays inside the sounds folder.
void CheckName(const char* kind, const std::string& name) {
  if (std::string problem = AssetName::Problem(name); !problem.empty())
    throw std::runtime_error(std::string(kind) + " name \"" + name + "\" is refused: " + problem);
}
}  // namespace

namespace Audio {
// Affects later loads only: names already cached keep their data.
void SetDirectory(std::string directory) { S().directory = std::move(directory); }

const Sound* GetSound(const std::string& name) {
  State& s = S();
  if (auto it = s.sounds.find(name); it != s.sounds.end()) return it->second.get();
  CheckName("Sound", name);
  const std::string path = Directory() + "/" + name + ".json";
  auto sound = std::make_unique<Sound>(name, SynthDefs::ParseSound(Json::ReadFile(path), path));
  // Rendered before the pointer is handed out, because the caller may play it at once. Without an
  // output this is left to RenderLoaded.
  if (s.output != Output::None) sound->Render(kSampleRate);
  return s.sounds.emplace(name, std::move(sound)).first->second.get();
}

const MusicTrack* GetTrack(const std::string& name) {
  State& s = S();
  // Serves as both cache key and relative path, so "theme" is read from music/theme.json in the
  // sounds folder. Only the bare name goes through CheckName.
  const std::string key = "music/" + name;
  if (auto it = s.tracks.find(key); it != s.tracks.end()) return it->second.get();
  CheckName("Music track", name);
  const std::string path = Directory() + "/" + key + ".json";
  auto track = MusicTrack::Parse(key, Json::ReadFile(path), path);
  if (s.output != Output::None) track->Render(kSampleRate);
  return s.tracks.emplace(key, std::move(track)).first->second.get();
}

void Play(const Sound* sound, const PlayDef& def) {
  if (!sound || !S().mixer) return;
  Post({Mixer::Command::Kind::Play, sound, nullptr, def.volume, def.pitch, def.pan, false});
}

void PlayMusic(const MusicTrack* track, float fadeSeconds) {
  State& s = S();
  s.music = track;
  // The fade time travels in the place where Play puts the volume.
  Post({Mixer::Command::Kind::Music, nullptr, track, fadeSeconds, 1, 0, false});
}
const MusicTrack* CurrentMusic() { return S().music; }

void SetMusicOn(bool on) {
  S().musicOn = on;
  Post({Mixer::Command::Kind::MusicOn, nullptr, nullptr, 1, 1, 0, on});
}
void SetEffectsOn(bool on) {
  S().effectsOn = on;
  Post({Mixer::Command::Kind::EffectsOn, nullptr, nullptr, 1, 1, 0, on});
}
void SetVolume(Bus bus, float volume) {
  S().volume[static_cast<int>(bus)] = volume;
  Post({Mixer::Command::Kind::Volume, nullptr, nullptr, volume, float(static_cast<int>(bus)), 0, false});
}
bool IsMusicOn() { return S().musicOn; }
bool IsEffectsOn() { return S().effectsOn; }
// Not kept in State, so a mixer started later is not told of an earlier pause.
void SetWorldPaused(bool paused) { Post({Mixer::Command::Kind::WorldPaused, nullptr, nullptr, 1, 1, 0, paused}); }

namespace {
// What the sound libraries printed while the device opened, as debug lines of the log.
void LogChatter(DriverChatter& chatter) {
  const std::string text = chatter.Release();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // Empty lines are skipped: "a\n\nb" gives two log lines.
    if (end > start) Log::Debug("Sound driver: " + text.substr(start, end - start));
    start = end + 1;
  }
}
}  // namespace

bool OpenDevice() {
  State& s = S();
  Close();
  DriverChatter chatter;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogChatter(chatter);
    Log::Write(std::string("No sound: the audio system did not start (") + SDL_GetError() + ")");
    return false;
  }
  // Must precede opening the device, whose callback receives the mixer's address as user data.
  StartMixer(Output::Device);
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Callback;
  want.userdata = s.mixer.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device takes.
  s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  LogChatter(chatter);
  if (s.device == 0) {
    Log::Write(std::string("No sound: no audio device (") + SDL_GetError() + ")");
    // Undoes StartMixer, so HasOutput is false again and later commands are dropped. Cached sounds
    // stay.
    s.mixer.reset();
    s.output = Output::None;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Write(std::string("Sound on the \"") + (driver ? driver : "?") + "\" audio driver at " + std::to_string(kSampleRate) + " Hz");
  // SDL opens a device paused; the callback starts running only from here.
  SDL_PauseAudioDevice(s.device, 0);
  return true;
}

void StartOffline() {
  Close();
  StartMixer(Output::Offline);
}

void RenderOffline(int frames) {
  State& s = S();
  // Refused with a device, where the callback thread is the one that renders.
  if (s.output != Output::Offline || frames <= 0) return;
  const size_t at = s.capture.size();
  // Appends interleaved stereo: 480 frames add 960 floats. The buffer grows until TakeCapture or
  // Close empties it.
  s.capture.resize(at + 2 * static_cast<size_t>(frames));
  s.mixer->Render(s.capture.data() + at, frames);
}

std::vector<float> TakeCapture() { return std::exchange(S().capture, {}); }

void Close() {
  State& s = S();
  if (s.device) {
    // The device closes before the mixer is destroyed, since its callback uses the mixer; SDL lets
    // no callback run past this call. An offline output has device 0 and skips this block.
    SDL_CloseAudioDevice(s.device);
    s.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.mixer.reset();
  s.output = Output::None;
  s.capture.clear();
  s.music = nullptr;
}

bool HasOutput() { return S().output != Output::None; }
uint64_t FramesMixed() { return S().mixer ? S().mixer->FramesMixed() : 0; }
}  // namespace Audio
