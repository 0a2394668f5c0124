// Writing surfaces as PNG files and reading them back (window snapshots, golden images).
#pragma once

#include "gdi/surface.h"

namespace gdi {

// Writes the surface as an 8-bit RGB PNG; false when the file cannot be written.
bool WritePng(const Surface& surface, const char* path);

// Reads a PNG file into surface (resized to the image, dirty area cleared); transparency is
// composited over black. False, with surface unchanged, when the file is missing or not a PNG.
bool ReadPng(const char* path, Surface& surface);

}  // namespace gdi
