#include "font/lookup.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <map>
#include <memory>
#include <tuple>

namespace font {
namespace {

using Key = std::tuple<std::string, bool, bool, bool>;

// Fontconfig's configuration, loaded once and freed at exit with everything it holds.
struct Config {
  FcConfig* config = FcInitLoadConfigAndFonts();
  ~Config() {
    if (config != nullptr) FcConfigDestroy(config);
    FcFini();
  }
};

std::unique_ptr<FaceFile> Match(const std::string& family, bool bold, bool italic, bool exact) {
  static Config fc;
  if (fc.config == nullptr) return nullptr;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(fc.config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(fc.config, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return nullptr;
  std::unique_ptr<FaceFile> face;
  FcChar8* file = nullptr;
  FcChar8* matched = nullptr;
  int index = 0;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    const char* name = reinterpret_cast<const char*>(matched);
    if (!exact || strcasecmp(name, family.c_str()) == 0) {
      face = std::make_unique<FaceFile>();
      face->path = reinterpret_cast<const char*>(file);
      face->index = index;
      face->family = name;
    }
  }
  FcPatternDestroy(match);
  return face;
}

}  // namespace

const FaceFile* FindFaceFile(const std::string& family, bool bold, bool italic, bool exact) {
  static std::map<Key, std::unique_ptr<FaceFile>> cache;
  Key key{family, bold, italic, exact};
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, Match(family, bold, italic, exact)).first;
  return it->second.get();
}

}  // namespace font
