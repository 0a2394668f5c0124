/*
 * Binds FreeType and fontconfig at run time by looking up each function by name and storing its
 * address in a table of pointers. Both loaders have the same shape: a function-local static holds
 * the opened library, its initialiser runs once even when several threads call together, and Get
 * hands out the table, or null.
 */
#include "font/libraries.h"

#include <string>

#include "base/shared_library.h"

namespace font {

const Freetype* LoadFreetype() {
  static base::SharedLibrary<Freetype> freetype(
      SPINDEX_LIBFREETYPE, "no text can be drawn", [](base::SymbolFinder& find, Freetype& f) {
        // The chain stops at the first name that isn't found and reports failure, so a partly
        // filled table doesn't count as loaded.
        return find("FT_Init_FreeType", f.init) && find("FT_Done_FreeType", f.done) &&
               find("FT_New_Face", f.new_face) && find("FT_Done_Face", f.done_face) &&
               find("FT_Set_Pixel_Sizes", f.set_pixel_sizes) &&
               find("FT_Set_Transform", f.set_transform) && find("FT_Load_Char", f.load_char) &&
               find("FT_Render_Glyph", f.render_glyph) &&
               find("FT_Get_Sfnt_Table", f.get_sfnt_table);
      });
  std::string why;
  return freetype.Get(why);
}

const Fontconfig* LoadFontconfig() {
  static base::SharedLibrary<Fontconfig> fontconfig(
      SPINDEX_LIBFONTCONFIG, "no text can be drawn", [](base::SymbolFinder& find, Fontconfig& f) {
        // A function added to the Fontconfig struct needs its lookup here too, or its pointer
        // stays null.
        return find("FcInitLoadConfigAndFonts", f.init_load_config_and_fonts) &&
               find("FcConfigDestroy", f.config_destroy) && find("FcFini", f.fini) &&
               find("FcPatternCreate", f.pattern_create) &&
               find("FcPatternDestroy", f.pattern_destroy) &&
               find("FcPatternAddString", f.pattern_add_string) &&
               find("FcPatternAddInteger", f.pattern_add_integer) &&
               find("FcPatternAddBool", f.pattern_add_bool) &&
               find("FcPatternGetString", f.pattern_get_string) &&
               find("FcPatternGetInteger", f.pattern_get_integer) &&
               find("FcConfigSubstitute", f.config_substitute) &&
               find("FcDefaultSubstitute", f.default_substitute) &&
               find("FcFontMatch", f.font_match);
      });
  std::string why;
  return fontconfig.Get(why);
}

}  // namespace font
