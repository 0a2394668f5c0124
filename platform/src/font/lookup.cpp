#include "font/lookup.h"

#include <strings.h>

#include <future>
#include <map>
#include <memory>
#include <tuple>

#include "font/libraries.h"

namespace font {
namespace {

using Key = std::tuple<std::string, bool, bool, bool>;

// Fontconfig's configuration, loaded once, on a thread of its own when asked for before the first
// lookup, and freed at exit with everything it holds. Used from the program's thread only. The
// thread also opens FreeType, which the first text needs next.
class Config {
 public:
  ~Config() {
    if (loading_.valid()) config_ = loading_.get();
    if (config_ != nullptr) fc_->config_destroy(config_);
    if (fc_ != nullptr) fc_->fini();
  }

  void StartLoading() {
    // Where no thread can be made, the load happens at the first lookup instead.
    if (!loading_.valid() && !loaded_) {
      loading_ = std::async(std::launch::async | std::launch::deferred, [this]() -> FcConfig* {
        LoadFreetype();
        fc_ = LoadFontconfig();
        return fc_ != nullptr ? fc_->init_load_config_and_fonts() : nullptr;
      });
    }
  }

  // The functions, once Get has been called.
  const Fontconfig& Functions() const { return *fc_; }

  FcConfig* Get() {
    if (!loaded_) {
      StartLoading();
      config_ = loading_.get();
      loaded_ = true;
    }
    return config_;
  }

 private:
  const Fontconfig* fc_ = nullptr;  // set by the loading, read after it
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
  const Fontconfig& fc = TheConfig().Functions();
  FcPattern* pattern = fc.pattern_create();
  fc.pattern_add_string(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  fc.pattern_add_integer(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  fc.pattern_add_integer(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  fc.pattern_add_bool(pattern, FC_SCALABLE, FcTrue);
  fc.config_substitute(config, pattern, FcMatchPattern);
  fc.default_substitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = fc.font_match(config, pattern, &result);
  fc.pattern_destroy(pattern);
  if (match == nullptr) return nullptr;
  std::unique_ptr<FaceFile> face;
  FcChar8* file = nullptr;
  FcChar8* matched = nullptr;
  int index = 0;
  if (fc.pattern_get_string(match, FC_FILE, 0, &file) == FcResultMatch &&
      fc.pattern_get_string(match, FC_FAMILY, 0, &matched) == FcResultMatch) {
    fc.pattern_get_integer(match, FC_INDEX, 0, &index);
    const char* name = reinterpret_cast<const char*>(matched);
    if (!exact || strcasecmp(name, family.c_str()) == 0) {
      face = std::make_unique<FaceFile>();
      face->path = reinterpret_cast<const char*>(file);
      face->index = index;
      face->family = name;
    }
  }
  fc.pattern_destroy(match);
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
