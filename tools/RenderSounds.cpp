// Renders every sound under a sounds directory to WAV, and each music track for a while, so
// they can be listened to and looked at (sox x.wav -n spectrogram -o x.png):
//   render-sounds ASSETS_SOUNDS_DIR OUT_DIR [MUSIC_SECONDS]
// OUT_DIR is made, with its parents, when it does not exist yet.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Wav.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: render-sounds SOUNDS_DIR OUT_DIR [MUSIC_SECONDS]\n", stderr);
    return 2;
  }
  const fs::path dir = argv[1], out = argv[2];
  float musicSeconds = 70.0f;
  if (argc > 3) {
    char* end = nullptr;
    musicSeconds = std::strtof(argv[3], &end);
    if (end == argv[3] || *end != '\0' || !(musicSeconds > 0) || musicSeconds > 3600) {
      std::fprintf(stderr, "render-sounds: MUSIC_SECONDS must be a number of seconds above 0 and up to 3600, not \"%s\"\n",
                   argv[3]);
      return 2;
    }
  }
  std::error_code made;
  fs::create_directories(out, made);
  if (made || !fs::is_directory(out)) {
    std::fprintf(stderr, "render-sounds: cannot make the output directory %s: %s\n", out.string().c_str(),
                 made ? made.message().c_str() : "a file of that name is in the way");
    return 1;
  }
  Audio::SetDirectory(dir.string());
  Audio::StartOffline();
  try {
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.path().extension() != ".json") continue;
      std::string name = fs::relative(entry.path(), dir).replace_extension().generic_string();
      std::string file = name;
      for (char& c : file) c = c == '/' ? '_' : c;
      const bool music = name.rfind("music/", 0) == 0;
      if (music) {
        Audio::PlayMusic(Audio::GetTrack(name.substr(6)), 0.01f);
        Audio::RenderOffline(static_cast<int>(musicSeconds * Audio::kSampleRate));
        Audio::PlayMusic(nullptr, 0.01f);
        Audio::RenderOffline(Audio::kSampleRate / 10);
      } else {
        Audio::Play(Audio::GetSound(name));
        Audio::RenderOffline(Audio::kSampleRate * 3);
      }
      std::vector<float> samples = Audio::TakeCapture();
      // Trailing silence off, so the files are as long as the sounds.
      size_t end = samples.size();
      while (end > 2 && samples[end - 1] == 0.0f && samples[end - 2] == 0.0f) end -= 2;
      samples.resize(end);
      Wav::Write((out / (file + ".wav")).string(), samples, 2, Audio::kSampleRate);
      std::printf("%s\n", (out / (file + ".wav")).string().c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "render-sounds: %s\n", e.what());
    return 1;
  }
  Audio::Close();
  return 0;
}
