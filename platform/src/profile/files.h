// File system steps shared by the writers of profile files and the folding of their journals.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/file_version.h"
#include "profile/fd.h"
#include "profile/location.h"

namespace profile {

// The reason of the system call that failed last.
std::string SystemReason();

// Reads count bytes at offset into out, fewer only where the file ends: the number read, or -1
// with errno set.
ssize_t ReadAt(int fd, std::uint64_t offset, char* out, std::size_t count);
// Writes all of text at the descriptor's offset. False, with errno set, on failure.
bool WriteAll(int fd, std::string_view text);

// Opens path for reading; fails on anything but a regular file, with the reason in *reason. The
// open does not wait: a FIFO in the file's place would otherwise block until someone writes to it.
bool OpenRegular(const std::string& path, Fd* fd, struct stat* st, std::string* reason);

// Where a write lands: a symbolic link is followed, so that it stays a link.
std::string WrittenPath(const std::string& path);
// A file of ours beside target, in its folder: a dot, target's name and suffix.
std::string BesidePath(const std::string& target, const char* suffix);
// Flushes the folder that holds path, so that a rename in it lasts.
void SyncFolderOf(const std::string& path);

// Counts kept in a file's lock file, raised after every write of ours: file after each
// replacement of the file, journal after each commit to its journal. The file system reuses a
// freed inode at once, so two writes within one timestamp tick can leave a file of the same
// identity with other bytes, and a journal may be cut back and grow again to the same size; the
// counts tell them apart. A missing or short lock file counts as 0.
struct Counts {
  std::uint64_t file = 0;
  std::uint64_t journal = 0;
  bool operator==(const Counts&) const = default;
};
Counts CountsOf(int lock);
Counts CountsOf(const Location& where);
// False when the lock file could not be written: others then go by the files' identities alone.
bool WriteCounts(int lock, const Counts& counts);

// Opens the location's lock file and takes its exclusive lock (waiting for it); false, with
// errno set, on failure.
bool LockExclusive(const Location& where, Fd* lock);
// Lets the lock go now, also for copies of the descriptor a fork left in a child.
void Unlock(Fd* lock);

// What the saved index of a file is valid for: the file's version and its replacement count.
std::string IndexKey(const base::FileVersion& id, std::uint64_t count);

}  // namespace profile
