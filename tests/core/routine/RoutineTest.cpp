/*
 * Checks when the steps of a coroutine run against frames, physics steps and scaled time, and what
 * ends it early. The routines add a word to a shared list around their waits, so the list shows
 * how far each one got. Tests start a routine, move the runtime on and compare the list; the part
 * before the first wait has already run when StartRoutine returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RuntimeFixture.h"

namespace {
class Runner : public Component {
  CAROM_COMPONENT(Runner)
 public:
  std::vector<std::string> steps;
  RoutineHandle handle;

  Routine Waits(float seconds) {
    steps.push_back("first");
    co_await WaitSeconds{seconds};
    steps.push_back("after-wait");
  }
  Routine Frames() {
    for (int i = 0; i < 3; ++i) {
      steps.push_back("frame" + std::to_string(i));
      co_await NextFrame{};
    }
  }
  Routine Physics() {
    steps.push_back("before");
    co_await NextPhysicsStep{};
    steps.push_back("stepped");
  }
  // The handle must be stored from StartRoutine's result before the next frame. During the first
  // step it is not set yet, because that step runs inside StartRoutine; hence the wait before
  // StopRoutine.
  Routine StopsItself() {
    steps.push_back("a");
    co_await NextFrame{};
    StopRoutine(handle);
    steps.push_back("b");  // the step finishes; nothing after the next wait runs
    co_await NextFrame{};
    steps.push_back("never");
  }
  Routine Fails() {
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
  }
};

class RoutineTest : public RuntimeFixture {
 protected:
  Runner* runner = runtime.CreateObject("runner")->AddComponent<Runner>();
};
}  // namespace

TEST_F(RoutineTest, TheFirstStepRunsInsideTheStartingCall) {
  runner->StartRoutine(runner->Waits(0.5f));
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"first"}));
  // Leaves 0.05 s of the wait; the next 0.1 s brings the total to 0.55 s, past the 0.5 s asked
  // for.
  Simulate(0.45f);
  EXPECT_EQ(runner->steps.size(), 1u);
  Simulate(0.1f);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"first", "after-wait"}));
}

TEST_F(RoutineTest, AWaitResumesInTheFrameThatReachesItsTimeNotTheOneAfter) {
  runner->StartRoutine(runner->Waits(0.5f));
  // 0.25 and 0.5 are exact in binary, so rounding cannot push the wait into a third frame.
  runtime.Frame(0.25f);
  EXPECT_EQ(runner->steps.size(), 1u);
  runtime.Frame(0.25f);  // 0.5 s have passed: due now
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"first", "after-wait"}));
}

TEST_F(RoutineTest, ScaledWaitsHoldAtTimeScaleZero) {
  runner->StartRoutine(runner->Waits(0.1f));
  runtime.SetTimeScale(0);
  Simulate(5.0f);
  EXPECT_EQ(runner->steps.size(), 1u);
  runtime.SetTimeScale(1);
  Simulate(0.2f);
  EXPECT_EQ(runner->steps.size(), 2u);
}

TEST_F(RoutineTest, FrameWaitsResumeOncePerFrame) {
  runner->StartRoutine(runner->Frames());
  Step();
  // "frame0" came from the starting call, so one frame adds only "frame1".
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"frame0", "frame1"}));
  Step(5);
  EXPECT_EQ(runner->steps.size(), 3u);
}

TEST_F(RoutineTest, PhysicsWaitsResumeInTheNextPhysicsStep) {
  runner->StartRoutine(runner->Physics());
  // Two frames of 0.01 s together make up one physics step.
  runtime.Frame(0.01f);  // not enough time for a step
  EXPECT_EQ(runner->steps.size(), 1u);
  runtime.Frame(0.01f);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"before", "stepped"}));
}

TEST_F(RoutineTest, AStoppedRoutineNeverResumes) {
  runner->handle = runner->StartRoutine(runner->Waits(0.1f));
  runner->StopRoutine(runner->handle);
  Simulate(1.0f);
  EXPECT_EQ(runner->steps.size(), 1u);

  runner->steps.clear();
  runner->handle = runner->StartRoutine(runner->StopsItself());
  Step(4);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"a", "b"}));
}

TEST_F(RoutineTest, ARoutineDiesWithItsOwnerAndWhenItsObjectIsSwitchedOff) {
  runner->StartRoutine(runner->Waits(0.1f));
  // The object goes at the end of a frame, so the routine count is read only after a step.
  runtime.Destroy(runner->Object());
  Step();
  EXPECT_EQ(runtime.RoutineCount(), 0u);

  auto* other = runtime.CreateObject("other")->AddComponent<Runner>();
  other->StartRoutine(other->Waits(0.1f));
  // Switching off ends the routine for good; switching on again does not pick it up where it
  // waited.
  other->Object()->SetActive(false);
  other->Object()->SetActive(true);
  Simulate(0.5f);
  EXPECT_EQ(other->steps.size(), 1u);
}

TEST_F(RoutineTest, AFailingStepIsLoggedAndEndsOnlyThatRoutine) {
  runner->StartRoutine(runner->Fails());
  runner->StartRoutine(runner->Frames());
  // The frames add "frame1", then "frame2", and the third lets the loop run out, so no routine is
  // left.
  Step(3);
  EXPECT_TRUE(LogHas("routine broke"));
  EXPECT_EQ(runner->steps.size(), 3u);
  EXPECT_EQ(runtime.RoutineCount(), 0u);
}
