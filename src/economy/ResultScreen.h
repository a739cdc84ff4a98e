#pragma once
#include "core/Signal.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class EnemyManager;
class RectTransform;
class Text;
template <class T>
struct Declarer;

// What the win and lose screens share: the kills counted from the spawner's points signal until
// the screen stops counting, and the slide-ins and count-ups timed by the scene's _duration (the
// count-ups start after 0.8 of it) and _rateSpeed (each count-up). The button is a ResultButton.
class ResultScreen : public Component {
 public:
  int KillSumm() const { return _killSumm; }

 protected:
  explicit ResultScreen(float duration) : _duration(duration) {}
  ResultScreen(const ResultScreen& other) = default;

  void HandleCreate() override;

  // Each kill the spawner reports, with its points.
  virtual void EncreaseKilling(int points);
  void StopCounting();

  // Slides one anchored coordinate in from `from` to where the scene placed it, over _duration.
  void SlideXIn(RectTransform& rect, float from) const;
  void SlideYIn(RectTransform& rect, float from) const;
  // Counts prefix + 0 .. end into the text once the slide-ins are mostly in.
  void CountUp(Text& text, const char* prefix, int end) const;

  // Scene fields.
  float _duration;
  float _rateSpeed = 1.0f;
  Ref<EnemyManager> _enemyManager;

  friend struct ::Declarer<ResultScreen>;

 private:
  int _killSumm = 0;
  ScopedConnection _onKill;
};
