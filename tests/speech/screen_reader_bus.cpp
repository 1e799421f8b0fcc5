// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop's accessibility bus as a screen reader leaves it, for the test of a game
// that speaks by itself: takes the name org.a11y.Bus on the session bus that
// DBUS_SESSION_BUS_ADDRESS gives and answers the question of org.a11y.Status's
// ScreenReaderEnabled with the value given, until it is ended.
//
//   screen_reader_bus on|off     prints "ready" once the name is its own
#include <dbus/dbus.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kProperties = "org.freedesktop.DBus.Properties";

DBusMessage* answer(DBusMessage* question, bool screenReader) {
  const char* interface = nullptr;
  const char* property = nullptr;
  if (dbus_message_get_args(question, nullptr, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property,
                            DBUS_TYPE_INVALID) == 0 ||
      std::strcmp(interface, "org.a11y.Status") != 0 || std::strcmp(property, "ScreenReaderEnabled") != 0) {
    return dbus_message_new_error(question, DBUS_ERROR_UNKNOWN_PROPERTY, "no such property");
  }
  DBusMessage* reply = dbus_message_new_method_return(question);
  DBusMessageIter arguments;
  DBusMessageIter variant;
  const dbus_bool_t value = screenReader ? 1 : 0;
  dbus_message_iter_init_append(reply, &arguments);
  dbus_message_iter_open_container(&arguments, DBUS_TYPE_VARIANT, DBUS_TYPE_BOOLEAN_AS_STRING, &variant);
  dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &value);
  dbus_message_iter_close_container(&arguments, &variant);
  return reply;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "on") != 0 && std::strcmp(argv[1], "off") != 0)) {
    std::fprintf(stderr, "usage: screen_reader_bus on|off\n");
    return 2;
  }
  const bool screenReader = std::strcmp(argv[1], "on") == 0;
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_bus_get(DBUS_BUS_SESSION, &error);
  if (bus == nullptr || dbus_bus_request_name(bus, "org.a11y.Bus", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
                            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
    std::fprintf(stderr, "screen_reader_bus: %s\n", error.message != nullptr ? error.message : "name taken");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  while (dbus_connection_read_write(bus, -1) != 0) {
    while (DBusMessage* question = dbus_connection_pop_message(bus)) {
      if (dbus_message_is_method_call(question, kProperties, "Get") != 0 &&
          std::strcmp(dbus_message_get_path(question), "/org/a11y/bus") == 0) {
        DBusMessage* reply = answer(question, screenReader);
        dbus_connection_send(bus, reply, nullptr);
        dbus_message_unref(reply);
      }
      dbus_message_unref(question);
    }
  }
  return 0;
}
