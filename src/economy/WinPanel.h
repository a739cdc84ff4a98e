#pragma once
#include <vector>

#include "core/assets/TableAsset.h"
#include "core/scene/Ref.h"
#include "economy/ResultScreen.h"

class HorizontalLayout;
class Image;
class Picture;
class RectTransform;
class SkinsSO;
class Text;

// The screen after a won wave: the kills counted during the wave, the level's reward, and the
// way to the next launcher skin (its win picture, one square per level between the previous
// skin and the next, and a phrase for a skin still ahead or one that unlocks at the next level).
// Hidden from its first frame until LevelComplete; shown for the rest of the scene.
class WinPanel : public ResultScreen {
  CAROM_COMPONENT(WinPanel)
 public:
  WinPanel() : ResultScreen(1.0f) {}

  // Scene fields.
  Ref<Image> Panel;
  Ref<Image> SkinCard;
  Ref<Image> SkinCardOff;
  Ref<RectTransform> WinImage;
  Ref<Text> WinText;
  Ref<Text> EnemyText;
  Ref<RectTransform> ClaimButton;
  Ref<RectTransform> EnemyPanel;
  Ref<RectTransform> MoneyPanel;
  const Picture* OpenedSprite = nullptr;
  Ref<RectTransform> Glow;

  // level: the level just being played; moneyReward: its entry in the reward table.
  void Initing(int level, int moneyReward);
  // The sweep has killed the rest: stop counting kills and show the screen.
  void LevelComplete();
  void ActivateWinPanel();

  int MoneySumm() const { return _moneySumm; }
  int NextLevel() const { return _currentLevel; }
  const std::vector<Ref<Image>>& Squares() const { return _squarePointsList; }

 protected:
  void HandleStart() override;

 private:
  // Scene fields.
  Ref<Text> _moneyText;
  Ref<SceneObject> _unlockPhrase;
  Ref<SceneObject> _soonPhrase;
  Ref<RectTransform> _glowMoney;
  Ref<Image> _squarePointPrefab;
  Ref<SceneObject> _squarePointsParent;
  Ref<HorizontalLayout> _horizontalLayoutGroup;
  TableRef<SkinsSO> _skinSO;

  void EncreaseMoney();
  void EncreaseEnemy();
  void SetTrickSprite();
  void ShowRemainingPoints(int requariedLevel, int prevsLevel);

  std::vector<Ref<Image>> _squarePointsList;
  int _moneySumm = 0;
  int _currentLevel = 0;
};
