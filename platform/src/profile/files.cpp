/*
 * Wraps the system calls with which profile files, their lock files and journals are opened, read,
 * written and flushed. A writer takes the lock with LockExclusive, reads the counts, replaces the
 * file or extends the journal, stores raised counts and unlocks; a reader can fetch the counts by
 * location without locking. Most failures come back as a return value with the cause in errno, so
 * SystemReason has to run before another call overwrites it.
 */
#include "profile/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace profile {

std::string SystemReason() {
  return std::strerror(errno);
}

bool OpenRegular(const std::string& path, Fd* fd, struct stat* st, std::string* reason) {
  *fd = Fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd->ok() || fstat(fd->get(), st) != 0) {
    *reason = SystemReason();
    return false;
  }
  if (S_ISDIR(st->st_mode)) {
    *reason = std::strerror(EISDIR);
  } else if (!S_ISREG(st->st_mode)) {
    *reason = "Not a regular file";
  } else {
    return true;
  }
  return false;
}

std::string WrittenPath(const std::string& path) {
  struct stat st;
  // A path that does not exist yet, or a link that cannot be resolved below, yields the path
  // itself.
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

std::string BesidePath(const std::string& target, const char* suffix) {
  std::size_t slash = target.rfind('/');
  // "/x/a.ini" with ".fold" becomes "/x/.a.ini.fold". Without a slash, npos + 1 wraps to 0 and the
  // whole path is the name.
  return target.substr(0, slash + 1) + "." + target.substr(slash + 1) + suffix;
}

void SyncFolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  // For a file in the root the part before the slash is empty, so "/" is named outright.
  std::string dir = slash == 0 ? "/" : path.substr(0, slash);
  Fd folder(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.ok()) fsync(folder.get());
}

namespace {

constexpr ssize_t kCountsBytes = 2 * sizeof(std::uint64_t);

}  // namespace

Counts CountsOf(int lock) {
  std::uint64_t counts[2] = {0, 0};
  // The cast keeps the comparison signed; otherwise a result of -1 would turn into a huge number
  // and pass as a full read.
  if (lock < 0 || pread(lock, counts, sizeof counts, 0) < static_cast<ssize_t>(sizeof(counts[0]))) {
    return Counts();
  }
  return Counts{counts[0], counts[1]};  // a lock file of one count has 0 for the journal
}

Counts CountsOf(const Location& where) {
  Fd lock(open(LockPath(where).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  return CountsOf(lock.get());
}

bool WriteCounts(int lock, const Counts& counts) {
  std::uint64_t both[2] = {counts.file, counts.journal};
  return pwrite(lock, both, sizeof both, 0) == kCountsBytes;
}

bool LockExclusive(const Location& where, Fd* lock) {
  *lock = Fd(open(LockPath(where).c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
  if (!lock->ok()) return false;
  int locked;
  // A signal can interrupt the wait for the lock, which is then simply taken up again.
  while ((locked = flock(lock->get(), LOCK_EX)) != 0 && errno == EINTR) {
  }
  return locked == 0;
}

void Unlock(Fd* lock) {
  if (lock->ok()) flock(lock->get(), LOCK_UN);
  *lock = Fd();
}

ssize_t ReadAt(int fd, std::uint64_t offset, char* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    // pread leaves the descriptor's own offset alone, and a short read continues at offset + done.
    ssize_t got = pread(fd, out + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so one is supplied for the caller's message.
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string IndexKey(const base::FileVersion& id, std::uint64_t count) {
  std::string key;
  for (std::uint64_t field :
       {static_cast<std::uint64_t>(id.device), static_cast<std::uint64_t>(id.inode),
        static_cast<std::uint64_t>(id.size), static_cast<std::uint64_t>(id.modifiedSec),
        static_cast<std::uint64_t>(id.modifiedNsec), count}) {
    // Each field takes a fixed 8 bytes, 48 in all, so different values cannot run together into
    // the same key and no separators are needed.
    key.append(reinterpret_cast<const char*>(&field), sizeof field);
  }
  return key;
}

}  // namespace profile
