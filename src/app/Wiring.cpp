/*
 * Applies the command line to the process-wide services, whose order matters: the data directory
 * is chosen, then locked, and only then written to. UnwireServices is the counterpart for the
 * devices alone.
 */
#include "app/Wiring.h"

#include "core/audio/Audio.h"
#include "core/scene/Runtime.h"
#include "core/services/Haptics.h"
#include "core/services/Log.h"
#include "core/services/Random.h"
#include "core/services/Storage.h"
#include "engine/navigation/NavBakeCache.h"
#include "flow/AutoPlayer.h"

void WireServices(const Options& options) {
  if (!options.dataDir.empty()) Storage::SetDataDirectory(options.dataDir);
  // Before anything is written there: a second game on the directory stops here.
  Storage::LockDataDirectory();
  // Opened after the lock, so a second game that is turned away there never touches the first
  // one's log.
  Log::OpenDefaultFile();
  if (options.seed) Random::InitState(*options.seed);
  Log::SetDebug(options.verbose);
  Haptics::OpenDevices();
  NavBakeCache::SetDirectory(options.noNavCache ? std::string() : NavBakeCache::DefaultDirectory());
}

void UnwireServices() {
  Audio::Close();
  Haptics::CloseDevices();
}

void StartAutoplay(Runtime& runtime, const Options& options) {
  if (!options.autoplay) return;
  SceneObject* player = runtime.CreateObject("AutoPlayer");
  // The object is created once per run, so it has to outlast the change from level to level.
  player->MarkSurviveLoads();
  AutoPlayer::Skill skill = AutoPlayer::Skill::Simple;
  AutoPlayer::SkillByName(options.autoplaySkill, skill);
  player->AddComponent<AutoPlayer>()->SetSkill(skill);
  Log::Write("Autoplay: the game plays itself (" + options.autoplaySkill + ")");
}
