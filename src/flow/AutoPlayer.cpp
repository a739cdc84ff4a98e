#include "flow/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numbers>
#include <vector>

#include "core/navigation/NavMeshAgent.h"
#include "core/physics/SphereCollider.h"
#include "core/registry/Declare.h"
#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "core/ui/PointerInput.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "economy/ResultButton.h"
#include "economy/StatsSO.h"
#include "economy/UpgradeButton.h"
#include "economy/MoneyManager.h"
#include "economy/UpgradeManager.h"
#include "enemies/Enemy.h"
#include "flow/GameProcessManager.h"
#include "flow/UpgradePolicy.h"
#include "hud/ProgressBarManager.h"
#include "launcher/Canon.h"
#include "launcher/GunBase.h"
#include "shell/Shell.h"
#include "shell/TriggerEnemy.h"
#include "shop/ButtonShop.h"
#include "shop/CustomButton.h"
#include "shop/PageSwiper.h"
#include "shop/ShopManager.h"
#include "shop/SkinsSO.h"
#include "shell/TracePainter.h"
#include "tools/Barrel.h"
#include "tools/FrostTool.h"
#include "tools/Tools.h"

CAROM_DECLARE(AutoPlayer, d) {
  d.Field("MaxAimFrames", &AutoPlayer::MaxAimFrames)
      .Field("AimTolerance", &AutoPlayer::AimTolerance);
}

namespace {
constexpr int kPointer = 7;  // a finger of its own, apart from the mouse
// Each aim pulls 16 world units of drag vector, but at most 300 pixels on the screen.
constexpr float kPullUnits = 16.0f;
constexpr float kPullPixels = 300.0f;

// Heading on the ground in radians: 0 along +z, positive towards +x, height ignored. For x = 1, z
// = 1 it gives pi/4.
float Yaw(Vec3 v) { return std::atan2(v.x, v.z); }

float Wrap(float radians) {
  while (radians > std::numbers::pi_v<float>) radians -= 2 * std::numbers::pi_v<float>;
  while (radians < -std::numbers::pi_v<float>) radians += 2 * std::numbers::pi_v<float>;
  return radians;
}

// A spread in -1..1 that looks random and is the same for the same shot number and player seed,
// drawn apart from the shared generator so that the waves stay as the seed makes them.
float ShotSpread(int shot, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(shot) * 2654435761u + 0x9e3779b9u + seed * 0x85ebca6bu;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h % 20001u) / 10000.0f - 1.0f;
}

// The next row's price of one upgrade table, or -1 when it has none left to buy.
int NextPrice(const std::vector<Stats>& rows, int level) {
  // Levels count rows from 0: with 5 rows, level 3 returns the price in row 4, and level 4 returns
  // -1 because there is no row 5. A negative price in the table also ends the buying.
  const size_t next = static_cast<size_t>(level) + 1;
  if (level < 0 || next >= rows.size() || rows[next].Price < 0) return -1;
  return rows[next].Price;
}
}  // namespace

// Matching is exact and case-sensitive; on an unknown name skill keeps the value the caller gave
// it.
bool AutoPlayer::SkillByName(const std::string& name, Skill& skill) {
  if (name == "simple") skill = Skill::Simple;
  else if (name == "casual") skill = Skill::Casual;
  else if (name == "strong") skill = Skill::Strong;
  else return false;
  return true;
}

PlayerProfile AutoPlayer::SkillProfile(Skill skill) {
  PlayerProfile p;
  if (skill == Skill::Casual) {
    p.aimErrorDegrees = 6.0f;
    p.shotPause = 0.8f;
  }
  if (skill == Skill::Strong) p.bankShotShare = 1.0f;
  return p;
}

void AutoPlayer::SetSkill(Skill skill) {
  _profile = SkillProfile(skill);
  if (skill == Skill::Strong) {
    MaxAimFrames = 40;
    AimTolerance = 0.4f;
  }
}

void AutoPlayer::HandleUpdate() {
  PointerInput* input = PointerInput::Current();
  Canon* canon = Runtime::Current().FindFirst<Canon>();
  if (!input || !canon || !canon->GunCurent()) return;
  if (canon->Object()->Id() != _level) {
    // A new level scene: start over with its first tap.
    _level = canon->Object()->Id();
    _phase = Phase::Idle;
    _tapped = false;
    _buttonSince = -1;
    _menu = Menu::Wait;
    _menuSince = Runtime::Current().TimeSinceStart();
  }
  if (_phase != Phase::Aiming && PressResultButton()) return;

  switch (_phase) {
    case Phase::Idle:
      if (!canon->IsReady()) return;
      if (_profile.shotPause > 0 && _tapped) {
        const float now = Runtime::Current().TimeSinceStart();
        if (_readySince < 0) _readySince = now;
        if (now - _readySince < _profile.shotPause) return;
      }
      if (!PickTarget(*canon)) {
        // Nothing to shoot yet: the first tap starts the wave.
        if (!_tapped) {
          if (PrepareWave()) return;
          Vec3 p{Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0};
          input->Down(kPointer, p);
          input->Up(kPointer, p);
          _tapped = true;
        }
        return;
      }
      _tapped = true;
      _press = {Screen::Width() * 0.5f, Screen::Height() * 0.55f, 0};
      {
        const Vec3 gun = canon->GunCurent()->Object()->Position();
        if (_profile.lead > 0) {
          // Where the unit will be when the shell gets there, as far as this player thinks ahead.
          const float flight = (_target - gun).Magnitude() / std::max(1.0f, canon->ShellSpeed()) + _lead;
          _target = _target + _targetVelocity * (flight * _profile.lead);
        }
        _wantedYaw = Yaw(_target - gun);
        // Half the spread's range, a second draw from the same shot: does this player plan it?
        const bool planned = _profile.bankShotShare >= 1.0f ||
                             0.5f * (ShotSpread(_shots, _profile.seed ^ 0x5bd1e995u) + 1.0f) < _profile.bankShotShare;
        if (planned) {
          const ShotChooser::Choice choice = PredictShot(*canon);
          if (choice.direction.SqrMagnitude() > 0.5f) {
            _wantedYaw = Yaw(choice.direction);
            _target = gun + choice.direction * 100.0f;
          }
        }
      }
      if (_profile.aimErrorDegrees > 0)
        _wantedYaw += ShotSpread(_shots, _profile.seed) * _profile.aimErrorDegrees * std::numbers::pi_v<float> / 180.0f;
      _dragYaw = _wantedYaw;
      _readySince = -1;
      _aimFrames = 0;
      _pressedAt = Runtime::Current().TimeSinceStart();
      input->Down(kPointer, _press);
      _phase = Phase::Aiming;
      return;
    case Phase::Aiming:
      Aim(*canon);
      return;
    case Phase::Flying:
      if (!canon->IsReady()) return;
      _phase = Phase::Idle;
      ReportTools();
      return;
  }
}

bool AutoPlayer::PressResultButton() {
  std::vector<ResultButton*> buttons = Runtime::Current().FindAll<ResultButton>();
  if (buttons.empty()) {
    _buttonSince = -1;
    _buttonPresses = 0;
    return false;
  }
  const float now = Runtime::Current().TimeSinceStart();
  if (_buttonSince < 0) _buttonSince = now;
  // Long enough for the screen to slide in and count its numbers up.
  if (now - _buttonSince < 3.0f) return true;
  // Both screens are up when the keep fell during the sweep after a win, one covering the other's
  // button: a press that led nowhere is followed by one on the next button.
  if (!Press(buttons[_buttonPresses % buttons.size()]->Object())) return true;
  ++_buttonPresses;
  Log::Write("Autoplay: pressed the result screen's button");
  _buttonSince = now + 7.0f;  // ten seconds on: a press that works has long reloaded the scene
  return true;
}

bool AutoPlayer::PickTarget(Canon& canon) {
  // The unit closest to the launcher is the one about to reach the keep. A straight shot glances
  // off an armoured unit, so those are aimed at only when nothing else is on the field.
  Vec3 origin = canon.GunCurent()->Object()->Position();
  float best = std::numeric_limits<float>::max();
  bool found = false, foundArmoured = false;
  for (Enemy* e : Runtime::Current().FindAll<Enemy>()) {
    Vec3 p = e->Object()->Position();
    float d = (p - origin).SqrMagnitude();
    const bool armoured = e->IsArmoured();
    if (p.z <= origin.z || (found && armoured && !foundArmoured)) continue;
    if (d >= best && !(foundArmoured && !armoured)) continue;
    best = d;
    _target = p;
    NavMeshAgent* agent = e->Agent();
    _targetVelocity = agent && !agent->IsStopped ? agent->Velocity() : Vec3::Zero();
    found = true;
    foundArmoured = armoured;
  }
  return found;
}

void AutoPlayer::Aim(Canon& canon) {
  PointerInput* input = PointerInput::Current();
  const float wanted = _wantedYaw;
  float error = 0;
  if (TracePainter* preview = Runtime::Current().FindFirst<TracePainter>()) {
    Vec3 shown = preview->Direction();
    if (shown.SqrMagnitude() > 1e-10f) {
      error = Wrap(wanted - Yaw(shown));
      // Correcting by 0.8 of the error damps the loop: 10 degrees off turns the drag by 8.
      // Repeated each frame, this closes in on the heading even when drag and preview differ by a
      // fixed angle.
      _dragYaw = Wrap(_dragYaw + error * 0.8f);
    }
  }
  // A pull pointing the way the drag vector should (x right, z up the field): a platform gun
  // reads only its direction; a slingshot is drawn back by it, up to its rope's length.
  const float pull = std::min(kPullPixels, canon.ControllSence() * kPullUnits);
  const float wobble = (_aimFrames % 2) ? 0.5f : -0.5f;  // every sample moves, so each is a drag
  // The finger goes opposite to the shot, as when drawing a sling: at yaw 0, x stays near the
  // press and y drops by the whole pull.
  Vec3 finger{_press.x - std::sin(_dragYaw) * pull + wobble, _press.y - std::cos(_dragYaw) * pull, 0};
  ++_aimFrames;
  // The earliest release is the fifth frame, after four moves, which gives the preview a few
  // frames to follow the drag. If no preview direction is shown, the error stays 0 and the shot
  // goes at the last drag angle.
  bool aimed = _aimFrames > 4 && std::fabs(error) * 180.0f / std::numbers::pi_v<float> < AimTolerance;
  if (_aimFrames < MaxAimFrames && !aimed) {
    input->Move(kPointer, finger);
    return;
  }
  input->Up(kPointer, finger);
  ++_shots;
  // The next choice looks this far ahead for where the units will be at its release.
  _lead = 0.5f * _lead + 0.5f * (Runtime::Current().TimeSinceStart() - _pressedAt);
  char line[200];
  const ProgressBarManager* bar = Runtime::Current().FindFirst<ProgressBarManager>();
  std::snprintf(line, sizeof line, "Autoplay: shot %d at (%.1f, %.1f), %zu enemies on the field, wave %.0f/%.0f", _shots,
                _target.x, _target.z, Runtime::Current().FindAll<Enemy>().size(), bar ? bar->Points() : 0.0f,
                bar ? bar->PointsToWin() : 0.0f);
  Log::Write(line);
  _barrels = Runtime::Current().FindAll<Barrel>().size();
  _frostBombs = Runtime::Current().FindAll<FrostTool>().size();
  _phase = Phase::Flying;
}

void AutoPlayer::ReportTools() {
  const size_t barrels = Runtime::Current().FindAll<Barrel>().size();
  const size_t bombs = Runtime::Current().FindAll<FrostTool>().size();
  // The counts are unsigned, so a plain difference would wrap if more had been added meanwhile. 3
  // at the release and 1 now gives 2; 3 and 4 gives 0.
  const size_t barrelsGone = _barrels > barrels ? _barrels - barrels : 0;
  const size_t bombsGone = _frostBombs > bombs ? _frostBombs - bombs : 0;
  if (barrelsGone == 0 && bombsGone == 0) return;
  char line[160];
  std::snprintf(line, sizeof line, "Autoplay: shot %d set off %zu barrel(s) and %zu frost bomb(s); %zu barrel(s), %zu frost bomb(s) left",
                _shots, barrelsGone, bombsGone, barrels, bombs);
  Log::Write(line);
}

ShotChooser::Choice AutoPlayer::PredictShot(Canon& canon) const {
  ShotChooser::Launcher launcher;
  GunBase* gun = canon.GunCurent();
  TracePainter* preview = gun ? gun->Painter() : nullptr;
  Shell* shell = gun ? gun->GunShell() : nullptr;
  if (!preview || !shell || !preview->ForwardPoint()) return {};
  launcher.from = preview->ForwardPoint()->Position();
  launcher.origin = shell->Origin();
  launcher.wallLayer = preview->WallLayer();
  launcher.bounceCount = canon.ShellBounce();
  launcher.speed = canon.ShellSpeed();
  launcher.lead = _lead;
  if (TriggerEnemy* trigger = shell->EnemyTrigger())
    if (SphereCollider* sphere = trigger->Object()->GetComponent<SphereCollider>()) launcher.reach = sphere->Radius();

  std::vector<ShotChooser::Unit> units;
  for (Enemy* e : Runtime::Current().FindAll<Enemy>()) {
    ShotChooser::Unit u;
    u.position = e->Object()->Position();
    u.hitPoints = std::max(1, e->HitPoints());
    u.armoured = e->IsArmoured();
    if (NavMeshAgent* agent = e->Agent()) {
      u.radius = agent->Radius;
      u.speed = agent->IsStopped ? 0.0f : agent->Velocity().Magnitude();
      u.path = agent->PathCorners();
      // Units with little way left to the keep weigh up to three times as much.
      const float left = agent->RemainingDistance();
      u.urgency = 1.0f + 2.0f * std::clamp(1.0f - left / 400.0f, 0.0f, 1.0f);
    }
    units.push_back(std::move(u));
  }
  std::vector<ShotChooser::Tool> tools;
  auto toolRadius = [](Tools* t) {
    SphereCollider* sphere = t->Object()->GetComponent<SphereCollider>();
    return sphere ? sphere->Radius() : 8.0f;
  };
  for (Barrel* b : Runtime::Current().FindAll<Barrel>()) {
    ShotChooser::Tool t;
    t.position = b->Object()->Position();
    t.radius = toolRadius(b);
    t.blastCentre = b->BlastCentre();
    t.blastRadius = b->BlastRadius();
    tools.push_back(t);
  }
  for (FrostTool* f : Runtime::Current().FindAll<FrostTool>()) {
    ShotChooser::Tool t;
    t.position = f->Object()->Position();
    t.radius = toolRadius(f);
    t.frost = true;
    tools.push_back(t);
  }
  return ShotChooser::Best(launcher, units, tools);
}

bool AutoPlayer::Press(SceneObject* button) {
  RectTransform* rect = button ? button->GetComponent<RectTransform>() : nullptr;
  if (!rect) return false;
  Vec3 corners[4];
  rect->ScreenCorners(corners);
  const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
  PointerInput::Current()->Down(kPointer, centre);
  PointerInput::Current()->Up(kPointer, centre);
  return true;
}

bool AutoPlayer::PrepareWave() {
  GameProcessManager* level = Runtime::Current().FindFirst<GameProcessManager>();
  // No shop and no upgrade cards on the first level.
  if (!level || level->IsStartGame() || level->CurrentLevel() < 2) return false;
  const float now = Runtime::Current().TimeSinceStart();
  auto next = [&](Menu step) {
    _menu = step;
    _menuSince = now;
  };
  // Long enough for a panel to slide in or out, or a page to glide.
  constexpr float kSettle = 1.0f;
  ShopManager* shop = level->Shop();
  switch (_menu) {
    case Menu::Wait:
      if (now - _menuSince >= kSettle) next(Menu::Upgrades);
      return true;
    case Menu::Upgrades: {
      if (now - _menuSince < 0.1f) return true;  // one press at a time, each seen through
      UpgradeManager* upgrades = level->Upgrades();
      MoneyManager* wallet = upgrades ? upgrades->Wallet() : nullptr;
      const StatsSO* table = upgrades ? upgrades->Tables() : nullptr;
      Upgrade buy = Upgrade::None;
      if (wallet && table) {
        UpgradePrices prices;
        prices.bounce = NextPrice(table->BounceCount, upgrades->BounceLevel());
        prices.speed = NextPrice(table->ShellSpeed, upgrades->SpeedLevel());
        prices.hitPoints = NextPrice(table->BaseHitPoints, upgrades->HealthLevel());
        buy = NextPurchase(wallet->Money(), prices, _profile.spending, _profile.savingFor);
      }
      UpgradeButton* card = nullptr;
      if (buy == Upgrade::Bounce) card = upgrades->Visual().Bounce.Get();
      if (buy == Upgrade::Speed) card = upgrades->Visual().Speed.Get();
      if (buy == Upgrade::HitPoints) card = upgrades->Visual().Health.Get();
      CustomButton* button = card ? card->Press() : nullptr;
      if (!button || !Press(button->Object())) {
        next(Menu::ShopOpening);
        return true;
      }
      Log::Write(std::string("Autoplay: bought ") +
                 (buy == Upgrade::Bounce ? "a bounce" : buy == Upgrade::Speed ? "shell speed" : "a keep hit point"));
      next(Menu::Upgrades);
      return true;
    }
    case Menu::ShopOpening: {
      SkinsSO* skins = shop ? shop->Skins() : nullptr;
      int newest = -1;
      if (skins)
        for (size_t i = 0; i < skins->Skins.size(); ++i)
          if (skins->Skins[i].RequariedLevel <= level->CurrentLevel()) newest = static_cast<int>(i);
      ButtonShop* opener = shop ? shop->Opener() : nullptr;
      CustomButton* button = opener ? opener->Press() : nullptr;
      if (!skins || newest <= skins->CurrentSkinNumber || !button || !Press(button->Object())) {
        next(Menu::Done);
        return false;
      }
      _swipes = 0;
      next(Menu::Swiping);
      return true;
    }
    case Menu::Swiping: {
      if (now - _menuSince < kSettle) return true;
      SkinsSO& skins = *shop->Skins();
      int newest = 0;
      for (size_t i = 0; i < skins.Skins.size(); ++i)
        if (skins.Skins[i].RequariedLevel <= level->CurrentLevel()) newest = static_cast<int>(i);
      PageSwiper* swiper = shop->Pages();
      if (skins.CurrentSkinNumber < newest && swiper && _swipes < static_cast<int>(skins.Skins.size())) {
        // A click in the right quarter of the pages turns one page on.
        RectTransform* rect = swiper->Object()->GetComponent<RectTransform>();
        Vec3 corners[4];
        if (rect) rect->ScreenCorners(corners);
        const float y = rect ? (corners[0].y + corners[2].y) * 0.5f : Screen::Height() * 0.5f;
        const Vec3 at{Screen::Width() * 0.9f, y, 0};
        PointerInput::Current()->Down(kPointer, at);
        PointerInput::Current()->Up(kPointer, at);
        ++_swipes;
        next(Menu::Swiping);
        return true;
      }
      if (skins.CurrentSkinNumber == newest) Log::Write("Autoplay: took skin " + std::to_string(newest));
      CustomButton* close = shop->Object()->GetComponentInChildren<CustomButton>();
      if (close) Press(close->Object());
      next(Menu::ShopClosing);
      return true;
    }
    case Menu::ShopClosing:
      if (now - _menuSince < kSettle) return true;
      next(Menu::Done);
      return false;
    case Menu::Done:
      return false;
  }
  return false;
}
