/*
 * Answers font questions from three sources in turn: the finder's cache, the answers handed to
 * Remember, and fontconfig itself. Find calls Match on a cache miss, and Match reads fontconfig's
 * configuration only when no remembered answer fits. Asked and Answers report from the same cache,
 * so they cover what Find has looked up since the last ForgetRemembered.
 */
#include "font/lookup.h"

#include <strings.h>

#include "font/libraries.h"
#include "font/remembered_faces.h"

namespace font {

FaceFinder::~FaceFinder() {
  // Freed before fini below, since FcFini tears down the library's own state.
  if (config_ != nullptr) fc_->config_destroy(config_);
  if (fc_ != nullptr && lastOfProcess_) fc_->fini();
}

const FaceFile* FaceFinder::Find(const std::string& family, bool bold, bool italic, bool exact) {
  FaceQuery key{family, bold, italic, exact};
  auto it = cache_.find(key);
  // A null result is cached too, so a family that isn't found is not looked up again.
  if (it == cache_.end()) it = cache_.emplace(key, Match(key)).first;
  return it->second.get();
}

void FaceFinder::ForgetRemembered() {
  remembered_.clear();
  usedRemembered_ = false;
  // This frees the FaceFile objects, so pointers Find returned earlier must not be used
  // afterwards.
  cache_.clear();
}

std::vector<FaceQuery> FaceFinder::Asked() const {
  std::vector<FaceQuery> asked;
  for (const auto& [query, face] : cache_) asked.push_back(query);
  return asked;
}

FaceAnswers FaceFinder::Answers() const {
  FaceAnswers answers;
  for (const auto& [query, face] : cache_) {
    if (face != nullptr) answers.emplace_back(query, *face);
  }
  return answers;
}

std::unique_ptr<FaceFile> FaceFinder::Match(const FaceQuery& query) {
  for (const RememberedFace& r : remembered_) {
    if (r.query == query && StillTheSame(r)) {
      usedRemembered_ = true;
      return std::make_unique<FaceFile>(r.face);
    }
  }
  if (!loaded_) {
    // Set before the attempt: a failed load is not tried again, and later lookups end at the null
    // check below.
    loaded_ = true;
    fc_ = LoadFontconfig();
    if (fc_ != nullptr) config_ = fc_->init_load_config_and_fonts();
  }
  if (config_ == nullptr) return nullptr;
  const auto& [family, bold, italic, exact] = query;
  const Fontconfig& fc = *fc_;
  FcPattern* pattern = fc.pattern_create();
  fc.pattern_add_string(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  fc.pattern_add_integer(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  fc.pattern_add_integer(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  fc.pattern_add_bool(pattern, FC_SCALABLE, FcTrue);
  fc.config_substitute(config_, pattern, FcMatchPattern);
  fc.default_substitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = fc.font_match(config_, pattern, &result);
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
    // Fontconfig offers its nearest match, so a request for Arial may come back as Liberation
    // Sans; exact refuses that, ignoring only letter case.
    if (!exact || strcasecmp(name, family.c_str()) == 0) {
      face = std::make_unique<FaceFile>();
      face->path = reinterpret_cast<const char*>(file);
      face->index = index;
      face->family = name;
    }
  }
  // The strings behind file and matched belong to this pattern, so face took its copies first.
  fc.pattern_destroy(match);
  return face;
}

}  // namespace font
