#include "tools/Confetti.h"

#include <stdexcept>
#include <string>

#include "core/render/ParticleEffect.h"
#include "core/registry/Declare.h"

void Confetti::Pair::Launch() {
  // Checked before playing, so a short pair throws without firing half of itself.
  if (_ps1.size() < 2)
    throw std::invalid_argument("Confetti: a pair holds " + std::to_string(_ps1.size()) +
                                " particle effects in _ps1, it needs two");
  _ps1[0]->Play();
  _ps1[1]->Play();
}

void Confetti::Launch() {
  if (_pairs.empty()) throw std::invalid_argument("Confetti '" + Object()->Path() + "': _pairs is empty");
  _pairCurrent += 1;
  // A second launch in the same scene goes on past the end; it cycles like the chain does.
  if (_pairCurrent >= static_cast<int>(_pairs.size())) _pairCurrent = 0;
  LaunchCurrent();
  StartRoutine(QueueAwait());
}

// The routine starts a fresh copy of itself and ends; clang 14 takes that for endless recursion.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
Routine Confetti::QueueAwait() {
  co_await WaitSeconds{_interval};
  _pairCurrent += 1;
  if (_pairCurrent == static_cast<int>(_pairs.size())) _pairCurrent = 0;
  LaunchCurrent();
  StartRoutine(QueueAwait());
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

void Confetti::LaunchCurrent() { _pairs[static_cast<size_t>(_pairCurrent)].Launch(); }

CAROM_DECLARE(Confetti, d) {
  d.Record<Confetti::Pair>("Pair", [](TypeBuilder<Confetti::Pair>& p) { p.Field("_ps1", &Confetti::Pair::_ps1); })
      .Field("_pairs", &Confetti::_pairs)
      .Field("_interval", &Confetti::_interval)
      .Operation("Launch", &Confetti::Launch);
}
