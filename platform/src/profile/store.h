// Reading profile files through a parsed copy kept in memory, and writing them so that a crash
// or a second running copy of the program never loses or tears one.
#pragma once

#include <functional>
#include <string>

#include "profile/document.h"
#include "profile/location.h"

namespace profile {

// Calls read with the file's current content; false when the file is missing or unreadable.
// The parsed copy is reused while the file's device, inode, size and modification time and the
// write count in its lock file are unchanged. Reads take no file lock: writers replace the file
// in one rename.
bool Read(const Location& where, const std::function<void(const Document&)>& read);

// Under an exclusive flock on the file's lock file: reads the file again unless its identity and
// the write count are those of the parsed copy (which is also kept when the bytes read are the
// same), calls edit on it and, when the edit changed it, writes a temporary file beside the file
// (a link's target) with the original's permissions, flushes it, renames it over the file,
// flushes the folder and counts the write up. With create false a missing file stays
// missing; with create true a missing Windows directory is made. When the edit was refused, or
// the file could not be read or written, the file is as it was; for the latter *failure names the
// file and the reason.
enum class Written { kDone, kRefused, kFailed };
struct WriteFailure {
  std::string path;
  std::string reason;
};
Written Update(const Location& where, bool create, const std::function<Edit(Document&)>& edit,
               WriteFailure* failure);

}  // namespace profile
