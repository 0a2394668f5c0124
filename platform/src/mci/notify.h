// Pending completion messages, one per device: armed by a play with MCI_NOTIFY, then posted once
// as superseded, aborted, successful or failed.
#pragma once

#include <cstdint>

#include "cdaudio/device.h"
#include "win/mmsystem.h"

namespace mci {

// Posts MM_MCINOTIFY now.
void Notify(HWND window, WORD code, MCIDEVICEID id);
// A new play on device id with this token: the pending message of the device, if any, is posted
// as superseded; window (0: the play has no MCI_NOTIFY) then waits for the new play's end.
void Arm(MCIDEVICEID id, std::uint64_t token, HWND window);
// The play of token did not start: forget its message without posting it.
void Disarm(std::uint64_t token);
// Posts the pending message of device id with code (MCI_NOTIFY_ABORTED), if there is one.
void Settle(MCIDEVICEID id, WORD code);
// A play ended by itself; safe from any thread. Ignored unless its message is still pending.
void Ended(std::uint64_t token, cdaudio::PlayEnd how);

}  // namespace mci
