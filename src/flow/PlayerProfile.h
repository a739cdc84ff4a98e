#pragma once
#include <cstdint>

#include "flow/UpgradePolicy.h"

// How one autoplayer plays: the traits that make players differ at this game. The three skills
// are fixed profiles; the balance lab draws a profile per simulated player.
struct PlayerProfile {
  float aimErrorDegrees = 0;  // each shot lands off the wanted direction by up to this much
  float shotPause = 0;        // seconds from the shell's return to the next press
  float lead = 0;             // 0..1: how much of a moving unit's way during the flight the aim leads
  float bankShotShare = 0;    // 0..1: the share of shots planned by the bounce search
  Spending spending = Spending::Cheapest;
  Upgrade savingFor = Upgrade::Bounce;  // the one line a saver buys, until it is maxed
  // Draws of the per-shot spread and of the bank-shot choice; 0 for the fixed skills.
  uint32_t seed = 0;
};
