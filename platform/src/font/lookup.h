// Finding installed face files with fontconfig.
#pragma once

#include <string>

namespace font {

struct FaceFile {
  std::string path;
  int index = 0;
  std::string family;  // the family fontconfig matched
};

// The installed face of a family in the given style, looked up once and cached; nullptr when
// fontconfig finds nothing. When exact is set, only a face of that very family counts.
const FaceFile* FindFaceFile(const std::string& family, bool bold, bool italic, bool exact);

}  // namespace font
