// Reading profile files through an indexed copy kept in memory, and writing them so that a crash
// or a second running copy of the program never loses or tears one.
#pragma once

#include <functional>
#include <string>

#include "profile/indexed_file.h"
#include "profile/location.h"

namespace profile {

// Calls read with the file's current content; false when the file is missing or unreadable.
// The index is reused while the file's device, inode, size and modification time and the write
// count in its lock file are unchanged, and always while writes of ours to it wait. Reads take
// no file lock: writers replace the file in one rename.
bool Read(const Location& where, const std::function<void(IndexedFile&)>& read);

// Why a write did not reach the file.
enum class Written { kDone, kRefused, kFailed };
struct WriteFailure {
  std::string path;
  std::string reason;
};

// Under an exclusive flock on the file's lock file: loads the file again unless its identity and
// the write count are those of the copy, and calls edit on it. When the edit changed it, the new
// text is written to a temporary file beside the file (a link's target) with the original's
// permissions, flushed, renamed over the file, the folder flushed and the write counted up. With
// create false a missing file stays missing; with create true a missing Windows directory is
// made. While writes are deferred (below) the lock is kept and the replacement waits for
// CommitPending, so that all the writes made while one message is handled become one. When the
// edit was refused, or the file could not be read or written, the file is as it was; for the
// latter *failure names the file and the reason.
Written Update(const Location& where, bool create, const std::function<Edit(IndexedFile&)>& edit,
               WriteFailure* failure);

// From now until the next CommitPending, writes wait (the message loop calls this when it hands
// out a message).
void DeferWrites();
// Writes out every file with waiting writes and stops deferring: the message loop calls it
// before it takes the next message, and the program's end calls it last. A failure is reported
// (report.h).
void CommitPending();

}  // namespace profile
