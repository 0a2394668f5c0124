// Finding installed face files with fontconfig.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "font/libraries.h"

namespace font {

struct FaceFile {
  std::string path;
  int index = 0;
  std::string family;  // the family fontconfig matched
};

// Fontconfig's configuration and font list, read at the first lookup and freed with the finder,
// and the faces looked up in it. Used from one thread at a time.
class FaceFinder {
 public:
  FaceFinder() = default;
  ~FaceFinder();
  FaceFinder(const FaceFinder&) = delete;
  FaceFinder& operator=(const FaceFinder&) = delete;

  // The installed face of a family in the given style, looked up once and cached; nullptr when
  // fontconfig finds nothing. When exact is set, only a face of that very family counts.
  const FaceFile* Find(const std::string& family, bool bold, bool italic, bool exact);

 private:
  std::unique_ptr<FaceFile> Match(const std::string& family, bool bold, bool italic, bool exact);

  const Fontconfig* fc_ = nullptr;
  FcConfig* config_ = nullptr;
  bool loaded_ = false;
  std::map<std::tuple<std::string, bool, bool, bool>, std::unique_ptr<FaceFile>> cache_;
};

}  // namespace font
