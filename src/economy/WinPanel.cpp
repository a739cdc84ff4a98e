/*
 * Fills and animates the result screen of a won wave. Initing stores the reward and the number of
 * the next level, and has to come before ActivateWinPanel, which reads both. LevelComplete stops
 * the kill count first and then opens the panel, so the kill total that counts up is final. Skin
 * progress is chosen by SetTrickSprite and drawn by ShowRemainingPoints, both measured against the
 * next level rather than the one just played.
 */
#include "economy/WinPanel.h"

#include <algorithm>
#include <string>

#include "core/registry/Declare.h"
#include "core/scene/Runtime.h"
#include "core/ui/HorizontalLayout.h"
#include "core/ui/Image.h"
#include "economy/ResultTweens.h"
#include "shop/SkinsSO.h"

void WinPanel::HandleStart() { Panel->Object()->SetActive(false); }

void WinPanel::Initing(int level, int moneyReward) {
  _moneySumm = moneyReward;
  // Holds the level after the one played: a win on level 4 stores 5, which is why the "WAVE ...
  // COMPLETED!" text subtracts 1 again.
  _currentLevel = level + 1;
}

void WinPanel::LevelComplete() {
  StopCounting();
  ActivateWinPanel();
}

void WinPanel::ActivateWinPanel() {
  Image& panel = *Panel;
  panel.Object()->SetActive(true);
  Glow->Object()->SetActive(false);
  SetTrickSprite();

  Image* backdrop = &panel;
  Tweens::ToColour([backdrop] { return backdrop->Color; }, [backdrop](Colour c) { backdrop->Color = c; },
                   Colour(0, 0, 0, 0.15f), 1.0f)
      .SetLink(panel.Object());

  SlideYIn(*WinImage, 1330);
  SlideYIn(*ClaimButton, -2400);
  SlideXIn(*EnemyPanel, -1000);
  SlideXIn(*MoneyPanel, 1000);
  ResultTweens::ScaleIn(*SkinCard->Object(), _duration);
  ResultTweens::TurnForever(*_glowMoney->Object());

  WinText->SetText("WAVE " + std::to_string(_currentLevel - 1) + " COMPLETED!");
  EncreaseMoney();
  EncreaseEnemy();
}

void WinPanel::EncreaseMoney() { CountUp(*_moneyText, "", _moneySumm); }

void WinPanel::EncreaseEnemy() { CountUp(*EnemyText, "x", KillSumm()); }

void WinPanel::SetTrickSprite() {
  // The table is declared with Field, not Required, so an unset one is only noticed here.
  if (!_skinSO) throw MissingReferenceError("WinPanel: the table _skinSO is not set");
  int level = 0, levelPrevs = 0;
  const Picture* picture = _skinSO->GetSpriteByLevel(_currentLevel, level, levelPrevs);
  // Without a picture for this level there is no progress to draw, so both card images go and the
  // squares and phrases are left untouched.
  if (!picture) {
    SkinCardOff->Object()->SetActive(false);
    SkinCard->Object()->SetActive(false);
    return;
  }
  SkinCard->SetSprite(picture);
  ShowRemainingPoints(level, levelPrevs);
}

void WinPanel::ShowRemainingPoints(int requariedLevel, int prevsLevel) {
  const int current = _currentLevel;
  const int ahead = requariedLevel - current;
  if (ahead >= 1) {
    HorizontalLayout& layout = *_horizontalLayoutGroup;
    SceneObject* parent = &*_squarePointsParent;
    const Image& prefab = *_squarePointPrefab;
    // One square per level between the two skins. With the previous skin at 3, the next at 6 and
    // _currentLevel 5, there are 3 squares and the first 5 - 3 = 2 get OpenedSprite.
    const int n = requariedLevel - prevsLevel;
    for (int i = 0; i < n; ++i) {
      Image* square = Runtime::Current().Instantiate(prefab, parent);
      _squarePointsList.emplace_back(square);
      if (i < current - prevsLevel) square->SetSprite(OpenedSprite);
      // The last pass decides the padding: up to 3 squares leave it at 0, while 5 squares end at
      // -80 * 2 = -160.
      layout.PaddingLeft = -80.0f * static_cast<float>(std::max(i - 2, 0));
    }
    if (_squarePointsList.size() == 2) layout.Spacing = -240;
  }
  SkinCardOff->Object()->SetActive(ahead != 0);
  _unlockPhrase->SetActive(ahead == 0);
  _soonPhrase->SetActive(ahead > 0);
  if (ahead != 0) return;

  SceneObject& glow = *Glow->Object();
  glow.SetActive(true);
  ResultTweens::ScaleIn(glow, 1.0f);
  ResultTweens::TurnForever(glow);
  SceneObject* phrase = &*_unlockPhrase;
  // The endless pulse starts only once the scale-in is done, because both tweens drive the
  // phrase's scale.
  ResultTweens::ScaleIn(*phrase, 1.0f).OnComplete([phrase] {
    Tweens::Scale(phrase, {1.2f, 1.2f, 0}, 0.6f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetLink(phrase);
  });
}

CAROM_DECLARE(WinPanel, d) {
  d.Base<ResultScreen>()
      .Required("Panel", &WinPanel::Panel)
      .Required("SkinCard", &WinPanel::SkinCard)
      .Required("SkinCardOff", &WinPanel::SkinCardOff)
      .Required("WinImage", &WinPanel::WinImage)
      .Required("WinText", &WinPanel::WinText)
      .Required("EnemyText", &WinPanel::EnemyText)
      .Required("_moneyText", &WinPanel::_moneyText)
      .Required("ClaimButton", &WinPanel::ClaimButton)
      .Required("EnemyPanel", &WinPanel::EnemyPanel)
      .Required("MoneyPanel", &WinPanel::MoneyPanel)
      .Required("_unlockPhrase", &WinPanel::_unlockPhrase)
      .Required("_soonPhrase", &WinPanel::_soonPhrase)
      .Field("OpenedSprite", &WinPanel::OpenedSprite)
      .Required("Glow", &WinPanel::Glow)
      .Required("_glowMoney", &WinPanel::_glowMoney)
      .Required("_squarePointPrefab", &WinPanel::_squarePointPrefab)
      .Required("_squarePointsParent", &WinPanel::_squarePointsParent)
      .Required("_horizontalLayoutGroup", &WinPanel::_horizontalLayoutGroup)
      .Field("_skinSO", &WinPanel::_skinSO)
      .Operation("ActivateWinPanel", &WinPanel::ActivateWinPanel)
      .Operation("LevelComplete", &WinPanel::LevelComplete);
}
