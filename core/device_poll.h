// Keeping the CD-audio device open and PlayerState in step with the drive: the open, the
// once-a-second poll that notices discs arriving and leaving, and the re-open after the driver's
// configuration was accepted.
#pragma once

#include "win/windows.h"

// Opens the device, exclusively first and then shareable; 1 when open, else 0 with the second
// attempt's code in openError. Sets the TMSF time format.
int OpenCdDevice();

// One poll for the current main window: retry a failed open, read a new disc, notice a disc
// leaving, and while a disc is ready follow the device (the playback tracking).
void PollDevice(HWND window);

// After the driver's configuration dialog was accepted: the disc counts as gone, the device is
// closed and opened again; the next poll reads the disc as new. A held pause position stays.
void ReopenCdDevice();
