/*
 * Converts a stage layout between its JSON text and BossStageData. FromJson checks size and
 * nesting before parsing, then passes the members through one Reader, whose ok flag and first
 * error message are shared by all the reads; the outcome is decided once, after the last of them.
 * ToJson writes the same member names, so a member added to one function needs its counterpart in
 * the other.
 */
#include "boss/BossStageData.h"

#include <fmt/format.h>

#include "engine/io/Json.h"
#include "engine/io/JsonFields.h"

namespace qb {
namespace {

using engine::Json;

// Collects failures instead of returning them: after one, further reads may still run, but
// FromJson then discards their results. error may be null.
struct Reader {
  std::string* error;
  bool ok = true;

  void Fail(std::string_view what) {
    // Only the first failure writes its message, so later ones do not hide the cause.
    if (ok && error) *error = std::string(what);
    ok = false;
  }
  // Null means the member is absent, which the readers accept by leaving out as it was.
  const Json* Member(const Json& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
  }
  void Floats(const Json& object, const char* name, std::vector<float>& out) {
    if (const Json* m = Member(object, name)) {
      auto v = engine::json::ReadArray<float>(*m, [](const Json& e) { return engine::json::ReadFloat(e); });
      if (!v) return Fail(fmt::format("\"{}\" must be a list of numbers", name));
      // Assigned only after the whole list has been read, so a bad element leaves out unchanged.
      out = std::move(*v);
    }
  }
  void Ints(const Json& object, const char* name, std::vector<int>& out) {
    if (const Json* m = Member(object, name)) {
      auto v = engine::json::ReadArray<int>(*m, [](const Json& e) { return engine::json::ReadInt(e); });
      if (!v) return Fail(fmt::format("\"{}\" must be a list of integers", name));
      out = std::move(*v);
    }
  }
  void Int(const Json& object, const char* name, int& out) {
    if (const Json* m = Member(object, name)) {
      const auto v = engine::json::ReadInt(*m);
      if (!v) return Fail(fmt::format("\"{}\" must be an integer", name));
      out = *v;
    }
  }
  void Float(const Json& object, const char* name, float& out) {
    if (const Json* m = Member(object, name)) {
      const auto v = engine::json::ReadFloat(*m);
      if (!v) return Fail(fmt::format("\"{}\" must be a number", name));
      out = *v;
    }
  }
  void String(const Json& object, const char* name, std::string& out) {
    if (const Json* m = Member(object, name)) {
      auto v = engine::json::ReadString(*m);
      if (!v) return Fail(fmt::format("\"{}\" must be a text", name));
      out = std::move(*v);
    }
  }
  // Reads a list of objects, with readOne filling a default-constructed record for each element. A
  // member missing there keeps its default: a move animation without Duration gets 0, which
  // ValidateLayout then refuses.
  template <class T, class F>
  void Records(const Json& object, const char* name, std::vector<T>& out, F readOne) {
    const Json* m = Member(object, name);
    if (!m) return;
    if (!m->is_array()) return Fail(fmt::format("\"{}\" must be a list", name));
    for (const Json& e : *m) {
      if (!e.is_object()) return Fail(fmt::format("every element of \"{}\" must be an object", name));
      T record;
      readOne(e, record);
      // readOne's result is not used, so its failures show only in ok. The flag may also be false
      // from an earlier member, and then the loop ends after one element.
      if (!ok) return;
      out.push_back(std::move(record));
    }
  }
};

}  // namespace

std::optional<BossStageData> BossStageData::FromJson(std::string_view text, std::string* error) {
  // Layouts nest four deep (layout, object list, object, index list) and are a few kilobytes.
  if (text.size() > MAX_FILE_BYTES || !engine::json::NestingAtMost(text, 4)) {
    if (error) *error = "larger or deeper than a stage layout";
    return std::nullopt;
  }
  const auto root = engine::ParseJsonObject(text, error);
  if (!root) return std::nullopt;
  BossStageData data;
  Reader r{error};
  r.Floats(*root, "Positions", data.Positions);
  r.Floats(*root, "Scales", data.Scales);
  r.Records(*root, "Objects", data.Objects, [&r](const Json& e, Object& o) {
    r.String(e, "Name", o.Name);
    r.Ints(e, "PositionIndexes", o.PositionIndexes);
    r.Ints(e, "ScaleIndexes", o.ScaleIndexes);
  });
  r.Records(*root, "MoveAnimations", data.MoveAnimations, [&r](const Json& e, MoveAnimation& a) {
    r.Int(e, "Index", a.Index);
    r.Floats(e, "Value", a.Value);
    r.Float(e, "Duration", a.Duration);
  });
  r.Records(*root, "RotateAnimations", data.RotateAnimations, [&r](const Json& e, RotateAnimation& a) {
    r.Int(e, "Index", a.Index);
    r.Float(e, "Duration", a.Duration);
  });
  // The one check for all the reads above; without it a partly filled layout would be returned.
  if (!r.ok) return std::nullopt;
  return data;
}

std::string BossStageData::ToJson() const {
  using engine::OrderedJson;
  const auto floats = [](const std::vector<float>& v) {
    OrderedJson a = OrderedJson::array();
    for (float f : v) a.push_back(engine::json::FloatValue(f));
    return a;
  };
  // Members are assigned in the order the file should show them, so moving these blocks changes
  // the output.
  OrderedJson j;
  j["Positions"] = floats(Positions);
  j["Scales"] = floats(Scales);
  // Made an array up front so that a layout with no objects still writes an empty list.
  j["Objects"] = OrderedJson::array();
  for (const auto& o : Objects) {
    OrderedJson e;
    e["Name"] = o.Name;
    e["PositionIndexes"] = o.PositionIndexes;
    e["ScaleIndexes"] = o.ScaleIndexes;
    j["Objects"].push_back(std::move(e));
  }
  j["MoveAnimations"] = OrderedJson::array();
  for (const auto& a : MoveAnimations) {
    OrderedJson e;
    e["Index"] = a.Index;
    e["Value"] = floats(a.Value);
    e["Duration"] = engine::json::FloatValue(a.Duration);
    j["MoveAnimations"].push_back(std::move(e));
  }
  j["RotateAnimations"] = OrderedJson::array();
  for (const auto& a : RotateAnimations) {
    OrderedJson e;
    e["Index"] = a.Index;
    e["Duration"] = engine::json::FloatValue(a.Duration);
    j["RotateAnimations"].push_back(std::move(e));
  }
  return engine::JsonToText(j);
}

}  // namespace qb
