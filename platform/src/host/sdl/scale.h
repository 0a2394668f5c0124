// The whole scale factor between platform pixels and native pixels on high-DPI screens.
#pragma once

namespace host {

constexpr int kMaxScale = 8;

// The factor from the SPINDEX_SCALE setting (null when unset) when it is a whole number from 1
// to kMaxScale, else 2 for a display of 192 dpi or more, else 1.
int ChooseScale(const char* setting, float dpi);

// a / k rounded towards minus infinity, so native pixels left of or above a window's origin map
// to platform pixels there too.
inline int FloorDiv(int a, int k) {
  return a >= 0 ? a / k : -((-a + k - 1) / k);
}

}  // namespace host
