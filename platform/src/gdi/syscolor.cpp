#include "gdi/syscolor.h"

#include <array>

namespace gdi {

COLORREF SystemColor(int index) {
  // clang-format off
  static constexpr std::array<COLORREF, 21> kScheme{
      RGB(192, 192, 192),  // scroll bar
      RGB(192, 192, 192),  // desktop background
      RGB(0, 0, 128),      // active caption
      RGB(255, 255, 255),  // inactive caption
      RGB(255, 255, 255),  // menu
      RGB(255, 255, 255),  // window
      RGB(0, 0, 0),        // window frame
      RGB(0, 0, 0),        // menu text
      RGB(0, 0, 0),        // window text
      RGB(255, 255, 255),  // caption text
      RGB(192, 192, 192),  // active border
      RGB(192, 192, 192),  // inactive border
      RGB(255, 255, 255),  // application workspace
      RGB(0, 0, 128),      // highlight
      RGB(255, 255, 255),  // highlight text
      RGB(192, 192, 192),  // button face
      RGB(128, 128, 128),  // button shadow
      RGB(128, 128, 128),  // gray text
      RGB(0, 0, 0),        // button text
      RGB(0, 0, 0),        // inactive caption text
      RGB(255, 255, 255),  // button highlight
  };
  // clang-format on
  if (index < 0 || index >= static_cast<int>(kScheme.size())) return 0;
  return kScheme[static_cast<std::size_t>(index)];
}

}  // namespace gdi
