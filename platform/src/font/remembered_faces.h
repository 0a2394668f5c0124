// The faces fontconfig chose for the fonts loaded ahead (the first window's), remembered between
// runs in the user's cache folder: with them the first window's text needs no fontconfig, whose
// configuration and font list take longer to read than the rest of a font's opening.
#pragma once

#include <string>
#include <vector>

#include "font/lookup.h"

namespace font {

// The file's place in the user's cache folder; "" when there is none.
std::string RememberedFacesPath();

// What the file holds; nothing when it is missing, too long or damaged in any line.
std::vector<RememberedFace> ReadRememberedFaces(const std::string& path);

// Whether a remembered face's file is still the one fontconfig named: a regular file of the
// stored size and time.
bool StillTheSame(const RememberedFace& remembered);

// Replaces the file with these answers, each with its file's size and time as they are now,
// unless it already says the same. False when it cannot be written.
bool RememberFaces(const std::string& path, const FaceAnswers& answers);

// Asks fontconfig the questions again and remembers its answers: run after remembered answers
// were used, so that a changed choice (a font installed or removed) holds from the next start.
void CheckRememberedFaces(const std::string& path, const std::vector<FaceQuery>& queries);

}  // namespace font
