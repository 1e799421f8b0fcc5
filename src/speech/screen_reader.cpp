// SPDX-License-Identifier: GPL-2.0-or-later
#include "speech/screen_reader.h"

#include <cstdlib>

#if defined(ZORVANA_DBUS)
#include <dbus/dbus.h>
#include "speech/library_symbol.h"
#endif

namespace zorvana::speech {

namespace {

// D-Bus's escaping of a value in an address: bytes other than these as %XX.
std::string escapedAddressValue(std::string_view value) {
  static constexpr std::string_view kPlain = "-_/\\.*";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
        kPlain.find(c) != std::string_view::npos) {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHex[byte >> 4U];
      escaped += kHex[byte & 0xFU];
    }
  }
  return escaped;
}

}  // namespace

std::optional<std::string> sessionBusAddress(const char* busAddress, const char* runtimeFolder) {
  if (busAddress != nullptr && *busAddress != '\0') {
    // A list of addresses is tried in turn by the library: every one must be a local socket.
    const std::string_view addresses = busAddress;
    std::size_t start = 0;
    while (start <= addresses.size()) {
      const std::size_t end = std::min(addresses.find(';', start), addresses.size());
      const std::string_view one = addresses.substr(start, end - start);
      if (!one.empty() && !one.starts_with("unix:")) return std::nullopt;
      start = end + 1;
    }
    return std::string(addresses);
  }
  if (runtimeFolder == nullptr || *runtimeFolder != '/') return std::nullopt;
  return "unix:path=" + escapedAddressValue(std::string(runtimeFolder) + "/bus");
}

#if defined(ZORVANA_DBUS)
namespace {

// The few functions of the bus library needed, found in it at run time: a game that
// is asked to speak, or that speaks already, never loads it.
struct DbusLibrary {
  decltype(&dbus_error_init) errorInit = nullptr;
  decltype(&dbus_error_free) errorFree = nullptr;
  decltype(&dbus_connection_open_private) openPrivate = nullptr;
  decltype(&dbus_connection_set_exit_on_disconnect) setExitOnDisconnect = nullptr;
  decltype(&dbus_connection_close) close = nullptr;
  decltype(&dbus_connection_unref) unref = nullptr;
  decltype(&dbus_message_new_method_call) newMethodCall = nullptr;
  decltype(&dbus_message_set_auto_start) setAutoStart = nullptr;
  decltype(&dbus_message_append_args) appendArgs = nullptr;
  decltype(&dbus_connection_send_with_reply_and_block) call = nullptr;
  decltype(&dbus_message_unref) messageUnref = nullptr;
  decltype(&dbus_message_iter_init) iterInit = nullptr;
  decltype(&dbus_message_iter_get_arg_type) iterArgType = nullptr;
  decltype(&dbus_message_iter_recurse) iterRecurse = nullptr;
  decltype(&dbus_message_iter_get_basic) iterGetBasic = nullptr;
};

bool loadDbus(DbusLibrary& d) {
  void* library = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  return findFunction(library, "dbus_error_init", d.errorInit) &&
         findFunction(library, "dbus_error_free", d.errorFree) &&
         findFunction(library, "dbus_connection_open_private", d.openPrivate) &&
         findFunction(library, "dbus_connection_set_exit_on_disconnect", d.setExitOnDisconnect) &&
         findFunction(library, "dbus_connection_close", d.close) &&
         findFunction(library, "dbus_connection_unref", d.unref) &&
         findFunction(library, "dbus_message_new_method_call", d.newMethodCall) &&
         findFunction(library, "dbus_message_set_auto_start", d.setAutoStart) &&
         findFunction(library, "dbus_message_append_args", d.appendArgs) &&
         findFunction(library, "dbus_connection_send_with_reply_and_block", d.call) &&
         findFunction(library, "dbus_message_unref", d.messageUnref) &&
         findFunction(library, "dbus_message_iter_init", d.iterInit) &&
         findFunction(library, "dbus_message_iter_get_arg_type", d.iterArgType) &&
         findFunction(library, "dbus_message_iter_recurse", d.iterRecurse) &&
         findFunction(library, "dbus_message_iter_get_basic", d.iterGetBasic);
}

// Long enough for a busy desktop to answer, short enough not to hold up the start.
constexpr int kAnswerWait_ms = 500;

// Sends `question`, which it lets go of, and waits for the answer: null when none
// comes in time.
DBusMessage* answerTo(const DbusLibrary& d, DBusConnection* bus, DBusMessage* question) {
  DBusError error;
  d.errorInit(&error);
  DBusMessage* answer = d.call(bus, question, kAnswerWait_ms, &error);
  d.errorFree(&error);
  d.messageUnref(question);
  return answer;
}

// The greeting that a bus wants before any other question, sent here rather than by
// the library's own call, which would wait 25 seconds for a bus that does not answer.
bool greet(const DbusLibrary& d, DBusConnection* bus) {
  DBusMessage* hello =
      d.newMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello");
  if (hello == nullptr) return false;
  DBusMessage* answer = answerTo(d, bus, hello);
  if (answer == nullptr) return false;
  d.messageUnref(answer);
  return true;
}

bool askScreenReaderEnabled(const DbusLibrary& d, DBusConnection* bus) {
  DBusMessage* question =
      d.newMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get");
  if (question == nullptr) return false;
  // An accessibility bus that is not running is not started for the question: no
  // screen reader can be running without it.
  d.setAutoStart(question, 0);
  const char* interface = "org.a11y.Status";
  const char* property = "ScreenReaderEnabled";
  if (d.appendArgs(question, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property, DBUS_TYPE_INVALID) ==
      0) {
    d.messageUnref(question);
    return false;
  }
  DBusMessage* answer = answerTo(d, bus, question);
  if (answer == nullptr) return false;
  bool enabled = false;
  DBusMessageIter variant;
  DBusMessageIter value;
  if (d.iterInit(answer, &variant) != 0 && d.iterArgType(&variant) == DBUS_TYPE_VARIANT) {
    d.iterRecurse(&variant, &value);
    if (d.iterArgType(&value) == DBUS_TYPE_BOOLEAN) {
      dbus_bool_t on = 0;
      d.iterGetBasic(&value, &on);
      enabled = on != 0;
    }
  }
  d.messageUnref(answer);
  return enabled;
}

}  // namespace

bool screenReaderRunning() {
  // NOLINTBEGIN(concurrency-mt-unsafe): read at the start, before any thread
  const auto address =
      sessionBusAddress(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"));
  // NOLINTEND(concurrency-mt-unsafe)
  if (!address) return false;
  static DbusLibrary d;
  static const bool loaded = loadDbus(d);
  if (!loaded) return false;
  DBusError error;
  d.errorInit(&error);
  DBusConnection* bus = d.openPrivate(address->c_str(), &error);
  d.errorFree(&error);
  if (bus == nullptr) return false;
  // A bus that goes away must not end the game.
  d.setExitOnDisconnect(bus, 0);
  const bool enabled = greet(d, bus) && askScreenReaderEnabled(d, bus);
  d.close(bus);
  d.unref(bus);
  return enabled;
}
#else
bool screenReaderRunning() {
  return false;
}
#endif

}  // namespace zorvana::speech
