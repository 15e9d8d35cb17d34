/*
 * Keeps typed key/value settings in a single SQLite table. The constructor screens the file, opens
 * it, and moves a damaged one aside to start a new one; if no file can be used it switches to an
 * in-memory database, marked by an empty file_. If that fails as well, db_ stays null, getters
 * return their defaults and setters return false. Calls on the stored values take mutex_, since
 * they share one connection and its prepared statements, and each must leave its statement reset
 * for the next.
 */
#include "engine/io/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/io/DataDirectory.h"
#include "engine/io/Files.h"
#include "engine/io/SaveFailures.h"
#include "engine/platform/Logging.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Damaged sends the constructor down the path that moves the file aside and starts again. Failed
// leaves the file where it is and leads to the in-memory store.
enum class OpenOutcome { Ok, Damaged, Failed };

bool IsDamageCode(int rc) {
  // Extended result codes hold the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
  // 267 & 0xff is 11, which is SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Resets a statement when leaving a call, so no read lock or binding outlives it.
struct ResetOnExit {
  sqlite3_stmt* stmt;
  ~ResetOnExit() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

// Binds text by reference (the caller's view outlives the step). An empty view may carry a null pointer,
// which SQLite would bind as NULL rather than as the empty text.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

void BindKey(sqlite3_stmt* stmt, std::string_view key) { BindText(stmt, 1, key); }

}  // namespace

// Owns the connection and the prepared statements. All pointers start null, so an Open that
// stopped halfway can still be destroyed: SQLite accepts null in both finalize and close.
struct SettingsStore::Db {
  sqlite3* conn = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;

  ~Db() {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // unfinalized ones.
    for (sqlite3_stmt* s : {get, set, has, del, delAll}) sqlite3_finalize(s);
    sqlite3_close(conn);
  }

  // A failed open normally still yields a handle that carries the error text; conn stays null when
  // SQLite could not allocate one.
  std::string Message() const { return conn ? sqlite3_errmsg(conn) : "out of memory"; }

  // Runs one statement and collects the first column of every row.
  int Query(const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(conn, sql, -1, &stmt, nullptr);
    // Nothing to finalize here, since a failed prepare leaves stmt null.
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (rows) {
        const auto* text = sqlite3_column_text(stmt, 0);
        rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
    sqlite3_finalize(stmt);
    // SQLITE_DONE is mapped to SQLITE_OK so that callers can compare with a single success code.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  OpenOutcome Fail(int rc, std::string& problem) {
    problem = Message();
    return IsDamageCode(rc) ? OpenOutcome::Damaged : OpenOutcome::Failed;
  }

  // The table must be exactly what this code writes; anything else is someone else's file.
  bool SchemaMatches(std::string& problem) {
    sqlite3_stmt* stmt = nullptr;
    // The result code is not needed: a failed prepare leaves stmt null, and ok starts from that.
    // "notnull" is quoted because it is an SQL keyword, and cid order is the order of declaration.
    sqlite3_prepare_v2(conn, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid", -1,
                       &stmt, nullptr);
    std::vector<std::string> columns;
    bool ok = stmt != nullptr;
    while (ok && sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* name = sqlite3_column_text(stmt, 0);
      const auto* type = sqlite3_column_text(stmt, 1);
      const std::string col = name ? reinterpret_cast<const char*>(name) : "";
      const std::string decl = type ? reinterpret_cast<const char*>(type) : "";
      const bool notNull = sqlite3_column_int(stmt, 2) != 0;
      const bool pk = sqlite3_column_int(stmt, 3) != 0;
      // The index of the current column. A fourth column passes the three position checks and is
      // caught by the count after the loop, as is a table with too few columns.
      const std::size_t i = columns.size();
      if (i == 0) ok = col == "key" && decl == "TEXT" && pk;
      if (i == 1) ok = col == "type" && decl == "TEXT" && notNull && !pk;
      if (i == 2) ok = col == "value" && !pk;
      columns.push_back(col);
    }
    sqlite3_finalize(stmt);
    if (!ok || columns.size() != 3) {
      problem = "table 'prefs' has an unexpected layout";
      return false;
    }
    return true;
  }

  OpenOutcome Open(const fs::path& file, std::string& problem, bool noFollow) {
    // NOFOLLOW refuses a link anywhere in the name, so callers pass the folder's real path.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (noFollow ? SQLITE_OPEN_NOFOLLOW : 0);
    // Opening does not yet read the file's header, so a file that is no database is normally found
    // out by one of the queries below, with SQLITE_NOTADB.
    int rc = sqlite3_open_v2(file.c_str(), &conn, flags, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, problem);
    sqlite3_extended_result_codes(conn, 1);
    // Waits up to two seconds for another connection's lock. A store that is still busy then ends
    // as Failed, not Damaged, so it is not moved aside while someone else uses it.
    sqlite3_busy_timeout(conn, 2000);
    // A rollback journal with full syncing: a killed process leaves either the old or the new value.
    if ((rc = Query("PRAGMA journal_mode=DELETE")) != SQLITE_OK) return Fail(rc, problem);
    if ((rc = Query("PRAGMA synchronous=FULL")) != SQLITE_OK) return Fail(rc, problem);
    std::vector<std::string> report;
    if ((rc = Query("PRAGMA integrity_check", &report)) != SQLITE_OK) return Fail(rc, problem);
    // A sound database answers with the single row "ok"; otherwise the rows describe problems, and
    // the first one goes into the message.
    if (report.size() != 1 || report[0] != "ok") {
      problem = "integrity check failed: " + (report.empty() ? std::string("no answer") : report[0]);
      return OpenOutcome::Damaged;
    }
    std::vector<std::string> kind;
    if ((rc = Query("SELECT type FROM sqlite_schema WHERE name = 'prefs'", &kind)) != SQLITE_OK) {
      return Fail(rc, problem);
    }
    // No such name yet, as in the empty file CreatePrivate makes. The value column is declared
    // without a type so that SQLite keeps what was bound: the string "42" stays text and is not
    // turned into a number.
    if (kind.empty()) {
      rc = Query("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
      if (rc != SQLITE_OK) return Fail(rc, problem);
    } else if (kind.size() != 1 || kind[0] != "table" || !SchemaMatches(problem)) {
      // SchemaMatches fills in its own reason, so this text is for a 'prefs' that is something
      // else, such as a view.
      if (problem.empty()) problem = "'prefs' is not a table";
      return OpenOutcome::Damaged;
    }
    // Prepared last, because preparing fails while the table does not exist. The insert overwrites
    // type and value together on an existing key, so a key can change from int to string without
    // leaving a second row.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&get, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&set,
         "INSERT INTO prefs(key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&del, "DELETE FROM prefs WHERE key = ?1"},
        {&delAll, "DELETE FROM prefs"},
    };
    for (const auto& [stmt, sql] : statements) {
      if ((rc = sqlite3_prepare_v2(conn, sql, -1, stmt, nullptr)) != SQLITE_OK) return Fail(rc, problem);
    }
    return OpenOutcome::Ok;
  }
};

namespace {

// The suffixes SQLite adds to the database's name for its rollback journal, write-ahead log and
// shared memory file.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

bool IsLink(const fs::path& p) {
  struct stat st {};
  // lstat looks at the link itself, so a link whose target is missing is recognised too.
  return lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// What the store refuses to open through: a link (or anything but a regular file) as the database, or
// a link as one of its journal files. A stray journal link is removed (it is not ours: SQLite would
// write through it); a bad database is reported for setting aside.
bool FileLooksSafe(const fs::path& file, std::string& problem) {
  for (const char* suffix : kCompanions) {
    fs::path companion = file;
    companion += suffix;
    if (IsLink(companion)) {
      log::Error("Settings store journal '{}' is a symbolic link; it is removed, not followed", companion.string());
      Files::Delete(companion);
    }
  }
  struct stat st {};
  // With no file there is nothing to object to: a first start passes here and CreatePrivate makes
  // the file next.
  if (lstat(file.c_str(), &st) != 0) return true;
  if (S_ISLNK(st.st_mode)) {
    problem = "it is a symbolic link, which the store never follows";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    problem = "it is not a regular file";
    return false;
  }
  return true;
}

// The name SQLite opens: the folder's real path, so that refusing links checks only the file itself.
fs::path OpenName(const fs::path& file) {
  std::error_code ec;
  // A bare file name has no parent and is resolved in the current folder. If the folder cannot be
  // resolved, the name is passed on unchanged and Open reports what goes wrong.
  const fs::path dir = fs::canonical(file.has_parent_path() ? file.parent_path() : fs::path("."), ec);
  return ec ? file : dir / file.filename();
}

// A new store file is the player's alone (SQLite gives its journal the same permissions).
void CreatePrivate(const fs::path& file) {
  // O_EXCL makes this fail when something already has the name, so an existing store keeps its
  // content and mode. The failure is ignored because Open follows and gives the outcome. SQLite
  // takes the empty file as a new database.
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) close(fd);
}

// Moves a damaged database and its journal files aside; returns the new name of the database.
std::optional<fs::path> SetDatabaseAside(const fs::path& file) {
  // The database moves first, since its new name decides those of the companions: if "x.db"
  // becomes "x.db.bad", then "x.db-journal" becomes "x.db.bad-journal" and still belongs to it.
  auto aside = Files::SetAside(file);
  if (!aside) return std::nullopt;
  for (const char* suffix : kCompanions) {
    fs::path companion = file;
    companion += suffix;
    if (!Files::Exists(companion)) continue;
    fs::path target = *aside;
    target += suffix;
    std::error_code ec;
    fs::rename(companion, target, ec);
    // A leftover journal would be replayed into the fresh database.
    if (ec && !Files::Delete(companion)) return std::nullopt;
  }
  return aside;
}

}  // namespace

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {
  std::string problem;
  // Starts as Damaged so that a file refused by FileLooksSafe, which is not opened at all, takes
  // the same path as a corrupt one.
  OpenOutcome outcome = OpenOutcome::Damaged;
  if (FileLooksSafe(file_, problem)) {
    CreatePrivate(file_);
    db_ = std::make_unique<Db>();
    outcome = db_->Open(OpenName(file_), problem, true);
  }
  if (outcome == OpenOutcome::Damaged) {
    // Closes the connection before the files are renamed, so SQLite no longer has them open under
    // their old names.
    db_.reset();
    if (auto aside = SetDatabaseAside(file_)) {
      log::Error("Settings store '{}' is damaged ({}); it is kept as '{}' and a new store is started", file_.string(),
                 problem, aside->string());
      CreatePrivate(file_);
      db_ = std::make_unique<Db>();
      // This is the last attempt on disk. If the new store does not open either, whatever the
      // outcome, the code below falls back to memory.
      outcome = db_->Open(OpenName(file_), problem, true);
    } else {
      problem += "; it could not be moved aside";
      outcome = OpenOutcome::Failed;
    }
  }
  if (outcome != OpenOutcome::Ok) {
    log::Error("Settings store '{}' cannot be used ({}); settings are kept in memory for this session", file_.string(),
               problem);
    SaveFailures::Report(file_, "settings store cannot be used: " + problem);
    // Cleared after the report above has used it. From here on an empty path tells
    // ReportWriteFailure that there is no file behind the store.
    file_.clear();
    db_ = std::make_unique<Db>();
    // Link checking is turned off because ":memory:" is a special SQLite name and not a path.
    if (db_->Open(":memory:", problem, false) != OpenOutcome::Ok) {
      log::Error("Settings store in memory failed too: {}", problem);
      db_.reset();
    }
  }
}

// Defined here, where Db is a complete type, because destroying the unique_ptr has to delete one.
SettingsStore::~SettingsStore() = default;

namespace {

// Looks the key up; returns the stored type name, leaving the statement on the row for the caller.
std::optional<std::string> Lookup(sqlite3* conn, sqlite3_stmt* get, std::string_view key) {
  BindKey(get, key);
  const int rc = sqlite3_step(get);
  if (rc == SQLITE_ROW) {
    // Copied into a string below, as SQLite's pointer is valid only until the statement is stepped
    // or reset.
    const auto* type = sqlite3_column_text(get, 0);
    return std::string(type ? reinterpret_cast<const char*>(type) : "");
  }
  if (rc != SQLITE_DONE) log::Error("Settings store: reading '{}' failed: {}", key, sqlite3_errmsg(conn));
  return std::nullopt;
}

}  // namespace

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
  std::lock_guard lock(mutex_);
  if (!db_) return defaultValue;
  // Declared after the lock, so it is destroyed first and the statement is reset while the mutex
  // is still held.
  ResetOnExit reset{db_->get};
  const auto type = Lookup(db_->conn, db_->get, key);
  // Both the stored type name and SQLite's own storage class must agree; a row marked "int" that
  // holds text gives the default.
  if (!type || *type != "int" || sqlite3_column_type(db_->get, 1) != SQLITE_INTEGER) return defaultValue;
  const sqlite3_int64 v = sqlite3_column_int64(db_->get, 1);
  // A stored 3000000000 is above the int maximum of 2147483647 and gives the default instead of a
  // wrapped number.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(v);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
  std::lock_guard lock(mutex_);
  if (!db_) return defaultValue;
  ResetOnExit reset{db_->get};
  const auto type = Lookup(db_->conn, db_->get, key);
  if (!type || *type != "float") return defaultValue;
  switch (sqlite3_column_type(db_->get, 1)) {
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
      return static_cast<float>(sqlite3_column_double(db_->get, 1));
    case SQLITE_NULL:
      return std::numeric_limits<float>::quiet_NaN();  // SQLite keeps a NaN as NULL
    default:
      return defaultValue;
  }
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
  std::lock_guard lock(mutex_);
  if (!db_) return std::string(defaultValue);
  ResetOnExit reset{db_->get};
  const auto type = Lookup(db_->conn, db_->get, key);
  // The column may be read only while the statement stands on a row, so a missing key is treated
  // as SQLITE_NULL without asking SQLite.
  const int storage = type ? sqlite3_column_type(db_->get, 1) : SQLITE_NULL;
  if (!type || *type != "string" || (storage != SQLITE_TEXT && storage != SQLITE_BLOB)) {
    return std::string(defaultValue);
  }
  // The length comes from sqlite3_column_bytes, so zero bytes inside the text survive. SQLite
  // returns a null pointer for an empty blob, which is replaced by "".
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(db_->get, 1));
  return std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(db_->get, 1)));
}

namespace {

// A failed change of the file on disk (a store that lives in memory has no file to fail on).
void ReportWriteFailure(const fs::path& file, sqlite3* conn) {
  if (!file.empty()) SaveFailures::Report(file, std::string("settings store: ") + sqlite3_errmsg(conn));
}

// Runs the insert whose three parameters the caller has already bound. The guard resets the
// statement and clears the bindings on success and failure alike, after the error text has been
// read.
bool Store(sqlite3* conn, sqlite3_stmt* set, std::string_view key, const fs::path& file) {
  ResetOnExit reset{set};
  const int rc = sqlite3_step(set);
  if (rc == SQLITE_DONE) return true;
  log::Error("Settings store: saving '{}' failed: {}", key, sqlite3_errmsg(conn));
  ReportWriteFailure(file, conn);
  return false;
}

}  // namespace

bool SettingsStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  BindKey(db_->set, key);
  // The literal lives as long as the program, so SQLite need not copy it; -1 makes it measure the
  // length itself.
  sqlite3_bind_text(db_->set, 2, "int", -1, SQLITE_STATIC);
  sqlite3_bind_int64(db_->set, 3, value);
  return Store(db_->conn, db_->set, key, file_);
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  BindKey(db_->set, key);
  sqlite3_bind_text(db_->set, 2, "float", -1, SQLITE_STATIC);
  // Widening to double is exact, so GetFloat narrows it back to the same float.
  sqlite3_bind_double(db_->set, 3, static_cast<double>(value));
  return Store(db_->conn, db_->set, key, file_);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  BindKey(db_->set, key);
  sqlite3_bind_text(db_->set, 2, "string", -1, SQLITE_STATIC);
  BindText(db_->set, 3, value);
  return Store(db_->conn, db_->set, key, file_);
}

bool SettingsStore::SetStrings(const std::vector<std::pair<std::string_view, std::string_view>>& values) {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  // IMMEDIATE takes the write lock at the start, so a lock held by another connection shows up
  // here and not after some of the values are written.
  if (db_->Query("BEGIN IMMEDIATE") != SQLITE_OK) {
    log::Error("Settings store: starting a change of {} values failed: {}", values.size(), db_->Message());
    return false;
  }
  for (const auto& [key, value] : values) {
    BindKey(db_->set, key);
    sqlite3_bind_text(db_->set, 2, "string", -1, SQLITE_STATIC);
    BindText(db_->set, 3, value);
    if (!Store(db_->conn, db_->set, key, file_)) {
      // Undoes the keys already stored in this call: if the third of three fails, the first two
      // return to their old values as well.
      db_->Query("ROLLBACK");
      return false;
    }
  }
  if (db_->Query("COMMIT") != SQLITE_OK) {
    log::Error("Settings store: saving {} values together failed: {}", values.size(), db_->Message());
    ReportWriteFailure(file_, db_->conn);
    // A failed COMMIT can leave the transaction open, and later single writes would then become
    // part of it. The rollback comes after the reports because it would replace the error text
    // they read.
    db_->Query("ROLLBACK");
    return false;
  }
  return true;
}

long long SettingsStore::Changes() {
  std::lock_guard lock(mutex_);
  // Counts rows inserted, updated or deleted since this connection was opened. Storing a value
  // equal to the present one is still an update and raises the count.
  return db_ ? static_cast<long long>(sqlite3_total_changes(db_->conn)) : 0;
}

bool SettingsStore::HasKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  ResetOnExit reset{db_->has};
  BindKey(db_->has, key);
  const int rc = sqlite3_step(db_->has);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    log::Error("Settings store: looking up '{}' failed: {}", key, sqlite3_errmsg(db_->conn));
  }
  // A failed lookup is logged and then looks the same to the caller as a missing key.
  return rc == SQLITE_ROW;
}

bool SettingsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  ResetOnExit reset{db_->del};
  BindKey(db_->del, key);
  // Deleting a key that does not exist also ends in SQLITE_DONE, so it counts as success.
  if (sqlite3_step(db_->del) == SQLITE_DONE) return true;
  log::Error("Settings store: deleting '{}' failed: {}", key, sqlite3_errmsg(db_->conn));
  ReportWriteFailure(file_, db_->conn);
  return false;
}

bool SettingsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  ResetOnExit reset{db_->delAll};
  if (sqlite3_step(db_->delAll) == SQLITE_DONE) return true;
  log::Error("Settings store: deleting every key failed: {}", sqlite3_errmsg(db_->conn));
  ReportWriteFailure(file_, db_->conn);
  return false;
}

namespace {
// Holds the shared store in one place, so that Settings() and ResetForTests() work on the same
// pointer.
std::unique_ptr<SettingsStore>& Global() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}
}  // namespace

// Destroys the shared store, so references obtained from Settings() earlier are dangling
// afterwards; the next call to Settings() opens a new one.
void SettingsStore::ResetForTests() { Global().reset(); }

SettingsStore& Settings() {
  auto& store = Global();
  // The data folder is asked for when the store is created; later calls return the existing store
  // without looking at the path again.
  if (!store) store = std::make_unique<SettingsStore>(DataDirectory::Path() / SettingsStore::kFileName);
  return *store;
}

}  // namespace engine
