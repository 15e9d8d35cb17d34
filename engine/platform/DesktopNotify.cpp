/*
 * Shows desktop notifications by making a blocking Notify call on the D-Bus session bus. Send
 * takes the connection from Bus, which connects on first use and remembers a failure, then checks
 * the text, has BuildNotify fill in the arguments and waits for the reply. Shutdown closes the
 * connection and also forgets a failure, so a later Send tries to connect again. The connection
 * and the failure flag are plain globals without a lock, so calls must not overlap between
 * threads.
 */
#include "engine/platform/DesktopNotify.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/Logging.h"

namespace engine::DesktopNotify {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kAppName = "Quellbrand";
constexpr const char* kIcon = "quellbrand";
constexpr const char* kDesktopEntry = "quellbrand";
// How long one call may wait for the service; a desktop's service answers in milliseconds.
constexpr int kReplyTimeoutMs = 2000;

DBusConnection* gBus = nullptr;
bool gNoBus = false;  // tried and failed: not tried again in this run

DBusConnection* Bus() {
  // After a failed attempt gBus is still null, so this returns null at once without logging again.
  if (gBus || gNoBus) return gBus;
  // Without an address libdbus would try to start a bus of its own through X11; a game does not.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) {
    log::Info("No session bus (DBUS_SESSION_BUS_ADDRESS is unset): notifications are only logged");
    gNoBus = true;
    return nullptr;
  }
  DBusError error;
  dbus_error_init(&error);
  // A private connection belongs to this code alone, which is what allows Shutdown to close it; a
  // shared one from libdbus must not be closed by its users.
  gBus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  if (!gBus) {
    log::Warn("Cannot reach the session bus for notifications: {}", error.message ? error.message : "unknown");
    // Comes after the log line, because error.message belongs to the error and is released here.
    dbus_error_free(&error);
    gNoBus = true;
    return nullptr;
  }
  // libdbus by default ends the process when a bus connection obtained this way is lost; losing
  // notifications must not end the game.
  dbus_connection_set_exit_on_disconnect(gBus, FALSE);
  return gBus;
}

// Appends one key with its value wrapped in a variant. type and typeSignature have to name the
// same type, and value points to the value itself, so for a string it is the address of a char
// pointer. The containers close from the inside out. After a false result the message is
// incomplete and has to be dropped, as Send does.
bool AppendDictEntry(DBusMessageIter* dict, const char* key, int type, const char* typeSignature, const void* value) {
  DBusMessageIter entry, variant;
  if (!dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry)) return false;
  if (!dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key)) return false;
  if (!dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, typeSignature, &variant)) return false;
  if (!dbus_message_iter_append_basic(&variant, type, value)) return false;
  if (!dbus_message_iter_close_container(&entry, &variant)) return false;
  return dbus_message_iter_close_container(dict, &entry);
}

// The order of the appends is the signature of Notify, susssasa{sv}i, so moving, adding or leaving
// out one changes the call. False means that libdbus ran out of memory.
bool BuildNotify(DBusMessage* message, const std::string& title, const std::string& body) {
  DBusMessageIter args;
  dbus_message_iter_init_append(message, &args);
  const char* app = kAppName;
  // Zero asks for a new notification instead of replacing one already shown.
  const std::uint32_t replaces = 0;
  const char* icon = kIcon;
  const char* summary = title.c_str();
  const char* text = body.c_str();
  const std::int32_t expire = -1;  // the desktop's default
  if (!dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app)) return false;
  if (!dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces)) return false;
  if (!dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon)) return false;
  if (!dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary)) return false;
  if (!dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &text)) return false;
  DBusMessageIter actions;
  // No buttons are offered, but the array is still a required argument, so it is opened and closed
  // empty.
  if (!dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &actions)) return false;
  if (!dbus_message_iter_close_container(&args, &actions)) return false;
  DBusMessageIter hints;
  if (!dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints)) return false;
  const char* entry = kDesktopEntry;
  if (!AppendDictEntry(&hints, "desktop-entry", DBUS_TYPE_STRING, DBUS_TYPE_STRING_AS_STRING, &entry)) return false;
  if (!dbus_message_iter_close_container(&args, &hints)) return false;
  return dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
}

}  // namespace

bool Send(std::string_view title, std::string_view body) {
  DBusConnection* bus = Bus();
  if (!bus) return false;
  // The bus only carries valid UTF-8; texts come from the game's tables, but a bad byte must not abort.
  const std::string summary(title), text(body);
  // The std::string copies provide the terminating NUL these calls need, which a string_view may
  // lack.
  if (!dbus_validate_utf8(summary.c_str(), nullptr) || !dbus_validate_utf8(text.c_str(), nullptr)) {
    log::Warn("Notification not sent: its text is not UTF-8");
    return false;
  }
  DBusMessage* message = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
  if (!message) return false;
  if (!BuildNotify(message, summary, text)) {
    dbus_message_unref(message);
    log::Warn("Notification not sent: out of memory");
    return false;
  }
  DBusError error;
  dbus_error_init(&error);
  // Blocks the calling thread until an answer or the timeout. An error reply from the service also
  // comes back as null, with its text in error.
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, message, kReplyTimeoutMs, &error);
  // Released before the result is examined, so success and failure both give up the message.
  dbus_message_unref(message);
  if (!reply) {
    log::Warn("The desktop's notification service did not take the notification: {}",
              error.message ? error.message : "no answer");
    dbus_error_free(&error);
    return false;
  }
  // The reply only confirms delivery; its content is not read, so the notification cannot be
  // replaced or closed later.
  dbus_message_unref(reply);
  return true;
}

void Shutdown() {
  if (gBus) {
    // A private connection has to be closed before its last reference is dropped.
    dbus_connection_close(gBus);
    dbus_connection_unref(gBus);
    gBus = nullptr;
  }
  gNoBus = false;
}

}  // namespace engine::DesktopNotify
