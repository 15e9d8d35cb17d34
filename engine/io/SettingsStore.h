#pragma once
// The key-value settings store: int, float and string values by key, kept in one SQLite file
// (table prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)), every change committed at once.
//
// Reading a key that holds another type gives the default, as if it were absent. A file that is not a
// database, fails SQLite's integrity check or has a different table layout is renamed aside (".bad",
// ".bad1", ...) with a logged error, and a fresh store is started in its place. If no file can be used at
// all the store keeps values in memory for this session and logs why. No call throws.
//
// Thread-safe (one lock around each call), but meant for the main thread.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SettingsStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  /// Opens (or creates) the store in `file`.
  explicit SettingsStore(std::filesystem::path file);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});

  /// Each returns false (logged) if the value could not be stored.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  /// Stores every pair as a string value in one transaction: afterwards all of them are stored, or (false,
  /// logged) none, even if the process is killed part way.
  bool SetStrings(const std::vector<std::pair<std::string_view, std::string_view>>& values);

  bool HasKey(std::string_view key);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  /// Rows written or deleted through this store since it was opened (tests count saves with it).
  long long Changes();

  /// The database file; empty while the store only lives in memory.
  const std::filesystem::path& File() const { return file_; }
  bool IsPersistent() const { return !file_.empty(); }

  /// Closes the process-wide store; the next Settings() opens it again in the current data folder.
  static void ResetForTests();

 private:
  struct Db;  // the connection and its prepared statements
  std::unique_ptr<Db> db_;
  std::filesystem::path file_;
  std::mutex mutex_;
};

/// The process-wide store in DataDirectory::Path()/prefs.sqlite3, opened on first use.
SettingsStore& Settings();

}  // namespace engine
