#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "core/scene/ObjectId.h"
#include "lab/AttemptRecord.h"

class Runtime;

// Watches a game that plays itself and turns each level attempt into an AttemptRecord: a new
// level scene opens an attempt, the first tap starts its wave, the win or the loss ends it, and
// the next scene's start (which pays the reward into the wallet) completes it. Each attempt
// reseeds the shared generator from the run's seed, the level and the attempt number, so runs
// with different seeds, and the retries of one run, meet different waves even on levels whose
// scene choice seeds the generator by level number.
class AttemptRecorder {
 public:
  using Sink = std::function<void(const AttemptRecord&)>;
  // Stops once level `lastLevel` has been won, or when a level has had `maxAttempts` attempts.
  AttemptRecorder(int seed, int lastLevel, int maxAttempts, Sink sink);
  // When the player stops of their own accord: a loss at the attempt `persistence` of a level
  // ends the run ("gave up"); after a win, the chance of quitting ("bored") is `boredom` times
  // the easy wins in a row, easy being a first try that left at least `easyKeepShare` of the
  // keep. The traits go into every record.
  struct Player {
    PlayerTraits traits;
    int persistence = 0;  // 0: only maxAttempts
    double boredom = 0;
    double easyKeepShare = 1;
  };
  void SetPlayer(const Player& player) { _player = player; }
  ~AttemptRecorder() = default;
  AttemptRecorder(const AttemptRecorder&) = delete;
  AttemptRecorder& operator=(const AttemptRecorder&) = delete;

  // After every frame.
  void Poll(Runtime& runtime);
  bool Done() const { return !_stop.empty(); }
  // Why the run stopped: "done", or what went wrong.
  const std::string& StopReason() const { return _stop; }

 private:
  void OpenAttempt(Runtime& runtime);
  void WaveStarted(Runtime& runtime);
  void WaveEnded(const char* result);
  // Whether the player stops after the attempt just ended; sets its quit and the stop reason.
  void DecideQuit();

  int _seed, _lastLevel, _maxAttempts;
  Player _player;
  int _easyInARow = 0;
  Sink _sink;
  std::map<int, int> _attempts;  // per level
  ObjectId _scene;
  AttemptRecord _record;
  bool _open = false;       // an attempt whose wave has not ended
  bool _ended = false;      // its wave has ended; the record waits for the next scene
  bool _started = false;    // the first tap came (raised during the frame)
  bool _waveRunning = false;
  bool _wasFlying = false;
  float _sceneTime = 0, _waveTime = 0;
  int _waveMoney = 0;
  std::string _stop;
  std::vector<ScopedConnection> _subscriptions;  // last, so they end first
};
