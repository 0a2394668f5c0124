// The part of libsystemd's sd-bus the MPRIS service uses, opened when the service starts (after
// the first frame) instead of being linked into the player.
#pragma once

#include <systemd/sd-bus.h>

#include <string>

namespace desktop {

struct SdBus {
  // The marker a vtable's first entry points to (SD_BUS_VTABLE_START).
  const unsigned* object_vtable_format = nullptr;
  decltype(&sd_bus_add_object_vtable) add_object_vtable = nullptr;
  decltype(&sd_bus_emit_properties_changed) emit_properties_changed = nullptr;
  decltype(&sd_bus_emit_properties_changed_strv) emit_properties_changed_strv = nullptr;
  decltype(&sd_bus_emit_signal) emit_signal = nullptr;
  decltype(&sd_bus_error_set) error_set = nullptr;
  decltype(&sd_bus_flush) flush = nullptr;
  decltype(&sd_bus_flush_close_unref) flush_close_unref = nullptr;
  decltype(&sd_bus_get_events) get_events = nullptr;
  decltype(&sd_bus_get_fd) get_fd = nullptr;
  decltype(&sd_bus_get_timeout) get_timeout = nullptr;
  decltype(&sd_bus_message_append) message_append = nullptr;
  decltype(&sd_bus_message_close_container) message_close_container = nullptr;
  decltype(&sd_bus_message_get_bus) message_get_bus = nullptr;
  decltype(&sd_bus_message_get_member) message_get_member = nullptr;
  decltype(&sd_bus_message_open_container) message_open_container = nullptr;
  decltype(&sd_bus_message_read) message_read = nullptr;
  decltype(&sd_bus_open_user) open_user = nullptr;
  decltype(&sd_bus_process) process = nullptr;
  decltype(&sd_bus_reply_method_return) reply_method_return = nullptr;
  decltype(&sd_bus_request_name) request_name = nullptr;
};

// The functions, libsystemd loaded on the first call; null when it cannot be loaded, which the
// first call says on stderr.
const SdBus* LoadSdBus();

}  // namespace desktop
