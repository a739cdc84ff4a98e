/*
 * Counts one kill per points signal from the enemy manager, and runs the shared result tweens with
 * this screen's own timings.
 */
#include "economy/ResultScreen.h"

#include "core/registry/Declare.h"
#include "economy/ResultTweens.h"
#include "enemies/EnemyManager.h"

void ResultScreen::HandleCreate() {
  // Subscribing through the virtual method lets a derived screen's override receive the points.
  _onKill = _enemyManager->OnEncreasePoints.Subscribe(this, &ResultScreen::EncreaseKilling);
}

void ResultScreen::EncreaseKilling(int /*points*/) { ++_killSumm; }

// Freezes the kill count and whatever an override adds up from the same signal.
void ResultScreen::StopCounting() { _onKill.Disconnect(); }

void ResultScreen::SlideXIn(RectTransform& rect, float from) const { ResultTweens::SlideXFrom(rect, from, _duration); }

void ResultScreen::SlideYIn(RectTransform& rect, float from) const { ResultTweens::SlideYFrom(rect, from, _duration); }

void ResultScreen::CountUp(Text& text, const char* prefix, int end) const {
  ResultTweens::CountUp(text, prefix, end, _rateSpeed, _duration * 0.8f);
}

CAROM_DECLARE(ResultScreen, d) {
  d.Field("_duration", &ResultScreen::_duration)
      .Field("_rateSpeed", &ResultScreen::_rateSpeed)
      .Field("_enemyManager", &ResultScreen::_enemyManager);
}
