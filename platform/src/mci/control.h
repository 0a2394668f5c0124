// What the window manager, tests and the scenario runner may do with the MCI layer beyond the
// public calls of win/mmsystem.h.
#pragma once

#include <functional>
#include <string>

#include "win/mmsystem.h"

namespace mci {

// Lets each open device notice what time has brought (a play that reached its end), so that its
// completion message is posted now. Devices are also polled before every command they receive.
// Call it on the program's thread.
void Poll();

// Where completion messages go: by default PostMessage(window, MM_MCINOTIFY, code, deviceId).
// A test may catch them instead; an empty function restores the default. Called from any thread,
// sometimes from inside mciSendCommand: a sink must not call the MCI layer.
using NotifySink = std::function<void(HWND window, WPARAM code, LPARAM deviceId)>;
void SetNotifySink(NotifySink sink);

// The command log, one line per command: "COMMAND FLAGS... [name=value ...]", flags in the order
// of their bits, then the values the flags use (positions in the device's time format, TMSF as
// T:MM:SS.FF). Off until enabled; TakeLog returns the lines since the last call and clears them.
void EnableLog(bool on);
std::string TakeLog();

}  // namespace mci
