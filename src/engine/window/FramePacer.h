#pragma once
#include <string>

// Paces a window's frames to a target rate: the display's refresh rate (60 when unknown) or a cap
// of the player's choosing. Where vertical sync holds the rate, the swap does the waiting and the
// pacer adds none; where it does not (a software renderer, a virtual display), the pacer tells the
// loop to wait out the rest of each frame. Vertical sync is judged by the frames' actual rate: two
// blocks of 30 frames in a row more than a quarter above the refresh rate mean the swap does not
// wait, and from then on the pacer does.
//
// Times are seconds on any steady clock; the pacer reads no clock itself.
class FramePacer {
 public:
  struct Def {
    double displayHz = 0;  // the display's refresh rate; 0 or less: unknown
    int fpsCap = -1;       // frames a second at most; -1 the display's rate, 0 no cap
    bool vsync = false;    // the swap was asked to wait for the display and accepted
  };
  static constexpr double kUnknownDisplayHz = 60.0;
  // Frames per block of the vertical sync check, and the rate over the refresh rate that fails it.
  static constexpr int kProbeFrames = 30;
  static constexpr double kProbeTolerance = 1.25;

  explicit FramePacer(const Def& def);

  // Starts (or starts again after drawing stopped, e.g. while the window was hidden) at `now`:
  // the next frame is due one interval later, with no catching up on the time gone.
  void Restart(double now);
  // Called once per frame right after the swap, at `now`. Returns when the next frame should start:
  // `now` itself to go on at once, else a later time to wait for. A frame that ran late starts the
  // next at once and moves the pacing on from there, so late frames never cause a burst.
  double FrameEnd(double now);

  // The target frame interval in seconds; 0 without a cap.
  double Interval() const { return _interval; }
  // Whether the loop waits (vertical sync missing, failed, or slower than the cap).
  bool Waits() const { return _waits; }
  // One line for the log: how frames are paced now.
  std::string Describe() const;

 private:
  void Probe(double now);

  double _displayHz;
  double _interval = 0;
  bool _vsync;
  bool _waits = false;
  double _frameStart = 0;
  double _probeStart = 0;
  int _probeFrames = 0;
  int _fastBlocks = 0;
  double _measuredHz = 0;
};

// Running figures of the frame intervals of a window run, for the log at its end.
class FrameIntervals {
 public:
  // The time of each frame's end; the first call only marks the start.
  void Add(double now);
  // Forget the last mark (drawing stopped): the next Add starts afresh without an interval.
  void Break() { _hasLast = false; }
  int Count() const { return _count; }
  double MeanMs() const;
  double SpreadMs() const;  // the standard deviation
  double MinMs() const { return _minMs; }
  double MaxMs() const { return _maxMs; }
  std::string Describe() const;

 private:
  bool _hasLast = false;
  double _last = 0;
  int _count = 0;
  double _mean = 0, _squares = 0;
  double _minMs = 0, _maxMs = 0;
};
