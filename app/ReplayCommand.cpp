/*
 * Plays a recorded run back through the normal game host and turns what happened into an exit
 * status. Both entry points load and parse the file first, then pass the recording to Run, which
 * starts the game on a throwaway data directory with autoplay set to follow it. The game reports
 * through a shared ReplayOutcome that Run copies out once RunGame returns. Verification also
 * forces a headless, muted run and compares the outcome with the score and turn stored in the
 * file.
 */
#include "app/ReplayCommand.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/GameHost.h"
#include "app/TerminalText.h"
#include "engine/io/Files.h"
#include "run/Replay.h"
#include "run/DailyDate.h"

namespace app {

namespace {

// Null means the reason is already on stderr, so callers just return 2.
std::shared_ptr<const qb::Replay> Load(const std::string& file) {
  const auto text = engine::Files::ReadAll(file);
  if (!text) {
    std::cerr << "quellbrand: cannot read the replay " << EscapeForTerminal(file) << "\n";
    return nullptr;
  }
  std::string why;
  auto replay = qb::Replay::Parse(*text, why);
  if (!replay) {
    std::cerr << "quellbrand: the replay " << EscapeForTerminal(file) << " is damaged: " << EscapeForTerminal(why)
              << "\n";
    return nullptr;
  }
  return std::make_shared<const qb::Replay>(std::move(*replay));
}

/// A fresh data directory for one playback, removed afterwards.
class TempDataDir {
 public:
  TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quellbrand-replay-XXXXXX").string();
    // mkdtemp overwrites the X's in place, hence the writable string; on failure the path stays
    // empty, which Run checks.
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~TempDataDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

struct Playback {
  int status = 0;
  ReplayOutcome outcome;
};

std::optional<Playback> Run(const Options& options, const Content& content, std::shared_ptr<const qb::Replay> replay) {
  TempDataDir dir;
  if (dir.path().empty()) {
    std::cerr << "quellbrand: cannot make a temporary data directory for the replay\n";
    return std::nullopt;
  }
  Options o = options;
  o.dataDir = dir.path().string();
  // Starts from default autoplay settings so that other autoplay flags on the command line cannot
  // mix with the recording.
  o.autoplay = AutoplayOptions{};
  o.autoplay.enabled = true;
  o.autoplay.replay = std::move(replay);
  o.autoplay.outcome = std::make_shared<ReplayOutcome>();
  // A --seed on the command line must not reach the playback.
  o.seed.reset();
  // A daily run's board comes from its day, whatever today is.
  if (o.autoplay.replay->mode == qb::ModeType::Daily) qb::daily::SetDateOverride(o.autoplay.replay->dailyDate);
  Playback p;
  p.status = RunGame(o, content);
  p.outcome = *o.autoplay.outcome;
  return p;
}

}  // namespace

int PlayReplay(const Options& options, const Content& content) {
  auto replay = Load(options.replayFile);
  if (!replay) return 2;
  const auto p = Run(options, content, replay);
  if (!p) return 1;
  if (p->status != 0) return 1;
  std::cout << fmt::format("score {} turn {}", p->outcome.score, p->outcome.turn) << "\n";
  if (!p->outcome.diverged.empty()) {
    std::cerr << "quellbrand: the replay went another way: " << p->outcome.diverged << "\n";
    return 1;
  }
  return 0;
}

int VerifyReplay(const Options& options, const Content& content) {
  auto replay = Load(options.replayFile);
  if (!replay) return 2;
  Options o = options;
  o.headless = true;
  o.mute = true;
  const auto p = Run(o, content, replay);
  if (!p) return 1;
  const ReplayOutcome& r = p->outcome;
  // Equal numbers are not enough: a run that reaches the claimed score and turn but has not ended,
  // or that diverged, does not match.
  const bool match =
      p->status == 0 && r.ended && r.diverged.empty() && r.score == replay->score && r.turn == replay->turn;
  std::cout << fmt::format("score {} turn {} (claimed score {} turn {}): {}", r.score, r.turn, replay->score,
                           replay->turn, match ? "verified" : "does not match")
            << "\n";
  if (!r.diverged.empty()) std::cerr << "quellbrand: the replay went another way: " << r.diverged << "\n";
  return match ? 0 : 1;
}

}  // namespace app
