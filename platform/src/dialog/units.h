// Dialog fonts and dialog base units.
#pragma once

#include "resource/resource_data.h"
#include "win/gdi.h"

namespace dialog {

struct FontUnits {
  HFONT font = 0;
  int baseX = 0;  // average character width, pixels
  int baseY = 0;  // character cell height, pixels
};

// The font of a template: its FONT face and size when it has DS_SETFONT, else the system font.
// Fonts are made once per face and size and kept for the life of the process.
FontUnits TemplateFont(const resource::Dialog& tmpl);
FontUnits SystemFontUnits();

// Dialog units to pixels, rounded as the platform's MulDiv rounds.
int UnitsToPixelsX(int units, int baseX);
int UnitsToPixelsY(int units, int baseY);

}  // namespace dialog
