// Whether the Program dialog and the Set track title dialog (opened from it) are open; their
// handles are PlayerState.programDialog and PlayerState.titleDialog. The dialogs set the flags.
#pragma once

#include <cstdint>

extern std::int16_t programDialogOpen;
extern std::int16_t titleDialogOpen;
