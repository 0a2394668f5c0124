#include "font/lookup.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <future>
#include <map>
#include <memory>
#include <tuple>

namespace font {
namespace {

using Key = std::tuple<std::string, bool, bool, bool>;

// Fontconfig's configuration, loaded once, on a thread of its own when asked for before the first
// lookup, and freed at exit with everything it holds. Used from the program's thread only.
class Config {
 public:
  ~Config() {
    if (loading_.valid()) config_ = loading_.get();
    if (config_ != nullptr) FcConfigDestroy(config_);
    FcFini();
  }

  void StartLoading() {
    // Where no thread can be made, the load happens at the first lookup instead.
    if (!loading_.valid() && !loaded_) {
      loading_ = std::async(std::launch::async | std::launch::deferred, FcInitLoadConfigAndFonts);
    }
  }

  FcConfig* Get() {
    if (!loaded_) {
      StartLoading();
      config_ = loading_.get();
      loaded_ = true;
    }
    return config_;
  }

 private:
  std::future<FcConfig*> loading_;
  FcConfig* config_ = nullptr;
  bool loaded_ = false;
};

Config& TheConfig() {
  static Config config;
  return config;
}

std::unique_ptr<FaceFile> Match(const std::string& family, bool bold, bool italic, bool exact) {
  FcConfig* config = TheConfig().Get();
  if (config == nullptr) return nullptr;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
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

void StartLoadingFonts() {
  TheConfig().StartLoading();
}

const FaceFile* FindFaceFile(const std::string& family, bool bold, bool italic, bool exact) {
  static std::map<Key, std::unique_ptr<FaceFile>> cache;
  Key key{family, bold, italic, exact};
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, Match(family, bold, italic, exact)).first;
  return it->second.get();
}

}  // namespace font
