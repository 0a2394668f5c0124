// Finding installed face files with fontconfig.
#pragma once

#include <string>

namespace font {

struct FaceFile {
  std::string path;
  int index = 0;
  std::string family;  // the family fontconfig matched
};

// Starts reading fontconfig's configuration and font list in the background, so that the first
// lookup finds them ready; without it the first lookup reads them.
void StartLoadingFonts();

// The installed face of a family in the given style, looked up once and cached; nullptr when
// fontconfig finds nothing. When exact is set, only a face of that very family counts.
const FaceFile* FindFaceFile(const std::string& family, bool bold, bool italic, bool exact);

}  // namespace font
