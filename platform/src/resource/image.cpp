/*
 * Turns the bytes of BMP and ICO files into top-down 0x00RRGGBB pixels, refusing unsuitable input
 * with a reason in error. Both decoders take the same path: ReadDibHeader checks the header,
 * ReadPalette loads the colours for depths up to 8 bits, and DecodeRows unpacks the rows into an
 * Image whose size and pixel array were set beforehand. The raw byte readers check no bounds, so
 * sizes are compared before anything is read. No state is kept between calls.
 */
#include "resource/image.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace resource {

namespace {

constexpr int kMaxSide = 4096;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kIconSide = 32;

// Little-endian: bytes 34 12 give 0x1234. The caller must have checked that at + 1 lies inside b.
std::uint32_t Read16(std::span<const unsigned char> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}

std::uint32_t Read32(std::span<const unsigned char> b, std::size_t at) {
  return Read16(b, at) | (Read16(b, at + 2) << 16);
}

std::uint32_t Rgb(unsigned char r, unsigned char g, unsigned char b) {
  return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}

// Stored rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, which take 4
// units, so 16 bytes.
std::size_t RowBytes(int width, int bits) {
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

// The fields of a BITMAPINFOHEADER that decoding needs.
struct DibHeader {
  std::uint32_t size = 0;
  int width = 0;
  int height = 0;  // negative: top-down rows
  int bits = 0;
  std::uint32_t colorsUsed = 0;
};

bool ReadDibHeader(std::span<const unsigned char> dib, DibHeader& h, std::string& error) {
  if (dib.size() < kInfoHeaderSize) {
    error = "truncated bitmap header";
    return false;
  }
  h.size = Read32(dib, 0);
  // The three accepted headers share the layout of their first 40 bytes, so the fixed offsets
  // below suit them all.
  if (h.size != 40 && h.size != 108 && h.size != 124) {
    error = "not a Windows bitmap header (header size " + std::to_string(h.size) + ")";
    return false;
  }
  if (dib.size() < h.size) {
    error = "truncated bitmap header";
    return false;
  }
  // The casts make the fields signed, so a stored height of 0xFFFFFFE0 becomes -32, meaning
  // top-down rows.
  h.width = static_cast<std::int32_t>(Read32(dib, 4));
  h.height = static_cast<std::int32_t>(Read32(dib, 8));
  if (Read16(dib, 12) != 1) {
    error = "more than one plane";
    return false;
  }
  h.bits = static_cast<int>(Read16(dib, 14));
  // DecodeRows relies on rows of equal length, which only uncompressed data has.
  if (Read32(dib, 16) != 0) {
    error = "compressed bitmaps are not supported";
    return false;
  }
  h.colorsUsed = Read32(dib, 32);
  return true;
}

// The palette of a DIB with bits <= 8: entries as 0x00RRGGBB.
bool ReadPalette(std::span<const unsigned char> dib, const DibHeader& h,
                 std::vector<std::uint32_t>& palette, std::string& error) {
  std::uint32_t full = 1u << h.bits;
  // Zero colours used stands for the full palette, such as 16 entries at 4 bits.
  std::uint32_t count = h.colorsUsed == 0 ? full : h.colorsUsed;
  if (count > full) {
    error = "palette larger than the bit depth allows";
    return false;
  }
  std::size_t at = h.size;
  if (dib.size() < at + count * 4) {
    error = "truncated palette";
    return false;
  }
  palette.resize(count);
  for (std::uint32_t i = 0; i < count; ++i, at += 4) {
    // Entries are stored blue, green, red, unused: bytes 10 20 30 00 become 0x302010.
    palette[i] = Rgb(dib[at + 2], dib[at + 1], dib[at]);
  }
  return true;
}

// Decodes width x rows pixels of depth bits from data, where stored row r (0 = first in the
// data) becomes image row bottomUp ? rows - 1 - r : r. alpha receives the alpha bytes of a
// 32-bit image.
bool DecodeRows(std::span<const unsigned char> data, int width, int rows, int bits, bool bottomUp,
                const std::vector<std::uint32_t>& palette, Image& image,
                std::vector<std::uint8_t>* alpha, std::string& error) {
  std::size_t stride = RowBytes(width, bits);
  // This one test covers all the reads in the loops below.
  if (data.size() < stride * static_cast<std::size_t>(rows)) {
    error = "truncated pixel data";
    return false;
  }
  for (int r = 0; r < rows; ++r) {
    std::span<const unsigned char> row = data.subspan(stride * static_cast<std::size_t>(r));
    std::uint32_t* out =
        image.pixels.data() + static_cast<std::size_t>(bottomUp ? rows - 1 - r : r) * width;
    for (int x = 0; x < width; ++x) {
      if (bits == 24 || bits == 32) {
        std::size_t at = static_cast<std::size_t>(x) * (bits / 8);
        out[x] = Rgb(row[at + 2], row[at + 1], row[at]);
        // The index is that of the output pixel, so alpha is flipped along with the colours.
        if (alpha != nullptr) (*alpha)[out - image.pixels.data() + x] = row[at + 3];
        continue;
      }
      std::size_t bit = static_cast<std::size_t>(x) * bits;
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12: byte 1,
      // shift 0, the low half.
      unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
      // A palette may hold fewer entries than the depth can address.
      if (index >= palette.size()) {
        error = "pixel value beyond the palette";
        return false;
      }
      out[x] = palette[index];
    }
  }
  return true;
}

// Decodes the icon image whose DIB (header, palette, XOR rows, AND rows) is dib.
bool DecodeIconImage(std::span<const unsigned char> dib, Image& image, std::string& error) {
  DibHeader h;
  if (!ReadDibHeader(dib, h, error)) return false;
  // The header's height counts the XOR and AND rows together, hence 64 for a 32-pixel icon.
  if (h.width != kIconSide || h.height != 2 * kIconSide) {
    error = "icon image is not 32 x 32";
    return false;
  }
  if (h.bits != 4 && h.bits != 8 && h.bits != 32) {
    error = "icon image has " + std::to_string(h.bits) + " bits per pixel (4, 8 or 32 needed)";
    return false;
  }
  std::vector<std::uint32_t> palette;
  // Running offset into dib: past the header, then the palette, then the colour rows, where the
  // AND mask begins.
  std::size_t at = h.size;
  if (h.bits <= 8) {
    if (!ReadPalette(dib, h, palette, error)) return false;
    at += palette.size() * 4;
  }
  image.width = kIconSide;
  image.height = kIconSide;
  image.pixels.assign(kIconSide * kIconSide, 0);
  std::vector<std::uint8_t> alpha;
  if (h.bits == 32) alpha.assign(kIconSide * kIconSide, 0);
  if (!DecodeRows(dib.subspan(std::min(at, dib.size())), kIconSide, kIconSide, h.bits, true,
                  palette, image, h.bits == 32 ? &alpha : nullptr, error)) {
    return false;
  }
  at += RowBytes(kIconSide, h.bits) * kIconSide;
  std::size_t maskStride = RowBytes(kIconSide, 1);
  if (dib.size() < at + maskStride * kIconSide) {
    error = "icon image lacks its AND mask";
    return false;
  }
  image.mask.assign(kIconSide * kIconSide, 0);
  for (int r = 0; r < kIconSide; ++r) {
    std::span<const unsigned char> row = dib.subspan(at + maskStride * r);
    for (int x = 0; x < kIconSide; ++x) {
      // Mask rows are also bottom-up, highest bit first: stored row 0 fills image row 31.
      image.mask[static_cast<std::size_t>(kIconSide - 1 - r) * kIconSide + x] =
          (row[x / 8] >> (7 - x % 8)) & 1;
    }
  }
  // An alpha channel of zeros throughout counts as unused; applying it would make the whole icon
  // transparent.
  bool usesAlpha = false;
  for (std::uint8_t a : alpha) usesAlpha = usesAlpha || a != 0;
  if (usesAlpha) {
    for (std::size_t i = 0; i < alpha.size(); ++i) {
      if (alpha[i] < 128) {
        image.mask[i] = 1;
        // Black leaves the screen unchanged when XOR-ed onto it.
        image.pixels[i] = 0;
      }
    }
  }
  return true;
}

}  // namespace

// A failure in the pixel rows comes after image has been overwritten, so its content counts only
// when the result is true.
bool DecodeBmp(std::span<const unsigned char> file, Image& image, std::string& error) {
  if (file.size() < kFileHeaderSize || file[0] != 'B' || file[1] != 'M') {
    error = "not a BMP file";
    return false;
  }
  std::uint32_t offBits = Read32(file, 10);
  std::span<const unsigned char> dib = file.subspan(kFileHeaderSize);
  DibHeader h;
  if (!ReadDibHeader(dib, h, error)) return false;
  if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24) {
    error = std::to_string(h.bits) + " bits per pixel (1, 4, 8 or 24 needed)";
    return false;
  }
  bool bottomUp = h.height > 0;
  int height = bottomUp ? h.height : -h.height;
  if (h.width <= 0 || height <= 0 || h.width > kMaxSide || height > kMaxSide) {
    error = "bad size " + std::to_string(h.width) + " x " + std::to_string(h.height);
    return false;
  }
  std::vector<std::uint32_t> palette;
  if (h.bits <= 8 && !ReadPalette(dib, h, palette, error)) return false;
  // The offset counts from the start of the file. With a 40-byte header and 256 colours it must be
  // at least 14 + 40 + 1024 = 1078.
  if (offBits < kFileHeaderSize + h.size + palette.size() * 4 || offBits > file.size()) {
    error = "pixel data offset outside the file";
    return false;
  }
  image = Image{};
  image.width = h.width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(h.width) * height, 0);
  return DecodeRows(file.subspan(offBits), h.width, height, h.bits, bottomUp, palette, image,
                    nullptr, error);
}

// Tries each 32 x 32 directory entry and keeps the deepest that decodes; a bad entry is skipped
// rather than failing the file.
bool DecodeIco(std::span<const unsigned char> file, Image& image, std::string& error) {
  if (file.size() < 6 || Read16(file, 0) != 0 || Read16(file, 2) != 1) {
    error = "not an ICO file";
    return false;
  }
  std::size_t count = Read16(file, 4);
  if (file.size() < 6 + count * 16) {
    error = "truncated icon directory";
    return false;
  }
  error = "no 32 x 32 image";
  bool found = false;
  int bestBits = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t entry = 6 + i * 16;
    if (file[entry] != kIconSide || file[entry + 1] != kIconSide) continue;
    std::size_t size = Read32(file, entry + 8);
    std::size_t offset = Read32(file, entry + 12);
    // Comparing offset first keeps the subtraction from wrapping below zero.
    if (offset > file.size() || size > file.size() - offset) {
      error = "icon image outside the file";
      continue;
    }
    Image candidate;
    std::string why;
    std::span<const unsigned char> dib = file.subspan(offset, size);
    if (!DecodeIconImage(dib, candidate, why)) {
      if (!found) error = why;
      continue;
    }
    // The depth comes from the image's own header, not the directory; successful decoding has
    // shown these bytes exist.
    int bits = static_cast<int>(Read16(dib, 14));
    // Among images of equal depth the first one wins.
    if (!found || bits > bestBits) {
      image = std::move(candidate);
      bestBits = bits;
      found = true;
    }
  }
  // Entries skipped along the way may have left a reason behind even though an image was found.
  if (found) error.clear();
  return found;
}

}  // namespace resource
