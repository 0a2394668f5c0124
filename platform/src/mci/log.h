// Formats commands for the command log (see mci/control.h).
#pragma once

#include "win/mmsystem.h"

namespace mci {

// Adds one line for the command when the log is on; timeFormat is the device's, for positions.
void LogCommand(UINT message, DWORD flags, DWORD_PTR params, DWORD timeFormat);

}  // namespace mci
