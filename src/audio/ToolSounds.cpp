/*
 * Plays a sound for each tool event, subscribed once on creation through static signals, so tools
 * need no reference to this component.
 */
#include "audio/ToolSounds.h"

#include "audio/SoundPan.h"
#include "core/audio/Audio.h"
#include "core/registry/Declare.h"
#include "tools/Barrel.h"
#include "tools/FrostManager.h"
#include "tools/FrostTool.h"

CAROM_DECLARE(ToolSounds, d) {
  d.Field("_blast", &ToolSounds::_blast)
      .Field("_freeze", &ToolSounds::_freeze)
      .Field("_thaw", &ToolSounds::_thaw)
      .Field("_panWidth", &ToolSounds::_panWidth);
}

void ToolSounds::HandleCreate() {
  _subscriptions.emplace_back(Barrel::OnBlast.Subscribe(this, &ToolSounds::Blast));
  _subscriptions.emplace_back(FrostTool::OnFrosted.Subscribe(this, &ToolSounds::Freeze));
  _subscriptions.emplace_back(FrostManager::OnThaw.Subscribe(this, &ToolSounds::Thaw));
}

// With _panWidth 120, a blast at x = 60 pans to 60 / 120 * 0.6 = 0.3; beyond 120 it stays at 0.6.
void ToolSounds::Blast(Vec3 at) { Audio::Play(_blast, {1.0f, 1.0f, SoundPan::Of(at, _panWidth)}); }
void ToolSounds::Freeze() { Audio::Play(_freeze); }
void ToolSounds::Thaw() { Audio::Play(_thaw); }
