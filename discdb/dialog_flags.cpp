/*
 * Defines the two dialog flags, both 0 (closed) at start.
 */
#include "discdb/dialog_flags.h"

std::int16_t programDialogOpen = 0;
std::int16_t titleDialogOpen = 0;
