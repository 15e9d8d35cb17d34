/*
 * Turns a replay into one line of JSON and back, and derives the random seed for each stretch of a
 * run. ToJson and Parse mirror each other: a field written only under some condition is optional
 * or read under the matching one, so a change to either needs its counterpart. The helpers throw
 * on bad input, and Parse turns that into its one-line reason. Parse checks form and ranges only;
 * whether the events really lead to the stated score is not tested here.
 */
#include "run/Replay.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/io/DataDirectory.h"
#include "run/DailyDate.h"

namespace qb {

namespace {

constexpr const char* kFormat = "quellbrand-replay";
constexpr int kMaxEvents = 10000000;

// These words are part of the file format: KindFromName must know each of them, and renaming one
// makes existing replays unreadable.
const char* KindName(ReplayEvent::Kind k) {
  switch (k) {
    case ReplayEvent::Kind::Shot:
      return "shot";
    case ReplayEvent::Kind::Item:
      return "item";
    case ReplayEvent::Kind::Continue:
      return "continue";
    case ReplayEvent::Kind::Resume:
      return "resume";
    case ReplayEvent::Kind::Recall:
      return "recall";
  }
  return "shot";
}

std::optional<ReplayEvent::Kind> KindFromName(const std::string& s) {
  if (s == "shot") return ReplayEvent::Kind::Shot;
  if (s == "item") return ReplayEvent::Kind::Item;
  if (s == "continue") return ReplayEvent::Kind::Continue;
  if (s == "resume") return ReplayEvent::Kind::Resume;
  if (s == "recall") return ReplayEvent::Kind::Recall;
  return std::nullopt;
}

// Only the four listed items can appear in an item event; every other name, that of ItemID::None
// included, gives nullopt.
std::optional<ItemID> ItemFromName(const std::string& s) {
  const ItemID items[] = {ItemID::ItemA, ItemID::ItemB, ItemID::ItemC, ItemID::ItemD};
  for (ItemID id : items)
    if (s == ToName(id)) return id;
  return std::nullopt;
}

// Reads a whole number within lo..hi, both included. A missing key throws from at(), and 3.0 is
// refused because the parser holds it as a floating-point value.
int WholeIn(const nlohmann::json& j, const char* key, int lo, int hi) {
  const auto& v = j.at(key);
  if (!v.is_number_integer()) throw std::runtime_error(std::string("\"") + key + "\" is not a whole number");
  const auto n = v.get<long long>();
  if (n < lo || n > hi) throw std::runtime_error(std::string("\"") + key + "\" is out of range");
  return static_cast<int>(n);
}

}  // namespace

std::string Replay::ToJson() const {
  // The ordered variant writes keys in the order they are added; plain nlohmann::json would sort
  // them.
  nlohmann::ordered_json j;
  j["format"] = kFormat;
  // The current version, even for a replay that was read from an older file.
  j["version"] = kVersion;
  j["mode"] = std::string(ToName(mode));
  j["ball"] = ball;
  // null is written out because Parse requires the key to be present.
  j["startBalls"] = startBalls ? nlohmann::ordered_json(*startBalls) : nlohmann::ordered_json(nullptr);
  if (mode == ModeType::Daily) j["date"] = dailyDate;
  // Text keeps all 64 bits even for JSON readers that hold numbers as doubles, which are exact
  // only up to 2^53.
  j["seed"] = std::to_string(seed);
  j["score"] = score;
  j["turn"] = turn;
  // `list` refers into j, whose keys sit in a growing vector: adding another key to j while `list`
  // is in use could leave it dangling. That is why the events come last.
  auto& list = j["events"] = nlohmann::ordered_json::array();
  for (const ReplayEvent& e : events) {
    nlohmann::ordered_json o;
    o["kind"] = KindName(e.kind);
    o["turn"] = e.turn;
    if (e.kind == ReplayEvent::Kind::Shot) {
      o["score"] = e.score;
      o["angles"] = e.angles;
    }
    if (e.kind == ReplayEvent::Kind::Item) {
      o["item"] = std::string(ToName(e.item));
      o["step"] = e.step;
    }
    // A resume carries no tick. For the others a tick of -1 is left out, and so is the Pointer
    // position; Parse falls back to the same defaults when they are absent.
    if (e.kind == ReplayEvent::Kind::Resume) {
      o["pending"] = e.pending;
    } else if (e.tick >= 0) {
      o["tick"] = e.tick;
      if (e.at != ReplayEvent::At::Pointer) o["at"] = e.at == ReplayEvent::At::Gap ? "gap" : "key";
    }
    list.push_back(std::move(o));
  }
  return j.dump() + "\n";
}

std::optional<Replay> Replay::Parse(const std::string& text, std::string& error) {
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object (the file is damaged or not a replay)";
    return std::nullopt;
  }
  // Library errors such as a missing key or a wrong type derive from std::exception too, so the
  // single catch below handles them along with the throws here.
  try {
    if (j.value("format", std::string()) != kFormat) throw std::runtime_error("not a quellbrand replay");
    Replay r;
    // The wide range lets an unsupported version reach the next test, which names it in the
    // message.
    r.version = WholeIn(j, "version", 0, 1 << 30);
    if (r.version < 1 || r.version > kVersion)
      throw std::runtime_error("replay version " + j.at("version").dump() + " is not supported");
    const std::string mode = j.at("mode").get<std::string>();
    if (mode == ToName(ModeType::Normal))
      r.mode = ModeType::Normal;
    else if (mode == ToName(ModeType::Item))
      r.mode = ModeType::Item;
    else if (mode == ToName(ModeType::Daily))
      r.mode = ModeType::Daily;
    else
      throw std::runtime_error("\"mode\" must be Normal, Item or Daily");
    if (r.mode == ModeType::Daily) {
      r.dailyDate = j.at("date").get<std::string>();
      if (!daily::IsDate(r.dailyDate)) throw std::runtime_error("\"date\" is not a date (YYYY-MM-DD)");
    }
    r.ball = WholeIn(j, "ball", 1, 14);
    if (!j.at("startBalls").is_null()) r.startBalls = WholeIn(j, "startBalls", 1, 1000);
    const std::string seed = j.at("seed").get<std::string>();
    // from_chars takes no leading space or sign and reports overflow through ec. It stops quietly
    // at the first non-digit, so "12x" is caught only by comparing `end` with the end of the text.
    auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), r.seed);
    if (seed.empty() || ec != std::errc() || end != seed.data() + seed.size())
      throw std::runtime_error("\"seed\" is not a whole number");
    r.score = WholeIn(j, "score", 0, 1 << 30);
    r.turn = WholeIn(j, "turn", 0, 1 << 30);
    const auto& events = j.at("events");
    if (!events.is_array() || events.size() > kMaxEvents) throw std::runtime_error("\"events\" is not a list");
    for (const auto& o : events) {
      ReplayEvent e;
      const auto kind = KindFromName(o.at("kind").get<std::string>());
      // Recalls came with version 2, so in a version 1 file the word counts as unknown.
      if (!kind || (*kind == ReplayEvent::Kind::Recall && r.version < 2))
        throw std::runtime_error("an event of unknown kind");
      e.kind = *kind;
      e.turn = WholeIn(o, "turn", 0, 1 << 30);
      if (e.kind == ReplayEvent::Kind::Shot) {
        // Optional: without it the score stays -1, meaning not recorded.
        if (o.contains("score")) e.score = WholeIn(o, "score", -1, 1 << 30);
        for (const auto& a : o.at("angles")) {
          const double d = a.get<double>();
          // Checked as a double, before the cast to float.
          if (!std::isfinite(d) || std::fabs(d) > 360) throw std::runtime_error("a shot angle out of range");
          e.angles.push_back(static_cast<float>(d));
        }
        if (e.angles.empty() || e.angles.size() > 16) throw std::runtime_error("a shot without angles");
      }
      if (e.kind == ReplayEvent::Kind::Item) {
        const auto id = ItemFromName(o.at("item").get<std::string>());
        if (!id) throw std::runtime_error("an item event names no item");
        e.item = *id;
        e.step = WholeIn(o, "step", -1, 1 << 30);
      }
      if (e.kind == ReplayEvent::Kind::Resume) {
        if (!o.at("pending").is_boolean()) throw std::runtime_error("a resume without \"pending\"");
        // Version 1 events keep tick -1 even if the key is there. "at" is looked at only beside a
        // tick.
        e.pending = o.at("pending").get<bool>();
      } else if (r.version >= 2 && o.contains("tick")) {
        e.tick = WholeIn(o, "tick", 0, std::numeric_limits<int>::max());
        if (o.contains("at")) {
          const auto& at = o.at("at");
          if (at == "gap")
            e.at = ReplayEvent::At::Gap;
          else if (at == "key")
            e.at = ReplayEvent::At::Key;
          else
            throw std::runtime_error("\"at\" must be gap or key");
        }
      }
      r.events.push_back(std::move(e));
    }
    return r;
  } catch (const std::exception& e) {
    // `error` is set only on failure; a successful parse leaves the caller's string as it was.
    error = e.what();
    return std::nullopt;
  }
}

std::filesystem::path ReplayPath() { return engine::DataDirectory::Path() / "replay.json"; }

// The + 1 keeps the pair (0, 0) from being all zero, which the steps below would map to 0. For one
// run, different indexes never share a seed: the multiplier is odd and each mixing step is
// reversible modulo 2^64.
std::uint64_t ReplayStreamSeed(std::uint64_t runSeed, std::uint64_t index) {
  // SplitMix64 finaliser over the pair: neighbouring indexes give unrelated seeds.
  std::uint64_t z = runSeed + 0x9e3779b97f4a7c15ULL * (index + 1);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace qb
