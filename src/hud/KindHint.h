#pragma once
#include <deque>
#include <memory>
#include <string>

#include "core/Signal.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/scene/Routine.h"

class Enemy;
class EnemyManager;
class SeenKindsLoader;
class Text;

// Announces a kind of unit the first time the player meets it: when a unit whose kind has a hint
// walks on and its kind is not yet in "SeenKinds.json", its hint text shows on the panel for
// _showSeconds of game time and the kind is stored as seen. Kinds met while a hint shows wait
// their turn. A damaged or unwritable file only means a hint may show again.
class KindHint : public Component {
  CAROM_COMPONENT(KindHint)
 public:
  KindHint();
  KindHint(const KindHint& other);
  ~KindHint() override;

  bool IsShowing() const { return _showing; }
  const std::string& Shown() const { return _shown; }

 protected:
  void HandleCreate() override;
  void HandleStart() override;

 private:
  // Scene fields.
  Ref<EnemyManager> _enemyManager;
  Ref<SceneObject> _panel;
  Ref<Text> _text;
  float _showSeconds = 4.0f;

  void Spawned(Enemy* enemy);
  bool Seen(const std::string& kind) const;
  void ShowNext();
  Routine HideLater();

  std::unique_ptr<SeenKindsLoader> _loader;
  ScopedConnection _onSpawn;
  std::deque<std::pair<std::string, std::string>> _waiting;  // kind, hint
  std::string _shown;
  bool _showing = false;
};
