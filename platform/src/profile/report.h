// Telling the user that a profile file could not be saved.
#pragma once

#include "profile/store.h"

namespace profile {

// Writes one line about the failure to standard error. The first failure of the process also
// shows a message box naming the file and the reason (when a host can show windows); later ones
// do not, so that a folder that stays unwritable does not bury the user in boxes. With box false
// (the process is ending) only the line is written.
void ReportWriteFailure(const WriteFailure& failure, bool box = true);

// Whether any write of this process failed.
bool AnyWriteFailed();

}  // namespace profile
