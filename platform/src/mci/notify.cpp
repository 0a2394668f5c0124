/*
 * Holds at most one waiting window per device in a map under one mutex, and turns the end of a
 * play into a message to that window. Arm fills the device's entry; Settle, Ended or a further Arm
 * posts and erases it, while Disarm only erases. Posting and erasing happen under the same lock,
 * so when two calls race to end a play, the later one finds no entry and posts nothing.
 */
#include "mci/notify.h"

#include <map>
#include <mutex>

#include "mci/control.h"
#include "win/messages.h"

namespace mci {
namespace {

struct Pending {
  std::uint64_t token = 0;
  HWND window = 0;
};

// Guards everything below; held while posting so that messages leave in the order decided.
std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}

NotifySink& Sink() {
  static NotifySink sink;
  return sink;
}

std::map<MCIDEVICEID, Pending>& Table() {
  static std::map<MCIDEVICEID, Pending> table;
  return table;
}

void PostLocked(HWND window, WORD code, MCIDEVICEID id) {
  if (window == 0) return;
  if (Sink()) {
    // The sink runs with Lock() held, so it must not call back into these functions: the mutex is
    // not recursive.
    Sink()(window, code, static_cast<LPARAM>(id));
  } else {
    PostMessage(window, MM_MCINOTIFY, code, static_cast<LPARAM>(id));
  }
}

}  // namespace

void SetNotifySink(NotifySink sink) {
  std::lock_guard lock(Lock());
  Sink() = std::move(sink);
}

void Notify(HWND window, WORD code, MCIDEVICEID id) {
  std::lock_guard lock(Lock());
  PostLocked(window, code, id);
}

void Arm(MCIDEVICEID id, std::uint64_t token, HWND window) {
  std::lock_guard lock(Lock());
  auto it = Table().find(id);
  if (it != Table().end()) {
    PostLocked(it->second.window, MCI_NOTIFY_SUPERSEDED, id);
    Table().erase(it);
  }
  if (window != 0) Table()[id] = Pending{token, window};
}

void Disarm(std::uint64_t token) {
  std::lock_guard lock(Lock());
  std::erase_if(Table(), [token](const auto& entry) { return entry.second.token == token; });
}

void Settle(MCIDEVICEID id, WORD code) {
  std::lock_guard lock(Lock());
  auto it = Table().find(id);
  if (it == Table().end()) return;
  PostLocked(it->second.window, code, id);
  Table().erase(it);
}

void Ended(std::uint64_t token, cdaudio::PlayEnd how) {
  std::lock_guard lock(Lock());
  for (auto it = Table().begin(); it != Table().end(); ++it) {
    // Once Arm has replaced an entry, the older token matches nothing, so a late end cannot
    // complete the newer play's message.
    if (it->second.token != token) continue;
    WORD code = how == cdaudio::PlayEnd::Finished ? MCI_NOTIFY_SUCCESSFUL : MCI_NOTIFY_FAILURE;
    PostLocked(it->second.window, code, it->first);
    Table().erase(it);
    return;
  }
}

}  // namespace mci
