// Reading profile files through an indexed copy kept in memory, and writing them so that a crash
// or a second running copy of the program never loses or tears one.
#pragma once

#include <functional>
#include <string>

#include "profile/indexed_file.h"
#include "profile/journal.h"
#include "profile/location.h"

namespace profile {

// Calls read with the file's current content, with the records of its journal; false when the
// file is missing or unreadable. The index is reused while the file's device, inode, size and
// modification time, its journal and the write counts in its lock file are unchanged, and always
// while writes of ours to it wait. Reads take no file lock: writers replace the file in one
// rename and append whole, checked batches to the journal.
bool Read(const Location& where, const std::function<void(IndexedFile&)>& read);

// Why a write did not reach the file.
enum class Written { kDone, kRefused, kFailed };
struct WriteFailure {
  std::string path;
  std::string reason;
};

// Under an exclusive flock on the file's lock file: loads the file again unless it and its
// journal are those of the copy, and applies the record. When that changed the text, a large
// file (or one with a journal) gets the record appended to its journal, flushed, and a fold
// noted (fold.h); any other file is written whole to a temporary file beside it (a link's
// target) with the original's permissions, flushed, renamed over the file and the folder flushed.
// Either way the write is counted up. With create false a missing file stays missing; with create
// true a missing Windows directory is made. While writes are deferred (below) the lock is kept
// and the writing waits for CommitPending, so that all the writes made while one message is
// handled become one. When the record was refused, or the file could not be read or written, the
// file is as it was; for the latter *failure names the file and the reason.
Written Update(const Location& where, bool create, const Record& record, WriteFailure* failure);

// From now until the next CommitPending, writes wait (the message loop calls this when it hands
// out a message).
void DeferWrites();
// Writes out every file with waiting writes and stops deferring: the message loop calls it
// before it takes the next message, and the program's end calls it last. A failure is reported
// (report.h).
void CommitPending();

}  // namespace profile
