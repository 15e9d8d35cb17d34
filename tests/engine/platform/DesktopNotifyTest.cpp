// Desktop notifications over a private session bus: what the notification service receives, and the
// answers without a service or without a bus.
#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/DesktopNotify.h"

// Passed to the spawned daemon so that it runs with the test's own environment.
extern char** environ;

namespace {

/// A bus of its own for the test (dbus-daemon), its address in DBUS_SESSION_BUS_ADDRESS while it lives.
class PrivateBus {
 public:
  // Starts the daemon with its standard output on a pipe, reads the one line holding the bus
  // address and puts that address in the environment, where clients of the session bus look for
  // it.
  PrivateBus() {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 of the child becomes the write end, matching `--print-address=1`.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"), const_cast<char*>("--nofork"),
                    const_cast<char*>("--print-address=1"), nullptr};
    const int rc = posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end. Otherwise a daemon that exits without
    // printing would never give end of file, and the read loop below would hang.
    close(fds[1]);
    if (rc != 0) {
      // After a failed spawn the pid has no defined value. With -1, `ok()` is false and the
      // destructor signals no process.
      pid_ = -1;
      close(fds[0]);
      return;
    }
    std::string line;
    // Read byte by byte up to the newline, because the daemon keeps running with the pipe open and
    // end of file would not come.
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    address_ = line;
    if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) old_ = old;
    setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
  }
  ~PrivateBus() {
    // The sender is shut down first, while the daemon is still running and the address still
    // points to it.
    engine::DesktopNotify::Shutdown();
    if (old_)
      setenv("DBUS_SESSION_BUS_ADDRESS", old_->c_str(), 1);
    else
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Collects the child's exit status so that no zombie process remains.
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ok() const { return pid_ > 0 && !address_.empty(); }

 private:
  pid_t pid_ = -1;
  std::string address_;
  std::optional<std::string> old_;
};

// The `Notify` arguments that the tests compare, filled in by `Answer`.
struct Received {
  std::string app, icon, summary, body, desktopEntry;
  std::int32_t expire = 0;
};

/// The notification service's part: takes the name, answers each Notify with an id and keeps what came.
class FakeNotificationService {
 public:
  // Connects, takes the well-known name and starts the serving thread. The thread starts only if
  // all of that worked, which is why `ok()` can simply ask whether it is joinable.
  FakeNotificationService() {
    DBusError error;
    dbus_error_init(&error);
    // A private connection is not shared with other libdbus users in this process, so the service
    // and the sender do not end up on the same one.
    conn_ = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!conn_) return;
    // By default libdbus ends the process when a bus connection is lost, which would take the
    // whole test program down.
    dbus_connection_set_exit_on_disconnect(conn_, FALSE);
    if (dbus_bus_request_name(conn_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
        DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
      return;
    thread_ = std::thread([this] { Serve(); });
  }
  // The order matters: the thread is stopped and joined before the connection it uses is closed.
  // libdbus also wants a private connection closed before its last reference is dropped.
  ~FakeNotificationService() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (conn_) {
      dbus_connection_close(conn_);
      dbus_connection_unref(conn_);
    }
  }
  bool ok() const { return thread_.joinable(); }
  std::vector<Received> received;  // read after the call has returned (the reply is sent after it is stored)

 private:
  void Serve() {
    while (!stop_) {
      // Waits at most 50 ms for traffic, so `stop_` is noticed soon even on a silent bus. The
      // inner loop then empties the queue, since one read can bring several messages.
      dbus_connection_read_write(conn_, 50);
      while (DBusMessage* m = dbus_connection_pop_message(conn_)) {
        if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) Answer(m);
        dbus_message_unref(m);
      }
    }
  }
  // Walks the arguments in the order of the `Notify` signature: application, replaced id, icon,
  // summary, body, actions, hints, timeout. Each step must advance the iterator exactly once, or
  // all later fields shift.
  void Answer(DBusMessage* m) {
    Received r;
    DBusMessageIter it;
    dbus_message_iter_init(m, &it);
    // Copies a string argument, or gives an empty string for another type. It advances in both
    // cases, so a wrong type spoils only its own field.
    auto str = [&](std::string& out) {
      const char* s = nullptr;
      if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING) dbus_message_iter_get_basic(&it, &s);
      out = s ? s : "";
      dbus_message_iter_next(&it);
    };
    str(r.app);
    dbus_message_iter_next(&it);  // replaces_id
    str(r.icon);
    str(r.summary);
    str(r.body);
    dbus_message_iter_next(&it);  // actions
    DBusMessageIter hints, entry, variant;
    // Hints are an array of dictionary entries, each a string key with a variant value. This takes
    // three levels: the array, the entry and the variant inside it.
    dbus_message_iter_recurse(&it, &hints);
    while (dbus_message_iter_get_arg_type(&hints) == DBUS_TYPE_DICT_ENTRY) {
      dbus_message_iter_recurse(&hints, &entry);
      const char* key = nullptr;
      dbus_message_iter_get_basic(&entry, &key);
      dbus_message_iter_next(&entry);
      dbus_message_iter_recurse(&entry, &variant);
      if (std::string(key) == "desktop-entry" && dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_STRING) {
        const char* v = nullptr;
        dbus_message_iter_get_basic(&variant, &v);
        r.desktopEntry = v;
      }
      dbus_message_iter_next(&hints);
    }
    dbus_message_iter_next(&it);
    if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_INT32) dbus_message_iter_get_basic(&it, &r.expire);
    // Stored before the reply goes out, so a caller that has its answer finds the entry here.
    received.push_back(r);
    DBusMessage* reply = dbus_message_new_method_return(m);
    // The size after the push serves as the id. The first notification gets 1, as 0 is not a valid
    // id.
    const dbus_uint32_t id = static_cast<dbus_uint32_t>(received.size());
    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    dbus_connection_send(conn_, reply, nullptr);
    // Sending only queues the reply; the flush writes it out now.
    dbus_connection_flush(conn_);
    dbus_message_unref(reply);
  }

  DBusConnection* conn_ = nullptr;
  std::thread thread_;
  // Atomic because the test's thread sets it while the serving thread reads it.
  std::atomic<bool> stop_{false};
};

TEST(DesktopNotify, TheNotificationServiceGetsTheTitleTheTextAndTheGamesIcon) {
  PrivateBus bus;
  if (!bus.ok()) GTEST_SKIP() << "dbus-daemon is not installed";
  {
    // Declared inside the block so that the service goes away while the bus lives on, as the last
    // check needs.
    FakeNotificationService service;
    ASSERT_TRUE(service.ok());
    ASSERT_TRUE(engine::DesktopNotify::Send("물고기가 배고파요~!!", "소형물고기 생존시간이 3시간 남았어요!"));
    ASSERT_EQ(service.received.size(), 1u);
    const Received& r = service.received[0];
    EXPECT_EQ(r.app, "Quellbrand");
    EXPECT_EQ(r.icon, "quellbrand");
    EXPECT_EQ(r.summary, "물고기가 배고파요~!!");
    EXPECT_EQ(r.body, "소형물고기 생존시간이 3시간 남았어요!");
    EXPECT_EQ(r.desktopEntry, "quellbrand");
    // A timeout of -1 leaves the display time to the notification service.
    EXPECT_EQ(r.expire, -1);
    EXPECT_FALSE(engine::DesktopNotify::Send("bad \xff text", "x"));  // not UTF-8: refused, nothing sent
  }
  // The bus is there, the service is gone: the call fails instead of waiting.
  EXPECT_FALSE(engine::DesktopNotify::Send("t", "x"));
}

// Covers two kinds of missing bus: no address at all, and an address whose socket does not exist.
// The variable is put back at the end for the tests that follow.
TEST(DesktopNotify, WithoutASessionBusNothingIsSentAndNothingWaits) {
  engine::DesktopNotify::Shutdown();
  const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied into a string because changing the environment can invalidate the pointer from
  // `getenv`.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_FALSE(engine::DesktopNotify::Send("t", "x"));
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quellbrand-bus", 1);
  engine::DesktopNotify::Shutdown();
  EXPECT_FALSE(engine::DesktopNotify::Send("t", "x"));
  engine::DesktopNotify::Shutdown();
  if (saved)
    setenv("DBUS_SESSION_BUS_ADDRESS", saved->c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
