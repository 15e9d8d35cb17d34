/*
 * Keeps scheduled reminders in a map by id and mirrors that map to a JSON file. The public
 * operations on the pending list call Load first, which reads the file only once, and those that
 * change the map then rewrite the whole file through Save. Update is the step that must be called
 * repeatedly: it takes out the reminders whose time has come, saves, and only then hands them to
 * the presenter.
 */
#include "services/backends/DesktopNotifications.h"

#include "engine/io/DataDirectory.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/DesktopNotify.h"
#include "engine/platform/Logging.h"

namespace qb {

namespace {

constexpr int kFileVersion = 1;

engine::Json ToJson(const NotificationRequest& r) {
  return {{"id", r.id}, {"title", r.title}, {"text", r.text}, {"fireAt", r.fireAt.ToText()}};
}

// An entry counts only when all four members can be read and the time parses; otherwise the caller
// gets nullopt and skips that entry alone.
std::optional<NotificationRequest> FromJson(const engine::Json& j) {
  NotificationRequest r;
  std::string fireAt;
  if (!engine::JsonReadMember(j, "id", r.id) || !engine::JsonReadMember(j, "title", r.title) ||
      !engine::JsonReadMember(j, "text", r.text) || !engine::JsonReadMember(j, "fireAt", fireAt))
    return std::nullopt;
  const auto when = engine::DateTime::FromText(fireAt);
  if (!when) return std::nullopt;
  r.fireAt = *when;
  return r;
}

}  // namespace

bool DesktopNotificationPresenter::Show(const NotificationRequest& request) {
  // True means the desktop took it. On false the reminder's text goes to the log, so it is not
  // lost without a trace.
  if (engine::DesktopNotify::Send(request.title, request.text)) return true;
  engine::log::Info("Reminder: {} - {}", request.title, request.text);
  return false;
}

// A null presenter is replaced by a recording one, so Update can call _presenter without a check.
DesktopNotifications::DesktopNotifications(std::shared_ptr<INotificationPresenter> presenter,
                                           std::filesystem::path file)
    : _presenter(presenter ? std::move(presenter) : std::make_shared<RecordingNotificationPresenter>()),
      _file(std::move(file)) {}

const std::filesystem::path& DesktopNotifications::File() {
  if (_file.empty()) _file = engine::DataDirectory::Path() / kFileName;
  return _file;
}

void DesktopNotifications::Load() {
  if (_loaded) return;
  // Set before reading, so a missing or damaged file is not read again, and later calls work on
  // the map in memory.
  _loaded = true;
  const auto text = engine::Files::ReadSaved(File());
  if (!text) return;  // none scheduled yet (or unreadable: logged by ReadSaved)
  std::string error;
  const auto doc = engine::ParseJsonObject(*text, &error);
  // Stays null both when the text does not parse and when "pending" is absent or not an array;
  // error then holds the reason for the log.
  const engine::Json* list = nullptr;
  if (doc) {
    const auto it = doc->find("pending");
    if (it != doc->end() && it->is_array())
      list = &*it;
    else
      error = "no list of pending notifications";
  }
  if (!list) {
    // The damaged file is moved away first because the next Save writes to the same path and would
    // replace it.
    const auto aside = engine::Files::SetAside(File());
    engine::log::Error(
        "The notification schedule {} is damaged ({}); it was kept as {} and the game starts without "
        "pending reminders",
        File().string(), error, aside ? aside->string() : std::string("(could not be moved)"));
    return;
  }
  for (const engine::Json& entry : *list) {
    if (auto r = FromJson(entry)) {
      // Keyed by id, so if two entries share an id the later one wins.
      _pending[r->id] = std::move(*r);
    } else {
      engine::log::Warn("A damaged entry of the notification schedule was skipped: {}", engine::JsonToText(entry));
    }
  }
}

void DesktopNotifications::Save() {
  engine::Json list = engine::Json::array();
  for (const auto& [id, r] : _pending) list.push_back(ToJson(r));
  const engine::Json doc{{"version", kFileVersion}, {"pending", std::move(list)}};
  if (!engine::Files::WriteAtomic(File(), engine::JsonToText(doc, 1) + "\n"))
    engine::log::Warn("The notification schedule could not be written; reminders may be lost at exit");
}

void DesktopNotifications::Schedule(const NotificationRequest& request) {
  Load();
  // The same reminder asked for again changes nothing on disk.
  if (const auto it = _pending.find(request.id); it != _pending.end() && it->second.title == request.title &&
                                                 it->second.text == request.text && it->second.fireAt == request.fireAt)
    return;
  _pending[request.id] = request;
  Save();
}

void DesktopNotifications::Cancel(int id) {
  Load();
  // The file is rewritten only when something was removed; cancelling an unknown id costs no
  // write.
  if (_pending.erase(id) > 0) Save();
}

void DesktopNotifications::CancelAll() {
  Load();
  if (_pending.empty()) return;
  _pending.clear();
  Save();
}

std::vector<NotificationRequest> DesktopNotifications::Pending() {
  Load();
  std::vector<NotificationRequest> out;
  for (const auto& [id, r] : _pending) out.push_back(r);
  return out;
}

void DesktopNotifications::Update() {
  Load();
  if (_pending.empty()) return;
  const engine::DateTime now = engine::DateTime::Now();
  // Due reminders are collected apart from the map, which lets the file be saved without them
  // before the first one is shown.
  std::vector<NotificationRequest> due;
  for (auto it = _pending.begin(); it != _pending.end();) {
    if (it->second.fireAt <= now) {
      due.push_back(std::move(it->second));
      // erase returns the next iterator; the one passed in is invalid afterwards, so the loop must
      // not increment it.
      it = _pending.erase(it);
    } else {
      ++it;
    }
  }
  if (due.empty()) return;
  // Forgotten first, so a reminder is never shown twice even if the game stops while showing it.
  Save();
  // Read once per batch, with a missing setting counting as on. When off, the due reminders are
  // already gone from the file and will not appear later if the switch is turned back on.
  const bool on = engine::Settings().GetInt(kSwitchKey, 1) == 1;
  for (const NotificationRequest& r : due) {
    if (!on) {
      engine::log::Info("Reminder {} fell due with notifications switched off; not shown", r.id);
      continue;
    }
    if (!_presenter->Show(r)) engine::log::Info("Reminder {} could not reach the desktop", r.id);
    _shown.push_back(r);
  }
}

}  // namespace qb
