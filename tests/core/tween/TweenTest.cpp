/*
 * Drives tweens frame by frame through a Runtime and checks the values they write, when they
 * complete and what ends them. A test makes a tween, keeps its handle if it needs one, then
 * advances time with Run or Frame. A new tween does nothing until a later frame updates it, so the
 * order of creating, changing the value and running is part of what is tested. The later tests
 * cover early ends: kills, destroyed objects, failing callbacks and scene loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "core/tween/Tweens.h"

namespace {
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsole(false); }
  void TearDown() override { Log::SetConsole(true); }
  // Steps of a quarter second keep the sums exact.
  void Run(float seconds) { runtime.RunSeconds(seconds, 0.25f); }

  // The test framework builds a new fixture for each test, so runtime is fresh and value starts at
  // 0 every time.
  Runtime runtime;
  float value = 0;
  // The getter and setter capture this, so the tween reads and writes the fixture's own value.
  // Linear ease keeps expectations proportional to time: half of a run from 0 to 1 gives 0.5,
  // where the default ease would give 0.75.
  Tween Linear(float target, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, target, duration).SetEase(Ease::Linear);
  }
};

TEST_F(TweenTest, StartValueIsReadAtTheFirstUpdateNotAtCreation) {
  SceneObject* o = runtime.CreateObject("o");
  Tweens::Move(o, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
  o->SetPosition({6, 0, 0});  // placed after creation, as a gun places its shell
  // Halfway from 6 to 10 is 8. A start of 0 taken at creation would give 5 here.
  Run(0.5f);
  EXPECT_EQ(o->Position(), Vec3(8, 0, 0));
  Run(0.5f);
  EXPECT_EQ(o->Position(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCompletionRunsOnceAtTheTarget) {
  int completions = 0;
  Tween t = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 4.0f, 1.0f).OnComplete([&] {
    ++completions;
  });
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 3.0f);  // out-quad at one half is 0.75
  EXPECT_TRUE(t.IsActive());
  // This runs to 1.5 s, past the 1 s duration, so a completion repeated in later frames would
  // raise the count above 1.
  Run(1.0f);
  EXPECT_FLOAT_EQ(value, 4.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TimeScaleZeroHoldsTweensAndTheirDelays) {
  Linear(1.0f, 1.0f).SetDelay(0.25f);
  runtime.SetTimeScale(0);
  // Two seconds is longer than the delay and the run together, so a tween that ignored the time
  // scale would already stand at 1.
  Run(2.0f);
  EXPECT_FLOAT_EQ(value, 0.0f);
  runtime.SetTimeScale(1);
  Run(0.25f);  // the delay
  EXPECT_FLOAT_EQ(value, 0.0f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
  Linear(10.0f, 1.0f).SetDelay(0.5f);
  Run(0.25f);
  value = 6.0f;  // changed while the tween waits
  Run(0.75f);    // the rest of the delay, then half of the run
  // Half of the way from 6 to 10. A start of 0 read before the wait would give 5.
  EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweenTest, GivenStartValueWinsOverTheCurrentValue) {
  // No write of this tween can produce -1, so it marks that the setter has not run yet.
  int shown = -1;
  int current = 50;
  Tween t = Tweens::ToInt([&] { return current; }, [&](int v) { shown = v; }, 12, 1.0f)
                .From(0)
                .SetEase(Ease::Linear)
                .SetDelay(0.5f);
  Run(0.25f);
  EXPECT_EQ(shown, -1) << "nothing is written during the delay";
  // The delay ends exactly at this step, and the same frame already writes the given start, 0 and
  // not 50. A quarter second later a quarter of 12 gives 3.
  Run(0.25f);
  EXPECT_EQ(shown, 0);
  Run(0.25f);
  EXPECT_EQ(shown, 3);
  Run(1.0f);
  EXPECT_EQ(shown, 12);
  // On a live integer tween a Vec3 start throws; this one has finished, so the call has no effect.
  EXPECT_NO_THROW(t.From(Vec3{})) << "a stale handle ignores every call";
}

// Integers run through floats on the way: the ends of the int range round past it there, and every
// value written must still be an int between the tween's ends.
TEST_F(TweenTest, IntegerTweensToTheEndsOfTheIntRangeStayBetweenTheirEnds) {
  struct Case {
    int from, to;
  };
  for (const Case c : {Case{0, INT_MAX}, Case{INT_MAX, 0}, Case{0, INT_MIN}, Case{INT_MIN, INT_MAX}}) {
    std::vector<int> shown;
    // The getter may be null here because From supplies the start value.
    Tweens::ToInt(nullptr, [&](int v) { shown.push_back(v); }, c.to, 1.0f).From(c.from).SetEase(Ease::Linear);
    Run(1.25f);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), c.to) << c.from << " -> " << c.to;
    // As a float INT_MAX becomes 2147483648, one more than an int holds. In the case from 0 to
    // INT_MAX the lower end is 0, so a write that overflowed to a negative number fails here.
    for (int v : shown) EXPECT_GE(v, std::min(c.from, c.to)) << c.from << " -> " << c.to;
  }
}

TEST_F(TweenTest, MismatchedFromValueIsRejected) {
  Tween t = Linear(1.0f, 1.0f);
  EXPECT_THROW(t.From(Colour::White()), std::logic_error);
  // The second throw also shows that the first refusal left the tween alive, since a stale handle
  // would ignore the call.
  EXPECT_THROW(t.From(Vec3{1, 2, 3}), std::logic_error);
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForthWithoutEnd) {
  int completions = 0;
  Linear(1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
  // One value per quarter second: up to 1 at 1 s, back to 0 at 2 s, then up again at 2.25 s.
  const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f};
  for (float e : expected) {
    Run(0.25f);
    EXPECT_FLOAT_EQ(value, e) << "at " << runtime.TimeSinceStart();
  }
  Run(100.0f);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, IncrementalLoopsAddTheChangeAgainAndFiniteLoopsComplete) {
  int completions = 0;
  value = 1.0f;
  // The change is target minus start, 3 - 1 = 2, and each loop adds it to where the last one
  // ended. Three loops end at 1 + 3 * 2 = 7, not at the target 3.
  Linear(3.0f, 1.0f).SetLoops(3, LoopType::Incremental).OnComplete([&] { ++completions; });
  Run(2.5f);
  EXPECT_FLOAT_EQ(value, 6.0f);  // 1 + 2 + 2 + half of 2
  Run(1.0f);
  EXPECT_FLOAT_EQ(value, 7.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RestartLoopsBeginAgainFromTheStart) {
  Linear(1.0f, 1.0f).SetLoops(2, LoopType::Restart);
  // A quarter of the second loop has passed, so the value is back at 0.25. After the last loop it
  // stays at the target and does not jump back to the start.
  Run(1.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  Run(5.0f);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, PunchScaleShakesAndReturnsToItsStart) {
  SceneObject* o = runtime.CreateObject("o");
  o->SetLocalScale({2, 2, 2});
  bool done = false;
  Tweens::PunchScale(o, {0.6f, 0.6f, 0.6f}, 1.0f, 10, 1.0f).OnComplete([&] { done = true; });
  float lowest = 2, highest = 2;
  // Steps of a millisecond catch the peaks of the swings. The limit of 1100 frames is 1.1 s, so a
  // punch that never completes fails the check below and does not hang the test.
  for (int i = 0; i < 1100 && !done; ++i) {
    runtime.Frame(0.001f);
    lowest = std::min(lowest, o->LocalScale().x);
    highest = std::max(highest, o->LocalScale().x);
  }
  EXPECT_TRUE(done);
  EXPECT_EQ(o->LocalScale(), Vec3(2, 2, 2));
  EXPECT_NEAR(highest, 2.6f, 0.02f);
  EXPECT_LT(lowest, 1.6f) << "the second swing goes the other way";
  // A full swing down would reach 2 - 0.6 = 1.4; the bound leaves a little room for rounding.
  EXPECT_GT(lowest, 1.39f);
}

TEST_F(TweenTest, ShortPunchStillSwingsOutAndBack) {
  SceneObject* o = runtime.CreateObject("o");
  Tweens::PunchScale(o, {0.3f, 0.3f, 0.3f}, 0.1f);
  runtime.Frame(0.02f);
  EXPECT_GT(o->LocalScale().x, 1.1f);
  // Five more frames bring the time to 0.12 s, past the 0.1 s duration, so the scale must be
  // exactly back at its start.
  runtime.RunFrames(5, 0.02f);
  EXPECT_EQ(o->LocalScale(), Vec3::One());
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObjectAndNeverCompletes) {
  SceneObject* panel = runtime.CreateObject("panel");
  SceneObject* mover = runtime.CreateObject("mover");
  bool completed = false;
  Tween linked = Linear(1.0f, 1.0f).SetLink(panel).OnComplete([&] { completed = true; });
  // This tween has no SetLink, yet it must end with the object it moves.
  Tween moving = Tweens::Move(mover, {5, 0, 0}, 1.0f);
  Run(0.25f);
  runtime.Destroy(panel);
  runtime.Destroy(mover);
  runtime.Frame(0.25f);  // the objects go at the end of this frame
  EXPECT_FALSE(linked.IsActive());
  EXPECT_FALSE(moving.IsActive());
  // Taken after the destroying frame, because the tween may still have written during it.
  const float stopped = value;
  Run(2.0f);
  EXPECT_FLOAT_EQ(value, stopped);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompletion) {
  bool completed = false;
  Tween t = Linear(1.0f, 1.0f).OnComplete([&] { completed = true; });
  Run(0.5f);
  t.Kill();
  Run(1.0f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);  // stale: nothing happens
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEnd) {
  int completions = 0;
  Tween t = Linear(2.0f, 1.0f).SetLoops(3, LoopType::Incremental).OnComplete([&] { ++completions; });
  Run(0.25f);
  // The end is that of all three loops, 2 + 2 + 2 = 6, not the 2 at which the current loop would
  // stop. No frame follows, so the write and the completion happen inside Kill.
  t.Kill(true);
  EXPECT_FLOAT_EQ(value, 6.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusesItsSlot) {
  Tween old = Linear(1.0f, 0.25f);
  Run(0.5f);  // completed and its slot freed
  float other = 0;
  Tween fresh = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
  // The rest of the test depends on this: only when both handles name the same slot can the old
  // one be mistaken for the new.
  EXPECT_EQ(fresh.Index(), old.Index());
  old.Kill();
  // If these calls reached the new tween, the delay of 5 s would hold other at 0 through the run
  // below.
  old.SetLoops(-1).SetDelay(5.0f);
  EXPECT_TRUE(fresh.IsActive());
  Run(1.0f);
  EXPECT_FLOAT_EQ(other, 1.0f);
  EXPECT_FALSE(Tween{}.IsActive());
}

TEST_F(TweenTest, CompletionStartsTheNextLegInTheNextFrame) {
  SceneObject* shell = runtime.CreateObject("shell");
  std::vector<Vec3> arrivals;
  Tweens::Move(shell, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    arrivals.push_back(shell->Position());
    Tweens::Move(shell, {1, 0, 0}, 0.0f).OnComplete([&] { arrivals.push_back(shell->Position()); });
  });
  // The second frame completes the first leg. The leg its callback starts must wait for the next
  // frame, so only one arrival is recorded so far.
  Run(0.5f);
  ASSERT_EQ(arrivals.size(), 1u);
  runtime.Frame(0.25f);
  EXPECT_EQ(arrivals.size(), 2u) << "a leg of no length completes at its first update";
}

TEST_F(TweenTest, FailingCallbacksAreReportedAndTheLoopCarriesOn) {
  std::vector<std::string> lines;
  int sink = Log::AddSink([&](std::string_view l) { lines.emplace_back(l); });
  float other = 0;
  Linear(1.0f, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
  // Its first update comes in the same frame as the completion above. Ending the tween there keeps
  // the failure count at 2, as the second frame would otherwise fail again.
  Tween failingWrite = Tweens::To(nullptr, [](float) { throw std::runtime_error("bad write"); }, 1.0f, 1.0f);
  Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
  Run(0.5f);
  // The sink writes to the local lines, so it is removed before any ASSERT can leave the test
  // early.
  Log::RemoveSink(sink);
  EXPECT_FLOAT_EQ(other, 1.0f);
  EXPECT_EQ(runtime.FailureCount(), 2u);
  EXPECT_FALSE(failingWrite.IsActive()) << "a failing write ends its tween";
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("boom"), std::string::npos);
  EXPECT_NE(lines[0].find("tween"), std::string::npos);
}

TEST_F(TweenTest, RotateTakesTheShortestWayAndIncrementalLoopsKeepTurning) {
  SceneObject* o = runtime.CreateObject("o");
  o->SetEulerAngles({0, 350, 0});
  Tweens::Rotate(o, {0, 10, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  // From 350 to 10 the short way is 20 degrees through 0, so half of it ends at 0; the long way
  // would pass 180. After 1.5 loops the angle is 350 + 30, which is 20.
  Run(0.5f);
  EXPECT_EQ(o->Rotation(), Quat::Euler(0, 0, 0));
  Run(1.0f);
  EXPECT_EQ(o->Rotation(), Quat::Euler(0, 20, 0));
}

TEST_F(TweenTest, LocalRotateByTurnsAboutTheObjectsOwnAxes) {
  SceneObject* parent = runtime.CreateObject("parent");
  parent->SetEulerAngles({0, 90, 0});
  SceneObject* mesh = runtime.CreateObject("mesh", parent);
  mesh->SetLocalEulerAngles({90, 0, 0});
  Tweens::LocalRotateBy(mesh, {0, 0, 90}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  Run(2.5f);
  // Two and a half turns of 90 make 225 degrees. The turn is multiplied on the right of the
  // starting rotation, which makes it a turn about the mesh's own tilted axis; the parent's
  // rotation plays no part.
  EXPECT_EQ(mesh->LocalRotation(), Quat::Euler(90, 0, 0) * Quat::Euler(0, 0, 225));
}

TEST_F(TweenTest, ColourAndVectorTweensMoveEveryComponent) {
  Colour c = Colour::Clear();
  Vec3 v{};
  Tweens::ToColour([&] { return c; }, [&](Colour x) { c = x; }, Colour(1, 0.5f, 0, 1), 1.0f).SetEase(Ease::Linear);
  Tweens::ToVec3([&] { return v; }, [&](Vec3 x) { v = x; }, {2, 4, 6}, 1.0f).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_EQ(c, Colour(0.5f, 0.25f, 0, 0.5f));
  EXPECT_EQ(v, Vec3(1, 2, 3));
}

TEST_F(TweenTest, SceneLoadKillsUnlinkedTweensOfTheOldScene) {
  float fresh = 0;
  runtime.SetScenes(2, [&](int index) {
    // This tween is made while the new scene is being built, so the load must end the old scene's
    // tweens without touching it.
    if (index == 1) Tweens::To([&] { return fresh; }, [&](float v) { fresh = v; }, 1.0f, 1.0f);
  });
  runtime.LoadSceneNow(0);
  Tween stale = Linear(1.0f, 10.0f);
  SceneObject* survivor = runtime.CreateObject("survivor");
  survivor->MarkSurviveLoads();
  Tween kept = Linear(1.0f, 10.0f).SetLink(survivor);
  // This only requests the load, which happens within the next frame. The kept tween lives on
  // because its linked object survives loads.
  runtime.LoadScene(1);
  runtime.Frame(0.25f);
  EXPECT_FALSE(stale.IsActive());
  EXPECT_TRUE(kept.IsActive());
  Run(1.0f);
  EXPECT_FLOAT_EQ(fresh, 1.0f) << "tweens of the new scene's creation step run";
}

// A unit's flash: its first tween's completion starts the second, inside the tween phase of the
// frame whose end loads the next scene. The second tween belongs to the old scene and must die
// with it (it called into the freed unit before).
TEST_F(TweenTest, SceneLoadKillsATweenStartedInItsFramesTweenPhase) {
  runtime.SetScenes(2, [](int) {});
  runtime.LoadSceneNow(0);
  Tween second;
  Linear(1.0f, 0.25f).OnComplete([&] { second = Linear(0.0f, 10.0f); });
  runtime.LoadScene(1);
  runtime.Frame(0.25f);
  // An empty handle is inactive too, so without this check the next one could pass with no second
  // tween ever started.
  ASSERT_FALSE(second.IsNone()) << "the first tween completed in the load frame";
  EXPECT_FALSE(second.IsActive());
  const float left = value;
  Run(1.0f);
  // A surviving second tween would have moved the value from 1 to 0.9 by now.
  EXPECT_EQ(value, left) << "nothing of the old scene moves after the load";
}
}  // namespace
