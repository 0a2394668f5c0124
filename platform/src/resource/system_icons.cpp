#include "resource/system_icons.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace resource {

namespace {

constexpr int kSide = 32;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kNavy = 0x000080;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kYellow = 0xFFFF00;

// Pixel art of the glyphs; '#' is drawn, anything else left alone. Each '#' covers
// scale x scale pixels.
constexpr const char* kQuestion[] = {
    " #### ", "##  ##", "##  ##", "    ##", "   ## ", "  ##  ",
    "  ##  ", "  ##  ", "      ", "  ##  ", "  ##  ",
};
constexpr const char* kBang[] = {
    "####", "####", "####", "####", "####", "####", "####", "####",
    "####", "####", "####", "    ", "    ", "####", "####", "####",
};
constexpr const char* kInfo[] = {
    "####", "####", "####", "####", "    ", "    ", "####", "####", "####", "####",
    "####", "####", "####", "####", "####", "####", "####", "####", "####", "####",
};

class Canvas {
 public:
  explicit Canvas(Image& image) : image_(image) {
    image_.width = kSide;
    image_.height = kSide;
    image_.pixels.assign(kSide * kSide, 0);
    image_.mask.assign(kSide * kSide, 1);
  }

  void Set(int x, int y, std::uint32_t color) {
    if (x < 0 || y < 0 || x >= kSide || y >= kSide) return;
    image_.pixels[static_cast<std::size_t>(y) * kSide + x] = color;
    image_.mask[static_cast<std::size_t>(y) * kSide + x] = 0;
  }

  void Fill(int left, int top, int right, int bottom, std::uint32_t color) {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) Set(x, y, color);
    }
  }

  // A disc filling the icon, with a one-pixel black rim.
  void Disc(std::uint32_t color) {
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        double d = std::hypot(x - 15.5, y - 15.5);
        if (d <= 15.0) Set(x, y, d > 14.0 ? kBlack : color);
      }
    }
  }

  template <std::size_t Rows>
  void Glyph(const char* const (&rows)[Rows], int left, int top, int scale, std::uint32_t color) {
    for (std::size_t r = 0; r < Rows; ++r) {
      for (int c = 0; rows[r][c] != '\0'; ++c) {
        if (rows[r][c] != '#') continue;
        int y = top + static_cast<int>(r) * scale;
        Fill(left + c * scale, y, left + (c + 1) * scale, y + scale, color);
      }
    }
  }

 private:
  Image& image_;
};

}  // namespace

bool SystemIcon(WORD id, Image& image) {
  switch (id) {
    case 32512: {  // IDI_APPLICATION: a window with a caption
      Canvas canvas(image);
      canvas.Fill(1, 3, 31, 29, kBlack);
      canvas.Fill(2, 4, 30, 9, kNavy);
      canvas.Fill(2, 10, 30, 28, kWhite);
      return true;
    }
    case 32513: {  // IDI_HAND: a red disc with a white cross
      Canvas canvas(image);
      canvas.Disc(kRed);
      for (int y = 8; y < 24; ++y) {
        for (int x = 8; x < 24; ++x) {
          if (std::abs(x - y) <= 1 || std::abs(x + y - 31) <= 1) canvas.Set(x, y, kWhite);
        }
      }
      return true;
    }
    case 32514: {  // IDI_QUESTION
      Canvas canvas(image);
      canvas.Disc(kWhite);
      canvas.Glyph(kQuestion, 10, 5, 2, kBlue);
      return true;
    }
    case 32515: {  // IDI_EXCLAMATION: a yellow warning triangle
      Canvas canvas(image);
      for (int y = 1; y < 31; ++y) {
        double half = (y - 0.5) * 15.0 / 30.0;
        for (int x = 0; x < kSide; ++x) {
          double dx = std::abs(x - 15.5);
          if (dx <= half) canvas.Set(x, y, dx > half - 1.5 || y == 30 ? kBlack : kYellow);
        }
      }
      canvas.Glyph(kBang, 14, 10, 1, kBlack);
      return true;
    }
    case 32516: {  // IDI_ASTERISK: information
      Canvas canvas(image);
      canvas.Disc(kBlue);
      canvas.Glyph(kInfo, 14, 6, 1, kWhite);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace resource
