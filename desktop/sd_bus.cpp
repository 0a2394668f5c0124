/*
 * Fills one table of sd-bus pointers by looking the symbols up at run time, so that callers go
 * through the table and not through linked symbols. The object that holds it is a function-local
 * static: it is constructed once, even if several threads race to the first call, and all callers
 * share it.
 */
#include "desktop/sd_bus.h"

#include "base/shared_library.h"

namespace desktop {

const SdBus* LoadSdBus() {
  static base::SharedLibrary<SdBus> libsystemd(
      SPINDEX_LIBSYSTEMD, "media keys and the sound panel cannot reach the player",
      [](base::SymbolFinder& find, SdBus& f) {
        // The chain stops at the first lookup that fails, so true means that all of them
        // succeeded. A field added to SdBus needs its own lookup here, or it stays null.
        return find("sd_bus_object_vtable_format", f.object_vtable_format) &&
               find("sd_bus_add_object_vtable", f.add_object_vtable) &&
               find("sd_bus_emit_properties_changed", f.emit_properties_changed) &&
               find("sd_bus_emit_properties_changed_strv", f.emit_properties_changed_strv) &&
               find("sd_bus_emit_signal", f.emit_signal) && find("sd_bus_error_set", f.error_set) &&
               find("sd_bus_flush", f.flush) &&
               find("sd_bus_flush_close_unref", f.flush_close_unref) &&
               find("sd_bus_get_events", f.get_events) && find("sd_bus_get_fd", f.get_fd) &&
               find("sd_bus_get_timeout", f.get_timeout) &&
               find("sd_bus_message_append", f.message_append) &&
               find("sd_bus_message_close_container", f.message_close_container) &&
               find("sd_bus_message_get_bus", f.message_get_bus) &&
               find("sd_bus_message_get_member", f.message_get_member) &&
               find("sd_bus_message_open_container", f.message_open_container) &&
               find("sd_bus_message_read", f.message_read) &&
               find("sd_bus_open_user", f.open_user) && find("sd_bus_process", f.process) &&
               find("sd_bus_reply_method_return", f.reply_method_return) &&
               find("sd_bus_request_name", f.request_name);
      });
  std::string why;
  return libsystemd.Get(why);
}

}  // namespace desktop
