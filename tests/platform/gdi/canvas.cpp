/*
 * Turns pixel surfaces into rows of characters and back through one shared legend, and compares
 * surfaces and rectangles with failure messages a person can read. A test draws through a Canvas,
 * whose context writes straight into its own surface, then compares that surface with one built
 * from a picture. On a mismatch the comparison names the first difference, saves both surfaces as
 * PNG files named after the running test, and prints both as pictures.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "gdi/png.h"

namespace {

struct Legend {
  char c;
  std::uint32_t pixel;
};

// Read in both directions, so characters and colours must each stay unique; with a duplicate, the
// later entry would win.
constexpr Legend kLegend[] = {
    {'.', 0xFFFFFF}, {'#', 0x000000}, {'r', 0xFF0000}, {'g', 0x00FF00}, {'b', 0x0000FF},
    {'y', 0xFFFF00}, {'c', 0x00FFFF}, {'x', 0x808080}, {'l', 0xC0C0C0},
};

}  // namespace

// The first row sets the width, so the other rows must be at least as long; extra characters are
// ignored. No rows give a 0 x 0 surface.
gdi::Surface FromArt(const std::vector<std::string>& rows) {
  gdi::Surface s;
  s.Resize(rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      // A character missing from the legend keeps this colour, which is not in the legend either,
      // so ToArt shows it as '?'.
      std::uint32_t pixel = 0x123456;
      for (const Legend& l : kLegend) {
        if (l.c == rows[y][x]) pixel = l.pixel;
      }
      s.Row(y)[x] = pixel;
    }
  }
  s.ClearDirty();
  return s;
}

std::vector<std::string> ToArt(const gdi::Surface& s) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.height; ++y) {
    std::string row;
    for (int x = 0; x < s.width; ++x) {
      char c = '?';
      for (const Legend& l : kLegend) {
        if (l.pixel == s.Row(y)[x]) c = l.c;
      }
      row.push_back(c);
    }
    rows.push_back(row);
  }
  return rows;
}

::testing::AssertionResult SameSurface(const gdi::Surface& expected, const gdi::Surface& actual) {
  // Stays empty while the surfaces agree, which both ends the search below and decides the result.
  std::string where;
  if (expected.width != actual.width || expected.height != actual.height) {
    std::ostringstream text;
    text << "sizes differ: expected " << expected.width << "x" << expected.height << ", actual "
         << actual.width << "x" << actual.height;
    where = text.str();
  } else {
    for (int y = 0; y < expected.height && where.empty(); ++y) {
      for (int x = 0; x < expected.width; ++x) {
        if (expected.Row(y)[x] != actual.Row(y)[x]) {
          char text[96];
          std::snprintf(text, sizeof text,
                        "first difference at (%d, %d): expected %06X, actual %06X", x, y,
                        expected.Row(y)[x], actual.Row(y)[x]);
          where = text;
          break;
        }
      }
    }
  }
  if (where.empty()) return ::testing::AssertionSuccess();
  // Null when no test is running; the files are then named after "surface".
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name()
                                     : std::string("surface");
  // Names of parameterised tests contain slashes, which would otherwise be taken for folders in
  // the file path.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  std::string stem = ::testing::TempDir() + "gdi-" + name;
  gdi::WritePng(expected, (stem + "-expected.png").c_str());
  gdi::WritePng(actual, (stem + "-actual.png").c_str());
  std::ostringstream art;
  art << "\nexpected:\n";
  for (const std::string& row : ToArt(expected)) art << "  " << row << "\n";
  art << "actual:\n";
  for (const std::string& row : ToArt(actual)) art << "  " << row << "\n";
  return ::testing::AssertionFailure() << where << "; images in " << stem << "-*.png" << art.str();
}

Canvas::Canvas(int w, int h, std::uint32_t fill) {
  surface.Resize(w, h, fill);
  // Leaves the dirty area to show only what the test itself draws.
  surface.ClearDirty();
  dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, RECT{0, 0, w, h}, 0);
}

Canvas::~Canvas() {
  // Runs before the surface member is destroyed, so the context never outlives the pixels it
  // points to.
  DeleteDC(dc);
}

RECT Canvas::InkBox(std::uint32_t background) const {
  // Starts inside out, so the first differing pixel sets all four edges. A single one at (2, 3)
  // gives {2, 3, 3, 4}.
  RECT box{surface.width, surface.height, 0, 0};
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) {
      if (At(x, y) == background) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  // With no differing pixel the box is still inside out, and becomes all zeros.
  return box.right > box.left ? box : RECT{0, 0, 0, 0};
}

::testing::AssertionResult RectEq(const RECT& actual, const RECT& expected) {
  if (actual.left == expected.left && actual.top == expected.top &&
      actual.right == expected.right && actual.bottom == expected.bottom) {
    return ::testing::AssertionSuccess();
  }
  std::ostringstream message;
  for (const RECT* r : {&actual, &expected}) {
    message << (r == &actual ? "rectangle {" : ", expected {") << r->left << ", " << r->top << ", "
            << r->right << ", " << r->bottom << "}";
  }
  return ::testing::AssertionFailure() << message.str();
}
