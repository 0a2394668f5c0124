// The system colours of the classic default scheme.
#pragma once

#include "win/windef.h"

namespace gdi {

// The colour of a COLOR_* index; 0 (black) out of range.
COLORREF SystemColor(int index);

}  // namespace gdi
