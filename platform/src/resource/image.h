// Decoding of the picture files a module embeds: BMP files and the 32 x 32 image of ICO files.
// The resource compiler uses it to check the files, the loaders to make bitmaps and icons.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace resource {

// A decoded picture: pixels 0x00RRGGBB, row by row, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  // Icons only, one entry per pixel: 1 where the AND mask keeps the screen (the pixel's colour
  // is then XOR-ed onto it, normally black, so the screen shows through), 0 where the pixel is
  // opaque.
  std::vector<std::uint8_t> mask;
};

// Decodes a BMP file: a file header, a BITMAPINFOHEADER (or one of its longer successors),
// 1, 4, 8 or 24 bits per pixel, uncompressed, bottom-up or top-down, at most 4096 pixels each
// way. On failure returns false and puts the reason into error.
bool DecodeBmp(std::span<const unsigned char> file, Image& image, std::string& error);

// Decodes the 32 x 32 image of an ICO file with the most bits per pixel (32, 8 or 4), with its
// AND mask. A 32-bit image that uses its alpha channel is also transparent where alpha is
// below one half. On failure returns false and puts the reason into error.
bool DecodeIco(std::span<const unsigned char> file, Image& image, std::string& error);

}  // namespace resource
