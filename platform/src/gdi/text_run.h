// Measuring and drawing one line of UTF-8 text with a context's font.
#pragma once

#include <cstdint>
#include <string_view>

#include "font/font.h"
#include "gdi/painter.h"

namespace gdi {

// The context's font, the system font when the selected one is gone; nullptr when no face is
// installed at all.
font::Font* FontOf(DC& dc);

// The byte count of text the platform's way: -1 up to the terminating NUL.
std::string_view TextOf(LPCSTR text, int count);

// The advance of text in pixels along its direction.
int TextWidth(font::Font& f, std::string_view text);

// Draws text with the top-left of its cell at cell (surface coordinates) in pixel, with the
// advances in dx when given (one per character), and the font's underline and strike-out.
void DrawRun(Painter& p, font::Font& f, const LOGFONT* log, POINT cell, std::string_view text,
             std::uint32_t pixel, const int* dx);

// The cell box of a run of the given width (surface coordinates), turned with the font.
RECT CellBox(const font::Font& f, POINT cell, int width);

// A horizontal or (for upward text) vertical line under the text from offset along the
// baseline for length pixels: the underline of a mnemonic or of an underlined font.
void Underline(Painter& p, const font::Font& f, POINT cell, int offset, int length,
               std::uint32_t pixel);

}  // namespace gdi
