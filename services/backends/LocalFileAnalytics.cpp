/*
 * Turns each analytics event into one JSON line and appends it to a local file. The switch is read
 * from the settings at every event, so a change takes effect at once, and the file is opened and
 * closed for each line.
 */
#include "services/backends/LocalFileAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/io/DataDirectory.h"
#include "engine/io/Json.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Logging.h"

namespace qb {

namespace {

/// Appends one whole line; a link in the file's place is refused rather than written through.
bool AppendLine(const std::filesystem::path& file, const std::string& line) {
  // O_APPEND puts each write at the file's current end. Mode 0600 applies only when the file is
  // created here.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    engine::log::Warn("Analytics file {} cannot be opened: {}", file.string(), std::strerror(errno));
    return false;
  }
  std::size_t done = 0;
  bool ok = true;
  // write may take only part of the line, so the loop continues from done; an interrupted call is
  // simply repeated.
  while (done < line.size()) {
    const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      engine::log::Warn("Analytics file {} cannot be written: {}", file.string(), std::strerror(errno));
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool LocalFileAnalytics::Enabled() { return engine::Settings().GetInt(kSwitchKey, 0) == 1; }

void LocalFileAnalytics::SetEnabled(bool on) { engine::Settings().SetInt(kSwitchKey, on ? 1 : 0); }

bool LocalFileAnalytics::Event(std::string_view, std::string_view category, std::string_view action,
                               std::string_view label, std::int64_t value) {
  if (!Enabled()) return true;
  std::string time = engine::DateTime::Now().ToText();
  // Index 10 is the character right after a ten-character date such as 2026-12-25; replacing it
  // with 'T' joins date and time.
  if (time.size() > 10) time[10] = 'T';
  const engine::OrderedJson line{{"time", time},
                                 {"category", std::string(category)},
                                 {"action", std::string(action)},
                                 {"label", std::string(label)},
                                 {"value", value}};
  const std::filesystem::path file = _file.empty() ? engine::DataDirectory::Path() / kFileName : _file;
  // A failed append is logged inside AppendLine and does not change the answer.
  AppendLine(file, engine::JsonToText(line) + "\n");
  return true;
}

}  // namespace qb
