// The balance lab: runs the game headless with the autoplayer in separate processes (the game's
// managers are one per process), one per seed playing through, or one per level and seed from a
// given save; gathers their attempt records; writes the per-level summaries and the charts.
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AssetsDir.h"
#include "app/Options.h"
#include "app/SceneStart.h"
#include "app/Wiring.h"
#include "core/audio/Audio.h"
#include "core/data/DataValue.h"
#include "core/data/Json.h"
#include "core/render/Picture.h"
#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "core/ui/PointerInput.h"
#include "core/ui/Screen.h"
#include "engine/render/GlRenderer.h"
#include "flow/AutoPlayer.h"
#include "flow/DifficultyCurveSO.h"
#include "lab/AttemptRecorder.h"
#include "lab/CurveCheck.h"
#include "lab/LabOptions.h"
#include "lab/Merge.h"
#include "lab/Shards.h"
#include "lab/PopulationSO.h"
#include "lab/SceneMap.h"
#include "lab/Summary.h"
#include "scenes/AssetLibrary.h"

// One program plays two roles, chosen in main. As the lab, RunLab lays out a list of tasks, starts
// a copy of this executable for each through Spawn, follows their progress lines over pipes, and
// once no process is left reads the record files they wrote. As a worker, RunWorker steps the game
// frame by frame and hands finished attempts to a file and to stdout. FinishRun turns records into
// summaries, a table and charts, and takes them either from RunLab or from merged shards. The exit
// status carries the outcome: 1 for a failed run, 2 for a bad command line or assets directory, 3
// for undrawn charts, 4 for levels off the curve.
extern char** environ;

namespace fs = std::filesystem;

namespace {
// Each frame gets the same step of game time however long it took to compute, so a run is not tied
// to the wall clock.
constexpr float kFixedDelta = 1.0f / 60.0f;

// Set by main from --assets, $CAROM_ASSETS or the lab's own copy, as the game finds its assets.
std::string AssetsDir(const LabOptions& o) { return o.assetsDir; }

// Any value other than the two tested reads as "cheapest", so a new Spending value needs its own
// case here.
const char* SpendingName(Spending s) {
  return s == Spending::SaveForOne ? "save" : s == Spending::Never ? "never" : "cheapest";
}
const char* UpgradeName(Upgrade u) {
  return u == Upgrade::Bounce ? "bounce" : u == Upgrade::Speed ? "speed" : u == Upgrade::HitPoints ? "hit_points" : "";
}

// A table asset of the lab's, checked; the error names its file and field.
template <class T>
std::shared_ptr<T> LabTable(AssetLibrary& library, const std::string& name) {
  // A null result is reported as a table of the wrong type. Validate gets the path so that its
  // errors can point at the file.
  std::shared_ptr<T> table = library.Table<T>(name);
  if (!table) throw std::runtime_error(library.TablePath(name) + ": is not a " + T::StaticTypeName() + " table");
  table->Validate(library.TablePath(name));
  return table;
}

// Who plays this run: the profile for the autoplayer, and when the player stops.
AttemptRecorder::Player ChoosePlayer(const LabOptions& o, AssetLibrary& library, PlayerProfile& profile) {
  AttemptRecorder::Player player;
  // A fixed profile has no persistence of its own, so the attempt limit stands in for it.
  player.persistence = o.maxAttempts;
  if (DrawsPlayers(o)) {
    // The seed alone is passed to the draw, which ties the player to the seed and not to the task
    // or shard that plays it.
    const DrawnPlayer drawn = LabTable<PopulationSO>(library, o.populationTable)->Draw(static_cast<uint32_t>(o.seed));
    profile = drawn.profile;
    // The limit caps a patient player: a drawn persistence of 50 under --max-attempts 30 becomes
    // 30.
    player.persistence = std::min(drawn.persistence, o.maxAttempts);
    player.boredom = drawn.boredom;
    player.easyKeepShare = library.Table<PopulationSO>(o.populationTable)->EasyWinKeepShare.Share;
  }
  // This must follow the draw, which replaces the whole profile, and come before the traits are
  // copied, so that they show "never".
  if (o.noUpgrades) profile.spending = Spending::Never;
  PlayerTraits& t = player.traits;
  t.aimErrorDegrees = profile.aimErrorDegrees;
  t.shotPause = profile.shotPause;
  t.lead = profile.lead;
  t.bankShotShare = profile.bankShotShare;
  t.spending = SpendingName(profile.spending);
  // The upgrade saved for is left blank under the other spending habits, where it has no meaning.
  t.savingFor = profile.spending == Spending::SaveForOne ? UpgradeName(profile.savingFor) : "";
  t.persistence = player.persistence;
  t.boredom = player.boredom;
  return player;
}

// One game run: plays until the recorder stops it; records to o.records, progress on stdout.
int RunWorker(const LabOptions& o) {
  Options game;
  game.headless = true;
  game.autoplay = true;
  game.autoplaySkill = DrawsPlayers(o) ? "simple" : o.skill;  // a drawn profile replaces the skill's
  game.assetsDir = AssetsDir(o);
  game.dataDir = o.dataDir;
  game.noNavCache = o.noNavCache;
  game.seed = static_cast<uint64_t>(o.seed);
  // A run from a save covers one level, so the first level of the range is the whole range.
  if (!o.fromSave.empty()) game.level = o.firstLevel;  // a test launch: the save's level stays as it is
  Log::SetConsole(false);  // stdout is the lab's progress pipe
  Picture::SetDirectory(game.assetsDir + "/pictures");
  Audio::SetDirectory(game.assetsDir + "/sounds");
  Runtime runtime;
  PointerInput input(runtime);
  WireServices(game);
  // The game controller start-up turns SIGINT and SIGTERM into a quit event that no window here
  // ever reads; a game process must end with the lab (Ctrl-C) or when it is told to.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  Screen::SetWindowSize(game.width, game.height);
  NullRenderer renderer(runtime);
  std::ofstream records(o.records, std::ios::trunc);
  if (!records) throw std::runtime_error(o.records + ": cannot be written");
  // The recorder calls this with a finished attempt. Levels below the range are still played, as a
  // play-through starts earlier, but leave neither a record nor a progress line.
  AttemptRecorder recorder(o.seed, o.lastLevel, o.maxAttempts, [&](const AttemptRecord& r) {
    if (r.level < o.firstLevel) return;  // a play-through's levels before the range
    records << ToJsonLine(r) << '\n';
    // Flushing after each record keeps the attempts so far in the file if the process dies later.
    records.flush();
    // ReadLines in the parent parses this exact shape, for example "attempt 7 2 win", so the two
    // must change together. The flush below matters because stdout is a pipe here and would
    // otherwise hold lines back.
    std::printf("attempt %d %d %s\n", r.level, r.attempt, r.result.c_str());
    std::fflush(stdout);
  });
  auto library = StartScenes(runtime, game);
  StartAutoplay(runtime, game);
  // The autoplayer exists only after StartAutoplay. Its profile is read first, so that a run
  // without drawn players keeps the one its skill gave, then ChoosePlayer adjusts the copy and it
  // is put back.
  if (AutoPlayer* autoPlayer = runtime.FindFirst<AutoPlayer>()) {
    PlayerProfile profile = autoPlayer->Profile();
    recorder.SetPlayer(ChoosePlayer(o, *library, profile));
    autoPlayer->SetProfile(profile);
  }
  // Poll comes last in the loop, after the failure check, so a frame that broke on bad data is
  // never offered to the recorder.
  while (!recorder.Done() && !runtime.QuitRequested()) {
    runtime.Frame(kFixedDelta);
    if (std::exception_ptr failure = runtime.DataFailure()) {
      // Broken data, at a load or while a level ran (as the headless game stops on it): the run
      // cannot go on, its attempts would not be the game's, and the lab must not wait for it.
      const bool atLoad = failure == runtime.SceneLoadFailure();
      // The stored exception is rethrown only to get at its message. The new one reaches main,
      // which exits with status 1, and the parent then marks the run as failed.
      try {
        std::rethrow_exception(failure);
      } catch (const std::exception& e) {
        throw std::runtime_error(std::string(atLoad ? "a scene could not be loaded: " : "broken data while a level ran: ") +
                                 e.what());
      }
    }
    recorder.Poll(runtime);
  }
  // The parent keeps the text after "stop " as the run's outcome and treats "done" as the one
  // ending not worth a message.
  std::printf("stop %s\n", recorder.Done() ? recorder.StopReason().c_str() : "the game quit");
  std::fflush(stdout);
  UnwireServices();
  return 0;
}

// One game process and what the lab knows of it. Spawn sets running and opens the pipe, ReadLines
// sets pipe back to -1 at the end of the output, and RunLab then waits for the process and sets
// finished. A pipe of -1 with running still true therefore means the process is ready to be waited
// for.
struct Task {
  int seed = 0;
  int from = 1, to = 1;
  std::string dataDir, records;
  pid_t pid = -1;
  int pipe = -1;
  std::string pending;  // a partial progress line
  std::string stop;
  int levelsDone = 0;   // won, or given up, within the range
  bool running = false, finished = false;
};

void CopySave(const std::string& from, const std::string& to) {
  // The target is emptied first, so nothing from an earlier run into the same output directory
  // mixes with the save. Only the .json files at the top of the source are copied, and the source
  // is left as it is.
  fs::remove_all(to);
  fs::create_directories(to);
  for (const fs::directory_entry& e : fs::directory_iterator(from))
    if (e.is_regular_file() && e.path().extension() == ".json") fs::copy_file(e.path(), fs::path(to) / e.path().filename());
}

// Starts one worker with its stdout connected to t.pipe. The worker reads its arguments back with
// ParseLabOptions, so an option that affects play has to be passed on here as well as parsed
// there.
void Spawn(Task& t, const LabOptions& o) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for a game process");
  std::vector<std::string> args = {"carom-lab", "--worker", "--seed", std::to_string(t.seed), "--levels",
                                   std::to_string(t.from) + ".." + std::to_string(t.to), "--skill", o.skill,
                                   "--data-dir", t.dataDir, "--records", t.records, "--max-attempts",
                                   std::to_string(o.maxAttempts), "--assets", AssetsDir(o)};
  // In the worker the population count only has to be above zero for DrawsPlayers. --skill has to
  // go, because its mere presence sets skillGiven and would turn the drawing off.
  if (DrawsPlayers(o)) {
    // The skill is the autoplayer's start; the drawn profile replaces it.
    args.insert(args.end(), {"--population", "1", "--population-table", o.populationTable});
    // Removes two entries, the flag and the value after it.
    args.erase(std::find(args.begin(), args.end(), "--skill"), std::find(args.begin(), args.end(), "--skill") + 2);
  }
  if (o.noUpgrades) args.push_back("--no-upgrades");
  if (o.noNavCache) args.push_back("--no-nav-cache");
  // The worker does not copy the save, which RunLab has already put into the data directory. It
  // only needs to know that it starts from one.
  if (!o.fromSave.empty()) {
    args.push_back("--from-save");
    args.push_back(o.fromSave);
  }
  // argv borrows the buffers of the strings in args, so args must not change from here until the
  // process is started. The null pointer marks the end of the list.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The write end becomes the child's stdout first, and only then are the two original descriptors
  // closed in the child. The other order would leave nothing to duplicate.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  // /proc/self/exe is the running program itself, so the worker is the same build whatever the
  // PATH or working directory; "carom-lab" is only its argv[0].
  const int rc = posix_spawn(&t.pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  // The parent closes its copy of the write end next, because the read end cannot report the end
  // of the output while the parent still holds it.
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    throw std::runtime_error("cannot start a game process");
  }
  t.pipe = fds[0];
  t.running = true;
}

// Takes one chunk from the pipe. It is called after poll reports the pipe, so the read does not
// hold up the other games. End of output and a read error both close the pipe, which tells RunLab
// to collect the process.
void ReadLines(Task& t) {
  char buf[4096];
  const ssize_t n = ::read(t.pipe, buf, sizeof buf);
  if (n <= 0) {
    ::close(t.pipe);
    t.pipe = -1;
    return;
  }
  t.pending.append(buf, static_cast<size_t>(n));
  size_t nl;
  // A chunk can end in the middle of a line. "attempt 3 1 win\natte" yields one line, and "atte"
  // stays in pending until the rest arrives.
  while ((nl = t.pending.find('\n')) != std::string::npos) {
    const std::string line = t.pending.substr(0, nl);
    t.pending.erase(0, nl + 1);
    int level = 0, attempt = 0;
    char result[16] = {};
    // The width of 15 leaves room for the terminating zero in the 16-byte buffer.
    if (std::sscanf(line.c_str(), "attempt %d %d %15s", &level, &attempt, result) == 3) {
      // Only a win completes a level here. Levels given up are added when the process ends.
      if (std::string(result) == "win") ++t.levelsDone;
    } else if (line.rfind("stop ", 0) == 0) {
      t.stop = line.substr(5);
    }
  }
}

// Redraws a single line on stderr, which leaves stdout to the results. With 7 of 20 done, 7 * 30 /
// 20 gives 10 marks and 20 dots. A total of 0 draws a full bar instead of dividing by it, and done
// must not exceed total, or the number of dots would go negative.
void DrawProgress(int done, int total, int running, double seconds) {
  const int width = 30;
  const int filled = total ? done * width / total : width;
  std::fprintf(stderr, "\r[%s%s] %d/%d levels, %d running, %.0f s ", std::string(static_cast<size_t>(filled), '#').c_str(),
               std::string(static_cast<size_t>(width - filled), '.').c_str(), done, total, running, seconds);
  std::fflush(stderr);
}

int FinishRun(const LabOptions& o, std::vector<AttemptRecord> records, DataValue runs, bool failed, double wall);

// Plays a whole run, or one shard of it, and returns the exit status. A game that fails does not
// stop the others: the failure is noted in its task and shows in the status at the end.
int RunLab(const LabOptions& o) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  if (!o.fromSave.empty() && !fs::is_directory(o.fromSave))
    throw std::invalid_argument("option --from-save: '" + o.fromSave + "' is not a directory");
  // The tables the run relies on are checked before any game starts.
  {
    Runtime tableHost;
    AssetLibrary tables(tableHost, AssetsDir(o));
    if (DrawsPlayers(o)) LabTable<PopulationSO>(tables, o.populationTable);
    // A shard writes no summary and so never compares with the curve, which is why its curve table
    // is not checked.
    if (o.checkCurve && o.shard.count == 0) LabTable<DifficultyCurveSO>(tables, o.curveTable);
  }
  const fs::path out = fs::absolute(o.out);
  fs::create_directories(out / "runs");
  std::vector<Task> tasks;
  auto add = [&](int seed, int from, int to) {
    Task t;
    t.seed = seed;
    t.from = from;
    t.to = to;
    // The name holds both seed and range, as in "seed3-levels1-30", so parallel games never share
    // a data directory or a record file.
    const std::string name = "seed" + std::to_string(seed) + "-levels" + std::to_string(from) + "-" + std::to_string(to);
    t.dataDir = (out / "runs" / name).string();
    t.records = (out / "runs" / (name + ".jsonl")).string();
    tasks.push_back(t);
  };
  // A shard plays its own block of the players (all of them when the run is not sharded).
  const auto [firstPlayer, endPlayer] = ShardPlayers(o.seeds, o.shard);
  // This runs before any game starts, and FinishShard is its counterpart once the records are in.
  if (o.shard.count) StartShard(out, o);
  if (o.fromSave.empty()) {
    for (int s = firstPlayer; s < endPlayer; ++s) add(o.firstSeed + s, o.firstLevel, o.lastLevel);
  } else {
    // Levels are the outer loop, so levels 5..6 with seeds 1 and 2 run as 5/1, 5/2, 6/1, 6/2.
    // ReadShards sorts merged runs into this same order.
    for (int level = o.firstLevel; level <= o.lastLevel; ++level)
      for (int s = firstPlayer; s < endPlayer; ++s) add(o.firstSeed + s, level, level);
  }
  // The total counts levels, not processes, and is the same either way: 8 players on levels 1..30
  // make 240, whether in 8 play-throughs or in 240 single-level runs.
  const int total = (endPlayer - firstPlayer) * (o.lastLevel - o.firstLevel + 1);

  size_t next = 0;
  int running = 0;
  // Each round fills the free places, waits for output, reads it, collects the games that ended
  // and redraws the progress.
  for (;;) {
    while (running < o.jobs && next < tasks.size()) {
      // The list no longer grows at this point, so this reference and the pointers kept in owners
      // stay valid.
      Task& t = tasks[next++];
      if (o.fromSave.empty()) fs::remove_all(t.dataDir), fs::create_directories(t.dataDir);
      else CopySave(o.fromSave, t.dataDir);
      Spawn(t, o);
      ++running;
    }
    // The loop above starts games while any are waiting, so nothing running here means nothing
    // left to play.
    if (running == 0) break;
    std::vector<pollfd> fds;
    // owners[i] is the task behind fds[i]. Both are rebuilt each round because pipes open and
    // close in between.
    std::vector<Task*> owners;
    for (Task& t : tasks)
      if (t.running && t.pipe >= 0) {
        fds.push_back({t.pipe, POLLIN, 0});
        owners.push_back(&t);
      }
    // The wait ends after 200 ms even without output, which keeps the elapsed time on the progress
    // line moving.
    if (!fds.empty()) ::poll(fds.data(), fds.size(), 200);
    for (size_t i = 0; i < fds.size(); ++i)
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) ReadLines(*owners[i]);
    for (Task& t : tasks) {
      // A process is waited for only after its pipe has reached its end, so its last lines are
      // already read.
      if (!t.running || t.pipe >= 0) continue;
      int status = 0;
      ::waitpid(t.pid, &status, 0);
      t.running = false;
      t.finished = true;
      --running;
      // A failure replaces any stop text the worker sent. The opening words are matched again
      // below and in ReadShards to recognise a failed run, so they must stay the same in all three
      // places.
      if (WIFSIGNALED(status)) t.stop = "the game process failed (signal " + std::to_string(WTERMSIG(status)) + ")";
      else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        t.stop = "the game process failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
      // A play-through of levels 1..30 that ended after 12 wins moves from 12 to 30 here, which
      // lets the progress reach its total.
      t.levelsDone = t.to - t.from + 1;  // the rest of a run that stopped early counts as given up
    }
    int done = 0;
    for (const Task& t : tasks) done += t.levelsDone;
    DrawProgress(done, total, running, std::chrono::duration<double>(Clock::now() - started).count());
  }
  std::fputc('\n', stderr);

  // The records come from the files, not the pipes, whose lines carry only level, attempt and
  // result.
  std::vector<AttemptRecord> records;
  DataValue runs = DataValue::List();
  bool failed = false;
  for (const Task& t : tasks) {
    std::ifstream in(t.records);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      ++n;
      try {
        records.push_back(FromJsonLine(line));
      } catch (const std::exception& e) {
        throw std::runtime_error(t.records + ": line " + std::to_string(n) + ": " + e.what());
      }
    }
    DataValue run = DataValue::Record();
    run.Set("seed", DataValue::Integer(t.seed));
    run.Set("levels", DataValue::String(std::to_string(t.from) + ".." + std::to_string(t.to)));
    run.Set("stop", DataValue::String(t.stop));
    runs.Push(std::move(run));
    if (t.stop.rfind("the game process failed", 0) == 0) failed = true;
    // An early stop is worth a message, but only a failed process changes the exit status.
    if (t.stop != "done") std::fprintf(stderr, "carom-lab: seed %d, levels %d..%d: %s\n", t.seed, t.from, t.to, t.stop.c_str());
  }
  const double wall = std::chrono::duration<double>(Clock::now() - started).count();
  // A shard ends here with its raw results, since the summary needs the players of all the shards.
  if (o.shard.count) {
    FinishShard(out, o, std::move(records), std::move(runs));
    std::printf("shard %d/%d: %d player(s) in %.1f s wall; results in %s\n", o.shard.index, o.shard.count,
                endPlayer - firstPlayer, wall, out.string().c_str());
    return failed ? 1 : 0;
  }
  return FinishRun(o, std::move(records), std::move(runs), failed, wall);
}

// The summaries, the run's account, the table on stdout and the charts of a run's records, made
// in one go or merged from shards.
int FinishRun(const LabOptions& o, std::vector<AttemptRecord> records, DataValue runs, bool failed, double wall) {
  const fs::path out = fs::absolute(o.out);
  fs::create_directories(out);
  Runtime tableHost;
  AssetLibrary tables(tableHost, AssetsDir(o));
  std::shared_ptr<DifficultyCurveSO> curve;
  if (o.checkCurve || o.charts) {
    try {
      curve = LabTable<DifficultyCurveSO>(tables, o.curveTable);
    } catch (...) {
      if (o.checkCurve) throw;  // the charts do without the band
    }
  }
  // Records arrive grouped by task or by shard. Sorting comes before anything is written, so both
  // records.jsonl and the summary work from the sorted list.
  SortRecords(records);
  {
    std::ofstream f(out / "records.jsonl", std::ios::trunc);
    for (const AttemptRecord& r : records) f << ToJsonLine(r) << '\n';
  }
  const std::vector<LevelSummary> summary = Summarise(records);
  std::ofstream(out / "summary.csv", std::ios::trunc) << SummaryCsv(summary);
  std::ofstream(out / "summary.json", std::ios::trunc) << SummaryJson(summary);
  std::ofstream(out / "kinds.csv", std::ios::trunc) << KindsCsv(summary);
  DataValue meta = DataValue::Record();
  meta.Set("levels", DataValue::String(std::to_string(o.firstLevel) + ".." + std::to_string(o.lastLevel)));
  meta.Set("seeds", DataValue::Integer(o.seeds));
  meta.Set("first_seed", DataValue::Integer(o.firstSeed));
  meta.Set("skill", DataValue::String(DrawsPlayers(o) ? "population" : o.skill));
  // A seed stands for one player, so this equals "seeds".
  meta.Set("players", DataValue::Integer(o.seeds));
  if (DrawsPlayers(o)) meta.Set("population_table", DataValue::String(o.populationTable));
  meta.Set("no_upgrades", DataValue::Bool(o.noUpgrades));
  meta.Set("start", DataValue::String(o.fromSave.empty() ? "play-through" : "from save " + o.fromSave));
  meta.Set("runs", std::move(runs));
  std::ofstream(out / "runs.json", std::ios::trunc) << Json::Write(meta, 1) << '\n';

  std::printf("level  players  first try  pass rate  mean attempts  quit rate  closest call  median wave s\n");
  for (const LevelSummary& s : summary) {
    char closest[16] = "-";
    // A negative closest call means there is none to show, and the dash stays.
    if (s.closestCall >= 0) std::snprintf(closest, sizeof closest, "%.2f", s.closestCall);
    std::printf("%5d  %7d  %9.2f  %9.2f  %13.2f  %9.2f  %12s  %13.1f\n", s.level, s.players, s.firstTryPassRate,
                s.winRate, s.meanAttempts, s.quitRate, closest, s.medianSeconds);
  }
  std::printf("%zu attempts in %.1f s wall; results in %s\n", records.size(), wall, out.string().c_str());
  int status = failed ? 1 : 0;
  if (o.checkCurve) {
    // The curve cannot be null here: with checkCurve set, a table that fails to load has already
    // thrown above.
    const std::vector<std::string> misses = CurveMisses(summary, *curve);
    for (const std::string& m : misses) std::printf("off the curve: %s\n", m.c_str());
    std::vector<int> off;
    for (const std::string& m : misses) {
      // Skips the six characters of "level ", so "level 12: ..." gives 12. This relies on
      // CurveMisses starting its lines that way.
      const int level = std::atoi(m.c_str() + 6);  // "level N: ..."
      // A level can miss on both pass rate and wave. Comparing with the last entry is enough while
      // one level's lines are adjacent: misses for 7, 7 and 9 count as two levels.
      if (off.empty() || off.back() != level) off.push_back(level);
    }
    std::printf("difficulty curve (%s): %zu of %zu level(s) off it\n", tables.TablePath(o.curveTable).c_str(), off.size(),
                summary.size());
    // A failed run keeps status 1, as its figures may rest on incomplete play.
    if (!misses.empty() && status == 0) status = 4;
  }

  std::fflush(stdout);  // before the charts' own lines
  if (o.charts) {
    const std::string script = (fs::path(DataDirectoryBeside("/proc/self/exe")) / "lab-charts.py").string();
    // Run directly, not through a shell, so no path can change what runs.
    // Debian's own interpreter, which has python3-matplotlib, before any other on the PATH.
    const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    std::vector<std::string> args = {python, script, out.string()};
    // The band is drawn only if the curve table loaded.
    if (curve) args.insert(args.end(), {"--curve", tables.TablePath(o.curveTable)});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int drawn = -1;
    // If the interpreter cannot be started, drawn stays -1, which does not read as a normal exit
    // and so falls into the message below.
    if (posix_spawnp(&pid, python.c_str(), nullptr, nullptr, argv.data(), environ) == 0) ::waitpid(pid, &drawn, 0);
    if (!WIFEXITED(drawn) || WEXITSTATUS(drawn) != 0) {
      std::fprintf(stderr, "carom-lab: the charts could not be drawn (python3 %s)\n", script.c_str());
      // The summaries are already written by now, so missing charts set status 3 only where
      // nothing else went wrong.
      return status ? status : 3;
    }
  }
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  LabOptions o;
  try {
    o = ParseLabOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "carom-lab: %s\n", e.what());
    return 2;
  }
  if (o.help) {
    std::fputs(LabHelpText().c_str(), stdout);
    return 0;
  }
  try {
    Options lookup;
    lookup.assetsDir = o.assetsDir;
    // The directory is resolved once here and handed to the workers through --assets, so they get
    // the lab's choice.
    o.assetsDir = FindAssetsDirectory(lookup, argv[0]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "carom-lab: %s\n", e.what());
    return 2;
  }
  try {
    if (o.sceneMap) {
      std::fputs(SceneMapText(o.assetsDir, o.firstLevel, o.lastLevel).c_str(), stdout);
      return 0;
    }
    // This test comes before the other modes, so a worker can never start games of its own.
    if (o.worker) return RunWorker(o);
    if (!o.merge.empty()) {
      using Clock = std::chrono::steady_clock;
      const Clock::time_point started = Clock::now();
      MergedRun merged = ReadShards(o);
      // For a merge, the reported time covers reading the shards, not the play behind them.
      const double wall = std::chrono::duration<double>(Clock::now() - started).count();
      // The options are those of the run the shards belong to, with only a few taken from this
      // command line.
      return FinishRun(merged.options, std::move(merged.records), std::move(merged.runs), merged.failed, wall);
    }
    return RunLab(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "carom-lab: %s\n", e.what());
    return 1;
  }
}
