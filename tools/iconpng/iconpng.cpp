// Makes the desktop's icon files from the program's own icon: the 32 x 32 image of an ICO file,
// resampled to a square PNG of the given size with its transparency.
//
// usage: iconpng ICON.ico SIZE OUT.png
//
// Each output pixel averages the source area it covers (weighted by coverage, colours weighted
// by opacity), so whole-number enlargements keep the hard pixel edges of the art and reductions
// stay smooth.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resource/image.h"

namespace {

// Colours run from 0 to 255 but opacity from 0 to 1.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

// Reads one source pixel. A set mask entry gives all zeros, so a colour stored under a transparent
// pixel never reaches an average; other pixels are fully opaque.
Rgba Source(const resource::Image& image, int x, int y) {
  const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
  if (image.mask[i] != 0) return {};
  const std::uint32_t p = image.pixels[i];
  return {static_cast<double>((p >> 16) & 0xFF), static_cast<double>((p >> 8) & 0xFF),
          static_cast<double>(p & 0xFF), 1.0};
}

std::vector<unsigned char> Resample(const resource::Image& image, int size) {
  std::vector<unsigned char> out(static_cast<std::size_t>(size) * size * 4);
  // Source pixels per output pixel: 2 when 32 shrinks to 16, about 0.667 when it grows to 48.
  const double sx = static_cast<double>(image.width) / size;
  const double sy = static_cast<double>(image.height) / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The source rectangle under this output pixel. Going from 32 to 48, x = 1 spans 0.667 to
      // 1.333 and so takes a third of a pixel from each of columns 0 and 1.
      const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
      Rgba sum;
      double area = 0;
      // The bound on the height keeps rounding in y1 from reaching past the last row; the column
      // loop does the same for the width.
      for (int v = static_cast<int>(y0); v < image.height && v < y1; ++v) {
        const double h = std::min<double>(v + 1, y1) - std::max<double>(v, y0);
        for (int u = static_cast<int>(x0); u < image.width && u < x1; ++u) {
          const double w = (std::min<double>(u + 1, x1) - std::max<double>(u, x0)) * h;
          const Rgba s = Source(image, u, v);
          sum.r += s.r * s.a * w;
          sum.g += s.g * s.a * w;
          sum.b += s.b * s.a * w;
          sum.a += s.a * w;
          area += w;
        }
      }
      unsigned char* px = &out[(static_cast<std::size_t>(y) * size + x) * 4];
      const double alpha = area > 0 ? sum.a / area : 0;
      // Divided by the opacity, not the area, so an edge keeps its colour and only its alpha
      // drops: red 255 over half the area gives red 255 with alpha 128. With nothing opaque, the
      // colour stays at the buffer's initial zeros.
      if (sum.a > 0) {
        px[0] = static_cast<unsigned char>(sum.r / sum.a + 0.5);
        px[1] = static_cast<unsigned char>(sum.g / sum.a + 0.5);
        px[2] = static_cast<unsigned char>(sum.b / sum.a + 0.5);
      }
      px[3] = static_cast<unsigned char>(alpha * 255 + 0.5);
    }
  }
  return out;
}

bool WriteRgbaPng(const std::vector<unsigned char>& pixels, int size, const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, which then returns non-zero and skips
  // the writing. info is tested first because the jump buffer belongs to a valid png.
  bool ok = info != nullptr && setjmp(png_jmpbuf(png)) == 0;
  if (ok) {
    png_init_io(png, f);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) {
      png_write_row(png, &pixels[static_cast<std::size_t>(y) * size * 4]);
    }
    png_write_end(png, nullptr);
  }
  // Does nothing when png is null, so a failed creation can come through here too.
  png_destroy_write_struct(&png, &info);
  // Closing comes first so that it happens even when ok is false; its own result counts because
  // buffered bytes may be written only now.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: iconpng ICON.ico SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  // Also rejects text that is not a number, for which atoi gives 0. The upper limit keeps the
  // pixel buffer to 4 MiB.
  if (size < 1 || size > 1024) {
    std::fprintf(stderr, "iconpng: bad size %s\n", argv[2]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "iconpng: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  resource::Image image;
  std::string error;
  if (!resource::DecodeIco(file, image, error)) {
    std::fprintf(stderr, "iconpng: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (!WriteRgbaPng(Resample(image, size), size, argv[3])) {
    std::fprintf(stderr, "iconpng: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
