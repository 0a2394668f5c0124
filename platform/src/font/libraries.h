// FreeType and fontconfig, opened on first use rather than linked: the font thread opens them
// while the program starts, so that their loading is off the way to the first frame.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

namespace font {

struct Freetype {
  decltype(&FT_Init_FreeType) init = nullptr;
  decltype(&FT_Done_FreeType) done = nullptr;
  decltype(&FT_New_Face) new_face = nullptr;
  decltype(&FT_Done_Face) done_face = nullptr;
  decltype(&FT_Set_Pixel_Sizes) set_pixel_sizes = nullptr;
  decltype(&FT_Set_Transform) set_transform = nullptr;
  decltype(&FT_Load_Char) load_char = nullptr;
  decltype(&FT_Render_Glyph) render_glyph = nullptr;
  decltype(&FT_Get_Sfnt_Table) get_sfnt_table = nullptr;
};

struct Fontconfig {
  decltype(&FcInitLoadConfigAndFonts) init_load_config_and_fonts = nullptr;
  decltype(&FcConfigDestroy) config_destroy = nullptr;
  decltype(&FcFini) fini = nullptr;
  decltype(&FcPatternCreate) pattern_create = nullptr;
  decltype(&FcPatternDestroy) pattern_destroy = nullptr;
  decltype(&FcPatternAddString) pattern_add_string = nullptr;
  decltype(&FcPatternAddInteger) pattern_add_integer = nullptr;
  decltype(&FcPatternAddBool) pattern_add_bool = nullptr;
  decltype(&FcPatternGetString) pattern_get_string = nullptr;
  decltype(&FcPatternGetInteger) pattern_get_integer = nullptr;
  decltype(&FcConfigSubstitute) config_substitute = nullptr;
  decltype(&FcDefaultSubstitute) default_substitute = nullptr;
  decltype(&FcFontMatch) font_match = nullptr;
};

// The functions, the library loaded on the first call from any thread; null when it cannot be
// loaded, which the first call says on stderr. Without them no text is drawn.
const Freetype* LoadFreetype();
const Fontconfig* LoadFontconfig();

}  // namespace font
