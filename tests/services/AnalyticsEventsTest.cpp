/*
 * Tests the path from the game's start, win, lose and restart signals to the lines of the local
 * analytics file, plus the app activation records of SocialInit. An EventSender hears the static
 * GameProcessManager signals and reports through the current SDKEventsRaiser, which writes the
 * events and measures level time. Signals, analytics, social state and clock source are shared by
 * the whole process, so the fixture resets the services and replaces the clock around each test.
 * Files go to a temporary data folder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/input/Application.h"
#include "core/services/Analytics.h"
#include "core/services/Clock.h"
#include "core/services/Social.h"
#include "flow/GameProcessManager.h"
#include "flow/LevelManager.h"
#include "services/EventSender.h"
#include "services/SDKEventsRaiser.h"
#include "services/SocialInit.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

namespace {
// The level reports as they reach the local analytics file, on a wall clock the test sets.
class AnalyticsEventsTest : public RuntimeFixture {
 protected:
  // The clock reads `now` through `this`, so a test moves time by changing that member and need
  // not wait.
  AnalyticsEventsTest() {
    Analytics::Reset();
    Social::Reset();
    Clock::SetSource([this] { return now; });
  }
  // The clock source captured `this`, so it has to be removed before the fixture goes; a later
  // clock read would otherwise use a dead object.
  ~AnalyticsEventsTest() override {
    Clock::SetSource({});
    Analytics::Reset();
    Social::Reset();
  }

  // The build scope closes on return, so callers get the raiser after its object has been built.
  SDKEventsRaiser* Raiser() {
    Runtime::BuildScope scope(runtime);
    return runtime.CreateObject("SDK")->AddComponent<SDKEventsRaiser>();
  }
  // A level scene's sender, created while a level progression holds `level` (0: none).
  EventSender* Sender(int level = 0) {
    Runtime::BuildScope scope(runtime);
    SceneObject* progression = nullptr;
    if (level > 0) {
      // The saved level is written before LevelManager is added, so the number is there for it to
      // load.
      dir.Write("LevelData.json", "{\"LevelNumber\":" + std::to_string(level) + "}");
      progression = runtime.CreateObject("Levels");
      progression->AddComponent<LevelManager>();
    }
    auto* sender = runtime.CreateObject("Events")->AddComponent<EventSender>();
    if (progression) runtime.Destroy(progression);  // only its level at creation counts
    return sender;
  }
  // The event lines of the analytics file, without their local time.
  std::vector<std::string> Events() const {
    // Keeps what stands before the "at" key and puts back the closing brace that the cut removed:
    // {"event":"e","params":{},"at":"..."} becomes {"event":"e","params":{}}. The results can then
    // be compared as exact strings.
    std::vector<std::string> events;
    std::istringstream in(dir.Read("analytics.jsonl"));
    for (std::string line; std::getline(in, line);) {
      const size_t at = line.find(",\"at\":\"");
      EXPECT_NE(at, std::string::npos) << line;
      events.push_back(line.substr(0, at) + "}");
    }
    return events;
  }

  TempDataDir dir;
  // Starts far from zero, so a level time wrongly measured from zero would show up as a million
  // seconds instead of 0.
  double now = 1'000'000;
};
}  // namespace

// The fraction is dropped, not rounded: 42.7 seconds is reported as 42, where rounding would give
// 43.
TEST_F(AnalyticsEventsTest, AWinAfter42Point7SecondsReportsItsLevelResultAndWholeSeconds) {
  Raiser();
  EventSender* sender = Sender(3);
  EXPECT_EQ(sender->Level(), 3);
  GameProcessManager::OnStart.Raise();
  now += 42.7;
  GameProcessManager::OnWin.Raise();
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          R"({"event":"level_start","params":{"level_number":3}})",
                          R"({"event":"level_finish","params":{"level_number":3,"result":"win","time":42}})"}));
  EXPECT_TRUE(LogHas("SDK EVENT ------ START"));
  EXPECT_TRUE(LogHas("<color=yellow>Level started: 3</color>"));
  EXPECT_TRUE(LogHas("SDK EVENT ------ WIN"));
  EXPECT_TRUE(LogHas("<color=yellow>Level finished: 3; Result: win; Time: 42</color>"));
  EXPECT_EQ(Analytics::QueuedCount(), 0);  // each report is sent at once
}

TEST_F(AnalyticsEventsTest, ARestartAfterALossSendsNothingMoreButOneAfterAWinDoes) {
  Raiser();
  EventSender* lost = Sender(2);
  GameProcessManager::OnStart.Raise();
  GameProcessManager::OnLose.Raise();
  GameProcessManager::OnRestart.Raise();
  EXPECT_EQ(Events().size(), 2u);
  EXPECT_NE(Events().back().find(R"("result":"lose")"), std::string::npos);
  EXPECT_FALSE(LogHas("SDK EVENT ------ RESTART"));

  // The Step after Destroy lets the removal finish. A first sender still listening would add its
  // own lines and spoil the count below.
  runtime.Destroy(lost->Object());  // the next level scene
  Step();
  Sender(3);
  GameProcessManager::OnStart.Raise();
  GameProcessManager::OnWin.Raise();
  GameProcessManager::OnRestart.Raise();
  const auto events = Events();
  // Two lines from the first level plus start, win and restart from the second make five, so index
  // 4 is the restart. Its time is 0 because the clock did not move.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[4], R"({"event":"level_finish","params":{"level_number":3,"result":"restart","time":0}})");
}

TEST_F(AnalyticsEventsTest, WithoutALevelProgressionTheReportsCarryLevel1) {
  Raiser();
  // Level 0 writes no save and creates no LevelManager, so the sender falls back to level 1.
  Sender();
  GameProcessManager::OnStart.Raise();
  GameProcessManager::OnRestart.Raise();
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          R"({"event":"level_start","params":{"level_number":1}})",
                          R"({"event":"level_finish","params":{"level_number":1,"result":"restart","time":0}})"}));
}

// Both signals reach the sender and each leaves one error line, hence the count of 2. No event
// gets as far as the file.
TEST_F(AnalyticsEventsTest, WithoutARaiserEachReportIsLoggedAsAnErrorAndTheGameGoesOn) {
  Sender(4);
  GameProcessManager::OnStart.Raise();
  GameProcessManager::OnLose.Raise();
  EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "SDKEventsRaiser error!"), 2);
  EXPECT_FALSE(dir.Exists("analytics.jsonl"));
}

TEST_F(AnalyticsEventsTest, AGoneSenderHearsNoMoreSignals) {
  // The raiser stays alive, so a missing file shows that the sender is silent and not that
  // reporting was impossible.
  Raiser();
  EventSender* sender = Sender(2);
  runtime.Destroy(sender->Object());
  Step();
  GameProcessManager::OnStart.Raise();
  GameProcessManager::OnWin.Raise();
  EXPECT_FALSE(dir.Exists("analytics.jsonl"));
}

// Calls the raiser directly, with no sender and no start signal before it.
TEST_F(AnalyticsEventsTest, AFinishWithoutAStartReportsTimeZero) {
  SDKEventsRaiser* raiser = Raiser();
  EXPECT_EQ(raiser->PassLevelTime(), 0);
  raiser->LevelEnded(5, "lose");
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          R"({"event":"level_finish","params":{"level_number":5,"result":"lose","time":0}})"}));
}

// The second raiser is not promoted when the first goes: the pointer stays null until a third is
// created. Destroying the second then leaves the pointer alone, since it refers to the third.
TEST_F(AnalyticsEventsTest, TheFirstRaiserIsTheInstanceUntilItIsGone) {
  SDKEventsRaiser* first = Raiser();
  SDKEventsRaiser* second = Raiser();
  EXPECT_EQ(SDKEventsRaiser::Instanse, first);
  runtime.Destroy(first->Object());
  Step();
  EXPECT_EQ(SDKEventsRaiser::Instanse, nullptr);
  SDKEventsRaiser* third = Raiser();
  EXPECT_EQ(SDKEventsRaiser::Instanse, third);
  runtime.Destroy(second->Object());
  Step();
  EXPECT_EQ(SDKEventsRaiser::Instanse, third);
}

TEST_F(AnalyticsEventsTest, SocialInitReportsActivationAtStartAndAtEveryResumeAndSurvivesLoads) {
  SceneObject* social;
  {
    Runtime::BuildScope scope(runtime);
    social = runtime.CreateObject("Social");
    social->AddComponent<SocialInit>();
  }
  EXPECT_TRUE(Social::IsInitialized());
  EXPECT_TRUE(social->SurvivesLoads());
  // Each activation is one line, so counting newlines counts activations; a file not yet written
  // counts as zero.
  auto activations = [&] {
    const std::string text = dir.Exists("social.jsonl") ? dir.Read("social.jsonl") : "";
    return std::count(text.begin(), text.end(), '\n');
  };
  EXPECT_EQ(activations(), 1);
  // Pausing adds no record; the resume that follows adds one.
  Application::OnApplicationPause.Raise(true);
  EXPECT_EQ(activations(), 1);
  Application::OnApplicationPause.Raise(false);
  EXPECT_EQ(activations(), 2);
  EXPECT_NE(dir.Read("social.jsonl").find(R"({"event":"activate_app","at":")"), std::string::npos);

  // Once the object is gone, a resume must leave the count at 2.
  runtime.Destroy(social);
  Step();
  Application::OnApplicationPause.Raise(false);
  EXPECT_EQ(activations(), 2);
}

// Minimising loses the focus as well, and restoring gains it back: the platform reports each
// twice, and the app still pauses once and resumes once.
TEST_F(AnalyticsEventsTest, OneRestoreOfAMinimisedWindowIsOneActivation) {
  {
    Runtime::BuildScope scope(runtime);
    runtime.CreateObject("Social")->AddComponent<SocialInit>();
  }
  auto activations = [&] {
    const std::string text = dir.Exists("social.jsonl") ? dir.Read("social.jsonl") : "";
    return std::count(text.begin(), text.end(), '\n');
  };
  std::vector<bool> raised;
  // The address of `raised` serves as the key under which the callback is later removed.
  Application::OnApplicationPause.SubscribeCallback({}, &raised, [&raised](bool paused) { raised.push_back(paused); });
  ASSERT_EQ(activations(), 1);
  Application::ReportPause(true);   // focus lost
  Application::ReportPause(true);   // minimised
  Application::ReportPause(false);  // restored
  Application::ReportPause(false);  // focus gained
  // Four reports give two signals, as a repeat of the current state raises nothing.
  EXPECT_EQ(raised, (std::vector<bool>{true, false}));
  EXPECT_EQ(activations(), 2);
  EXPECT_FALSE(Application::IsPaused());
  // The signal outlives this test and the callback refers to a local vector, so a later raise
  // would write to dead memory if it stayed subscribed.
  Application::OnApplicationPause.UnsubscribeCallback(&raised);
}
