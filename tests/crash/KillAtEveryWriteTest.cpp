// A fixed autoplay run with continues is killed just before each of its file operations in turn (a
// preloaded hook ends the process there, as a kill would) and started again, which resumes it. After
// every kill and every restart all files must read back, and nothing kept for good may shrink. A kill may
// roll back the step that was not saved yet, but only as a whole: the restart resumes from the run save
// and plays that step again. So every kill point that leaves the same run save behind must end, after the
// restart, with the same diamonds, items, fish, Dragon Balls and best scores as a kill right after that
// run save was written: more was written ahead of its step and is paid again, less was spent on something
// the kill took away.
//
// By default a short run; QUELLBRAND_KILLSOAK=1 (scripts/killsoak) sweeps a long one. A rich run that
// clears the board and a boss stage's clear are swept as well.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "SaveSnapshot.h"
#include "e2e/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using crash::Snapshot;

struct Plan {
  const char* seed;
  int balls;            // a new run's balls: few lose it soon, so a short run reaches a game over and a continue
  int turns;            // turns of the killed run
  int restartTurns;     // turns the restart plays after resuming
  bool everyOperation;  // else only where the saved state changes: before each rename and each unlink
  bool buysContinue = true;
};

bool Soak() {
  const char* v = std::getenv("QUELLBRAND_KILLSOAK");
  return v && *v && std::string(v) != "0";
}

// The short run loses at turn 24 and buys a continue; the soak buys three.
Plan ChosenPlan() { return Soak() ? Plan{"13", 1, 60, 10, true} : Plan{"22", 1, 26, 4, false}; }

std::vector<std::string> RunArgs(const Plan& p, int turns) {
  return {"--headless", "--mute",  "--autoplay",          "--continue", "--seed",
          p.seed,       "--turns", std::to_string(turns), "--balls",    std::to_string(p.balls)};
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// "write Dragon_data_e (temporary)" for a trace line "12 write .Dragon_data_e.tmp-1-2-3": the operation
// and the file it is for (temporary names differ from run to run; "." is the data folder itself).
std::string Describe(const std::string& line) {
  std::istringstream in(line);
  std::string n, op, name;
  in >> n >> op >> name;
  if (name == ".") name = "the data folder";
  if (const auto tmp = name.find(".tmp-"); tmp != std::string::npos && name[0] == '.')
    name = name.substr(1, tmp - 1) + " (temporary)";
  return op + " " + name;
}

// Runs job(0) .. job(count - 1), four at a time unless QUELLBRAND_KILL_JOBS says otherwise.
void InParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
  const char* jobs = std::getenv("QUELLBRAND_KILL_JOBS");
  const int workerCount = std::clamp(jobs && *jobs ? std::atoi(jobs) : 4, 1, 16);
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < workerCount; ++t)
    workers.emplace_back([&] {
      for (std::size_t i; (i = next++) < count;) job(i);
    });
  for (auto& t : workers) t.join();
}

// The failures found, one a line (empty entries are kill points that passed).
std::string Joined(const std::vector<std::string>& failures) {
  std::string report;
  for (const auto& f : failures)
    if (!f.empty()) report += f + "\n";
  return report;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) out.push_back(l);
  return out;
}

class KillAtEveryWrite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Under AddressSanitizer the hook is preloaded ahead of its runtime; that order is fine here.
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "verify_asan_link_order=0").c_str(), 1);
  }

  std::vector<std::string> HookEnv(const fs::path& dir, long killAt, const fs::path& trace) const {
    // Every traced run sees the same wall clock, so what the game dates is written at the same points.
    static const std::string now = std::to_string(std::time(nullptr));
    return {std::string("LD_PRELOAD=") + QUELLBRAND_KILL_HOOK, "QB_KILL_DIR=" + fs::canonical(dir).string(),
            "QB_KILL_AT=" + std::to_string(killAt), "QB_KILL_TRACE=" + trace.string(), "QB_KILL_TIME=" + now};
  }

  /// Kills the plan's run before each of its file operations in turn, restarts it, and checks the files.
  void SweepKills(const Plan& plan) const;
};

struct Point {
  long killAt = 0;  // 0 = not killed: the uninterrupted run
  std::string op;   // what was about to happen
  int killExit = 0, restartExit = 0;
  std::string restartError;
  Snapshot atKill, afterRestart;
};

TEST_F(KillAtEveryWrite, EveryKillPointReadsBackAndLosesOrRepaysNothing) { SweepKills(ChosenPlan()); }

// A run of a hundred balls clears the board in its second turn (checked here): the all-clear reward is paid
// in the middle of a volley, which a kill before the next turn's run save makes the restart fly again.
TEST_F(KillAtEveryWrite, AKillAfterAnAllClearRewardRepaysNothing) {
  const Plan plan{"11", 100, 5, 3, false, false};
  e2e::GameProcess probe;
  const auto r = probe.Run([&] {
    auto args = RunArgs(plan, plan.turns);
    args.insert(args.end(), {"--log-level", "debug"});
    return args;
  }());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_NE(r.err.find("all clear at turn"), std::string::npos) << "the run never clears the board";
  SweepKills(plan);
}

void KillAtEveryWrite::SweepKills(const Plan& plan) const {
  const auto args = RunArgs(plan, plan.turns);
  const auto restartArgs = RunArgs(plan, plan.restartTurns);

  // The uninterrupted run, with every counted operation traced.
  e2e::GameProcess reference;
  const fs::path refTrace = reference.dir().string() + ".trace";
  const auto ref = reference.Run(args, HookEnv(reference.dir(), 0, refTrace));
  ASSERT_EQ(ref.exitCode, 0) << ref.err;
  if (plan.buysContinue) {
    ASSERT_NE(ref.out.find("continue 1:"), std::string::npos) << "the run buys no continue:\n" << ref.out;
  }
  const auto ops = Lines(ReadText(refTrace));
  fs::remove(refTrace);
  ASSERT_GT(ops.size(), 10u);

  std::vector<Point> points;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const std::string op = Describe(ops[i]);
    if (!plan.everyOperation && op.rfind("rename ", 0) != 0 && op.rfind("unlink ", 0) != 0) continue;
    Point p;
    p.killAt = static_cast<long>(i + 1);
    p.op = op;
    points.push_back(p);
  }
  points.emplace_back();  // the uninterrupted run
  std::mutex readLock;    // the read-back uses the game's process-wide managers
  InParallel(points.size(), [&](std::size_t i) {
    Point& p = points[i];
    e2e::GameProcess game;
    if (p.killAt) {
      const fs::path trace = game.dir().string() + ".trace";
      p.killExit = game.Run(args, HookEnv(game.dir(), p.killAt, trace)).exitCode;
      const auto seen = Lines(ReadText(trace));
      fs::remove(trace);
      // The run must be the same each time, or the kill lands somewhere else.
      if (seen.empty() || Describe(seen.back()).substr(5) != p.op.substr(p.op.find(' ') + 1)) p.killExit = -2;
    } else {
      p.op = "the end of the uninterrupted run";
      p.killExit = 137;
      for (const auto& e : fs::directory_iterator(reference.dir()))
        if (e.is_regular_file()) fs::copy_file(e.path(), game.dir() / e.path().filename());
    }
    {
      std::lock_guard lock(readLock);
      p.atKill = crash::ReadBack(game.dir());
    }
    const auto restart = game.Run(restartArgs);
    p.restartExit = restart.exitCode;
    if (restart.exitCode != 0) p.restartError = restart.err.substr(0, 400);
    std::lock_guard lock(readLock);
    p.afterRestart = crash::ReadBack(game.dir());
  });

  int unreadable = 0, lost = 0, repaid = 0, divergent = 0;
  std::string report;
  const auto say = [&](const Point& p, const std::string& what) {
    report += p.killAt ? fmt::format("kill before op {} ({}): {}\n", p.killAt, p.op, what)
                       : fmt::format("{}: {}\n", p.op, what);
  };
  for (const Point& p : points) {
    if (p.killAt && p.killExit != 137) {
      say(p, p.killExit == -2 ? "the run did not repeat itself up to this operation" : "the run was not killed");
      ++divergent;
      continue;
    }
    for (const auto& problem : p.atKill.problems) say(p, "after the kill, " + problem), ++unreadable;
    for (const auto& problem : p.afterRestart.problems) say(p, "after the restart, " + problem), ++unreadable;
    if (p.restartExit != 0)
      say(p, fmt::format("the restart failed ({}): {}", p.restartExit, p.restartError)), ++divergent;
    if (const auto gone = crash::Missing(p.atKill.holdings, p.afterRestart.holdings); !gone.empty())
      say(p, "the restart lost " + gone), ++lost;
  }
  // Kill points that leave the same run save behind resume the same step; their restarts must agree.
  // The reference (the uninterrupted run, last) belongs to the group of the last kill points.
  std::size_t groupStart = 0;
  for (std::size_t i = 1; i <= points.size(); ++i) {
    if (i < points.size() && points[i].atKill.runSave == points[groupStart].atKill.runSave) continue;
    const Point& first = points[groupStart];
    for (std::size_t j = groupStart + 1; j < i; ++j) {
      const Point& p = points[j];
      if (p.killExit != 137 || first.killExit != 137) continue;
      const auto diff = crash::Differences(first.afterRestart.holdings, p.afterRestart.holdings);
      if (diff.empty()) continue;
      // More than the restart from right after the save gives: written ahead of its step, paid again when
      // the step is replayed. Less: spent, and what it bought is gone.
      const int direction = crash::MoreOrLess(first.afterRestart.holdings, p.afterRestart.holdings);
      const char* what = direction == 1 ? "paid twice" : direction == -1 ? "lost" : "lost and paid twice";
      say(p, fmt::format("{}: the restart ends with {} against a kill before op {} ({}) that leaves the same run save",
                         what, diff, first.killAt, first.op));
      if (direction != 1) ++lost;
      if (direction != -1) ++repaid;
    }
    groupStart = i;
  }
  RecordProperty("killPoints", static_cast<int>(points.size() - 1));
  EXPECT_EQ(unreadable + lost + repaid + divergent, 0)
      << points.size() - 1 << " kill points of " << ops.size() << " file operations: " << unreadable
      << " unreadable files, " << lost << " losses, " << repaid << " double payments, " << divergent
      << " runs that failed or did not repeat\n"
      << report;
}

}  // namespace

namespace {

// The replay is written before the run save. A kill between a bought continue and the continued run's save
// leaves a replay that claims the continue while the start-up gives the continue back: the replay then drops
// it. A kill after that save resumes the continued run. Either way, after the next start the replay claims
// nothing the run does not have, and it verifies.
TEST_F(KillAtEveryWrite, AKillAroundAContinueLeavesAReplayThatVerifies) {
  const Plan plan = ChosenPlan();
  const auto args = RunArgs(plan, plan.turns);
  e2e::GameProcess reference;
  const fs::path refTrace = reference.dir().string() + ".trace";
  ASSERT_EQ(reference.Run(args, HookEnv(reference.dir(), 0, refTrace)).exitCode, 0);
  const auto ops = Lines(ReadText(refTrace));
  fs::remove(refTrace);
  // From the game-over screen's removal of the run save to the first write of the replay after the
  // continued run's save: every operation in between is a kill point in the soak; the short run kills
  // before each rename and unlink there (the kill before the run save's rename is the one that leaves a
  // continue in the replay and none in the save).
  std::size_t from = 0, to = 0;
  for (std::size_t i = 0; i < ops.size() && !to; ++i) {
    const std::string op = Describe(ops[i]);
    if (!from && op == "unlink Dragon_data_stage") from = i + 1;
    if (from && !to && op == "rename Dragon_data_stage") {
      for (std::size_t j = i + 1; j < ops.size() && !to; ++j)
        if (Describe(ops[j]) == "rename replay.json") to = j + 1;
    }
  }
  ASSERT_TRUE(from && to) << "the run buys no continue";

  std::vector<long> kills;
  for (std::size_t i = from; i <= to; ++i) {
    const std::string op = Describe(ops[i - 1]);
    if (plan.everyOperation || op.rfind("rename ", 0) == 0 || op.rfind("unlink ", 0) == 0)
      kills.push_back(static_cast<long>(i));
  }
  std::vector<std::string> failures(kills.size());
  InParallel(failures.size(), [&](std::size_t k) {
    const long killAt = kills[k];
    const std::string op = Describe(ops[static_cast<std::size_t>(killAt - 1)]);
    auto fail = [&](const std::string& why) {
      failures[k] = fmt::format("kill before op {} ({}): {}", killAt, op, why);
    };
    e2e::GameProcess game;
    const fs::path trace = game.dir().string() + ".trace";
    const int killed = game.Run(args, HookEnv(game.dir(), killAt, trace)).exitCode;
    fs::remove(trace);
    if (killed != 137) {
      fail("the run was not killed");
      return;
    }
    // The next start settles the continue (and resumes the run if it was saved).
    const auto started = game.Run({"--headless", "--mute", "--seconds", "3"});
    if (started.exitCode != 0) {
      fail("the start failed: " + started.err.substr(0, 300));
      return;
    }
    const auto replay = game.ReadJson("replay.json");
    const auto& events = replay["events"];
    const bool resumed = fs::exists(game.dir() / "Dragon_data_stage");
    int continues = 0;
    for (const auto& e : events) continues += e["kind"] == "continue";
    if (!resumed && !events.empty() && events.back()["kind"] == "continue") {
      fail("the continue was given back, but the replay still claims it");
      return;
    }
    if (resumed && continues == 0) {
      fail("the continued run came back, but the replay lost its continue");
      return;
    }
    const auto verified = game.Run({"--verify", (game.dir() / "replay.json").string()});
    if (verified.exitCode != 0) fail("the replay does not verify: " + verified.out + verified.err.substr(0, 300));
  });
  const std::string report = Joined(failures);
  EXPECT_TRUE(report.empty()) << failures.size() << " kill points:\n" << report;
}

}  // namespace

namespace {

// The bot clears the first boss stage (in two volleys); the process is killed before each rename and
// unlink of that run in turn and started again, which resumes the stage if its save is still there and
// flies the cut volley again. Afterwards the stage is recorded as cleared exactly when its one reward
// is in the profile: a kill in the clear neither loses the reward nor pays it again.
TEST_F(KillAtEveryWrite, AKillAnywhereInABossClearPaysItsRewardOnce) {
  const std::vector<std::string> args{"--headless", "--mute", "--autoplay", "--boss", "A-01", "--seed", "1"};
  e2e::GameProcess reference;
  const fs::path refTrace = reference.dir().string() + ".trace";
  const auto ref = reference.Run(args, HookEnv(reference.dir(), 0, refTrace));
  ASSERT_EQ(ref.exitCode, 0) << ref.err;
  ASSERT_NE(ref.out.find("\"cleared\":true"), std::string::npos) << ref.out;
  const auto ops = Lines(ReadText(refTrace));
  fs::remove(refTrace);
  std::vector<long> kills;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const std::string op = Describe(ops[i]);
    if (op.rfind("rename ", 0) == 0 || op.rfind("unlink ", 0) == 0) kills.push_back(static_cast<long>(i + 1));
  }
  ASSERT_GT(kills.size(), 5u);

  std::vector<std::string> failures(kills.size());
  InParallel(kills.size(), [&](std::size_t i) {
    e2e::GameProcess game;
    const fs::path trace = game.dir().string() + ".trace";
    const int killed = game.Run(args, HookEnv(game.dir(), kills[i], trace)).exitCode;
    fs::remove(trace);
    if (killed != 137) {
      failures[i] = fmt::format("kill before op {}: the run was not killed ({})", kills[i], killed);
      return;
    }
    const auto script = game.WriteScript("after.txt", "wait 30\ndump after.json\n");
    const auto restart = game.Run({"--headless", "--mute", "--seed", "1", "--script", script.string()});
    if (restart.exitCode != 0) {
      failures[i] = fmt::format("kill before op {}: the restart failed: {}", kills[i], restart.err.substr(0, 300));
      return;
    }
    const auto profile = game.ReadJson("after.json")["profile"];
    int items = 0;
    for (const auto& [name, count] : profile["itemCounts"].items()) items += count.get<int>();
    const bool cleared = !profile["bossStages"].empty() && profile["bossStages"][0]["clearShotCount"].get<int>() > 0;
    if (items != (cleared ? 1 : 0))
      failures[i] = fmt::format("kill before op {} ({}): {} reward items with the stage {}", kills[i],
                                Describe(ops[static_cast<std::size_t>(kills[i] - 1)]), items,
                                cleared ? "cleared" : "not cleared");
  });
  const std::string report = Joined(failures);
  EXPECT_TRUE(report.empty()) << kills.size() << " kill points:\n" << report;
}

}  // namespace
