/*
 * Works out when each frame should start and keeps figures on the intervals between frames. The
 * constructor fixes the target interval and whether the loop has to wait; after Restart, FrameEnd
 * turns the time of each swap into the next start time. While the swap does the waiting, FrameEnd
 * also feeds Probe, which can switch the pacer over to waiting. FrameIntervals works separately,
 * on the times passed to Add.
 */
#include "engine/window/FramePacer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

FramePacer::FramePacer(const Def& def)
    : _displayHz(def.displayHz > 0 ? def.displayHz : kUnknownDisplayHz), _vsync(def.vsync) {
  // Leaves the interval at 0, which FrameEnd and Describe take as no pacing.
  if (def.fpsCap == 0) return;
  const double target = def.fpsCap > 0 ? def.fpsCap : _displayHz;
  _interval = 1.0 / target;
  // The swap waits for the display at its own rate: a lower cap needs waiting all the same.
  _waits = !_vsync || target < _displayHz;
}

// Drops a half-counted block, so a pause cannot distort the measured rate. _waits is kept.
void FramePacer::Restart(double now) {
  _frameStart = now;
  _probeStart = now;
  _probeFrames = 0;
  _fastBlocks = 0;
}

double FramePacer::FrameEnd(double now) {
  if (_interval <= 0) return now;
  if (!_waits) {
    Probe(now);
    _frameStart = now;
    // Tested again because Probe may just have set it; this frame is then already waited out in
    // full.
    if (!_waits) return now;
  }
  double due = _frameStart + _interval;
  // With interval 0.02 and start 1.00, a swap at 1.015 is due at 1.02, while one at 1.05 goes on
  // at 1.05. The due time is stored rather than the wake-up time, so small waiting errors do not
  // add up.
  if (due < now) due = now;
  _frameStart = due;
  return due;
}

void FramePacer::Probe(double now) {
  if (++_probeFrames < kProbeFrames) return;
  const double elapsed = now - _probeStart;
  // A block that takes no measurable time counts as infinitely fast. At 60 Hz the limit is 75, so
  // 30 frames in 0.3 s, a rate of 100, make a fast block.
  _measuredHz = elapsed > 0 ? _probeFrames / elapsed : std::numeric_limits<double>::infinity();
  // One fast block can be a queue of buffers filling up; two in a row are a swap that does not wait.
  _fastBlocks = _measuredHz > _displayHz * kProbeTolerance ? _fastBlocks + 1 : 0;
  _probeStart = now;
  _probeFrames = 0;
  if (_fastBlocks >= 2) _waits = true;
}

std::string FramePacer::Describe() const {
  char buf[160];
  if (_interval <= 0) {
    std::snprintf(buf, sizeof buf, "Frame pacing: none (no cap)");
  } else if (!_waits) {
    std::snprintf(buf, sizeof buf, "Frame pacing: vertical sync at %.0f Hz", _displayHz);
  } else if (_vsync && _fastBlocks >= 2) {
    std::snprintf(buf, sizeof buf,
                  "Frame pacing: vertical sync does not hold the rate (%.0f frames a second on a %.0f Hz display); "
                  "waiting out each frame to %.0f a second",
                  _measuredHz, _displayHz, 1.0 / _interval);
  } else if (_vsync) {
    std::snprintf(buf, sizeof buf, "Frame pacing: waiting out each frame to %.0f a second (display %.0f Hz)",
                  1.0 / _interval, _displayHz);
  } else {
    std::snprintf(buf, sizeof buf, "Frame pacing: no vertical sync; waiting out each frame to %.0f a second",
                  1.0 / _interval);
  }
  return buf;
}

void FrameIntervals::Add(double now) {
  if (!_hasLast) {
    _hasLast = true;
    _last = now;
    return;
  }
  const double ms = (now - _last) * 1000.0;
  _last = now;
  // Welford's running mean and sum of squared deviations, steady over long runs.
  ++_count;
  const double delta = ms - _mean;
  _mean += delta / _count;
  // Uses the deviation before and after the mean moved. Intervals of 10 and 20 ms give mean 15 and
  // sum 50, hence a spread of 5.
  _squares += delta * (ms - _mean);
  // The first interval sets both extremes, as the initial 0 would otherwise remain the minimum.
  _minMs = _count == 1 ? ms : std::min(_minMs, ms);
  _maxMs = _count == 1 ? ms : std::max(_maxMs, ms);
}

double FrameIntervals::MeanMs() const { return _mean; }

double FrameIntervals::SpreadMs() const { return _count > 1 ? std::sqrt(_squares / _count) : 0.0; }

std::string FrameIntervals::Describe() const {
  char buf[160];
  std::snprintf(buf, sizeof buf, "Frame intervals over %d frames: mean %.2f ms, spread (sd) %.2f ms, %.2f to %.2f ms",
                _count, MeanMs(), SpreadMs(), _minMs, _maxMs);
  return buf;
}
