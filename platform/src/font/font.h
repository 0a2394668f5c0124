// Scalable fonts for GDI: classic face names mapped to installed faces, sized at a fixed 96 dpi,
// with their metrics and a cache of rendered glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace font {

// The three families every classic face name falls into.
enum class Family { Sans, Serif, Mono };

// What a LOGFONT asks for.
struct Request {
  std::string face;  // classic or installed face name; empty for the default
  int height = 0;    // < 0: character (em) height in pixels; > 0: cell height; 0: 8 pt
  int weight = 0;    // >= 600 selects the bold face
  bool italic = false;
  bool rotated = false;             // text runs upward (90 degrees counter-clockwise)
  std::uint8_t pitchAndFamily = 0;  // FIXED_PITCH in the low bits, FF_* in the high nibble
};

// Metrics in pixels, for horizontal text.
struct Metrics {
  int ascent = 0;
  int descent = 0;
  int emHeight = 0;  // character height (pixels per em)
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int weight = 400;
  bool fixedPitch = false;
  Family family = Family::Sans;
  int underlineOffset = 1;  // rows from the baseline down to the underline's first row
  int underlineThickness = 1;
  std::string familyName;  // the installed face's family, e.g. "Liberation Sans"
};

// A rendered glyph. The bitmap's top-left pixel lies at (pen.x + left, pen.y - top), where pen
// is the glyph's origin on the baseline. coverage holds width * height values, 0 to 255 (only
// 0 or 255 when mono).
struct Glyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int advance = 0;  // pixels along the text direction
  std::vector<std::uint8_t> coverage;
};

// One face at one size, weight, rotation and rendering mode.
class Font {
 public:
  struct Impl;
  Font(std::unique_ptr<Impl> impl, const Metrics& metrics, bool rotated, bool mono);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const Metrics& metrics() const { return metrics_; }
  bool rotated() const { return rotated_; }
  // Mono glyphs (0 or 255 coverage) from 9-pixel characters up; antialiased ones below.
  bool mono() const { return mono_; }
  // The glyph of a code point, rendered once and cached. Control characters give an empty
  // glyph with no advance.
  const Glyph& GlyphFor(char32_t c);
  int Advance(char32_t c) { return GlyphFor(c).advance; }

 private:
  std::unique_ptr<Impl> impl_;
  const Metrics metrics_;
  const bool rotated_;
  const bool mono_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

// The font for a request, opened once and kept for the life of the process; nullptr only when
// no face can be found at all.
Font* Open(const Request& request);

// Loads FreeType on a thread of its own and opens the fonts in ahead there, with the faces an
// earlier run remembered for them (fontconfig's font list is read only when they are not), so
// that the first text finds them ready; the first Open does the loading itself when that thread
// has not begun it yet, or when there is none. Their glyphs are rendered as text needs them:
// rendering them ahead took longer than the program's thread needs before its first text.
void StartLoading(std::vector<Request> ahead);
// Once the program has what it needs on the screen, on a thread below its priority: remembers
// the faces fontconfig chose for the fonts loaded ahead or, when remembered ones were used, asks
// fontconfig again (a font installed or removed since may change its answer). What it says holds
// from the next start.
void SettleRememberedFaces();

// The family a face name stands for: the classic sans names, unknown names and the empty name
// are Sans unless pitchAndFamily asks for fixed pitch or FF_MODERN (Mono) or FF_ROMAN (Serif).
Family ClassicFamily(const std::string& face, std::uint8_t pitchAndFamily);

}  // namespace font
