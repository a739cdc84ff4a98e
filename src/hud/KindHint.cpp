/*
 * Queues kinds of unit not met before and shows their hints one at a time. Spawned drops kinds
 * that Seen knows and queues the rest; ShowNext takes the front one, stores it and opens the
 * panel; HideLater closes the panel and calls ShowNext again until the queue is empty. _showing
 * keeps a spawn from starting a second chain.
 */
#include "hud/KindHint.h"

#include <algorithm>
#include <exception>

#include "core/registry/Declare.h"
#include "core/services/Log.h"
#include "core/ui/Text.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "save/SeenKindsSaveLoader.h"

CAROM_DECLARE(KindHint, d) {
  d.Field("_enemyManager", &KindHint::_enemyManager)
      .Field("_panel", &KindHint::_panel)
      .Field("_text", &KindHint::_text)
      .Field("_showSeconds", &KindHint::_showSeconds);
}

// The constructors and destructor are defined here because deleting through the unique_ptr needs
// the full SeenKindsLoader type, which the header only declares.
KindHint::KindHint() = default;
// Copies the scene fields only; the loader, subscription, queue and flags start fresh.
KindHint::KindHint(const KindHint& other)
    : Component(other), _enemyManager(other._enemyManager), _panel(other._panel), _text(other._text),
      _showSeconds(other._showSeconds) {}
KindHint::~KindHint() = default;

void KindHint::HandleCreate() {
  _loader = std::make_unique<SeenKindsLoader>();
  _onSpawn = _enemyManager->OnSpawn.Subscribe(this, &KindHint::Spawned);
}

void KindHint::HandleStart() {
  if (SceneObject* panel = _panel.Get()) panel->SetActive(false);
}

bool KindHint::Seen(const std::string& kind) const {
  // The shown and waiting kinds are checked before the file, so a crowd of one new kind queues a
  // single hint.
  if (kind == _shown) return true;
  for (const auto& [waiting, hint] : _waiting)
    if (waiting == kind) return true;
  if (!_loader->IsExistFile()) return false;
  try {
    const SeenKindsData seen = _loader->Load();
    return std::find(seen.Kinds.begin(), seen.Kinds.end(), kind) != seen.Kinds.end();
  } catch (const std::exception& e) {
    Log::Write(std::string("KindHint: ") + e.what());
    return false;
  }
}

void KindHint::Spawned(Enemy* enemy) {
  if (enemy->Hint().empty() || Seen(enemy->KindName())) return;
  _waiting.emplace_back(enemy->KindName(), enemy->Hint());
  if (!_showing) ShowNext();
}

void KindHint::ShowNext() {
  if (_waiting.empty()) return;
  auto [kind, hint] = _waiting.front();
  _waiting.pop_front();
  SeenKindsData seen;
  try {
    // Loaded again so that kinds stored earlier survive the save.
    if (_loader->IsExistFile()) seen = _loader->Load();
  } catch (const std::exception& e) {
    Log::Write(std::string("KindHint: ") + e.what());
  }
  if (std::find(seen.Kinds.begin(), seen.Kinds.end(), kind) == seen.Kinds.end()) seen.Kinds.push_back(kind);
  _loader->Save(seen);
  _shown = kind;
  _showing = true;
  if (Text* text = _text.Get()) text->SetText(hint);
  if (SceneObject* panel = _panel.Get()) panel->SetActive(true);
  StartRoutine(HideLater());
}

Routine KindHint::HideLater() {
  co_await WaitSeconds{_showSeconds};
  if (SceneObject* panel = _panel.Get()) panel->SetActive(false);
  // Cleared first, since ShowNext sets it again only if a hint is waiting.
  _showing = false;
  ShowNext();
}
