#include "profile/store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/file_version.h"
#include "profile/fd.h"
#include "profile/report.h"
#include "user/message_hooks.h"

namespace profile {

namespace {

struct Cached {
  base::FileVersion id;
  std::uint64_t generation = 0;
  IndexedFile file;
  // While writes wait: the lock taken by the first of them, and where and how the new text goes.
  Fd lock;
  bool pending = false;
  bool existed = false;
  mode_t mode = 0;
  std::string saved_index;
};

// Files with an indexed copy; more than a few means names the program does not use again.
constexpr std::size_t kMaxCached = 8;

std::mutex& CacheMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, Cached>& Cache() {
  static std::map<std::string, Cached> cache;
  return cache;
}

bool& Deferring() {
  static bool deferring = false;
  return deferring;
}

// The cache entry for path, made room for when it is new; entries with waiting writes stay.
Cached& EntryFor(const std::string& path, bool* existed) {
  std::map<std::string, Cached>& cache = Cache();
  auto it = cache.find(path);
  *existed = it != cache.end();
  if (*existed) return it->second;
  if (cache.size() >= kMaxCached) {
    std::erase_if(cache, [](const auto& entry) { return !entry.second.pending; });
  }
  return cache[path];
}

// Every write of ours counts up a number kept in the file's lock file, after its rename. The file
// system reuses a freed inode at once, so two writes of another copy of the program within one
// timestamp tick can leave a file of the same identity with other bytes; the count tells them
// apart. A missing or short lock file counts as 0.
constexpr ssize_t kGenerationBytes = sizeof(std::uint64_t);

std::uint64_t GenerationOf(int lock) {
  std::uint64_t generation = 0;
  if (lock < 0 || pread(lock, &generation, sizeof generation, 0) != kGenerationBytes) return 0;
  return generation;
}

std::uint64_t GenerationOf(const Location& where) {
  Fd lock(open(LockPath(where).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  return GenerationOf(lock.get());
}

// The reason of the system call that failed last.
std::string SystemReason() {
  return std::strerror(errno);
}

// Opens path for reading; fails on anything but a regular file, with the reason in *reason. The
// open does not wait: a FIFO in the file's place would otherwise block until someone writes to it.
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

// What the saved index of a file is valid for: the file's version and the write count.
std::string IndexKey(const base::FileVersion& id, std::uint64_t generation) {
  std::string key;
  for (std::uint64_t field :
       {static_cast<std::uint64_t>(id.device), static_cast<std::uint64_t>(id.inode),
        static_cast<std::uint64_t>(id.size), static_cast<std::uint64_t>(id.modifiedSec),
        static_cast<std::uint64_t>(id.modifiedNsec), generation}) {
    key.append(reinterpret_cast<const char*>(&field), sizeof field);
  }
  return key;
}

// Loads the file open on fd into entry: from the saved index when it is the file's, else by
// reading the file (and saving its index).
bool LoadEntry(Cached& entry, Fd fd, const Location& where, const base::FileVersion& id,
               std::uint64_t generation) {
  entry.saved_index = SavedIndexPath(where);
  std::string key = IndexKey(id, generation);
  if (entry.file.Restore(fd, entry.saved_index, key)) return true;
  if (!entry.file.Load(std::move(fd))) return false;
  entry.file.Save(entry.saved_index, key);
  return true;
}

// Where a write lands: a symbolic link is followed, so that it stays a link.
std::string WrittenPath(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

// Replaces the file at path with the entry's text through a flushed temporary file beside it and
// one rename; a new file gets 0666 less the umask, an old one keeps its permissions. The lock is
// let go either way; on failure the entry is dropped, to be loaded again.
bool Commit(const std::string& path, Cached& entry, WriteFailure* failure) {
  std::string target = WrittenPath(path);
  std::size_t slash = target.rfind('/');
  std::string dir = slash == 0 ? "/" : target.substr(0, slash);
  std::string temp = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".tmp";
  unlink(temp.c_str());  // left by a writer that was killed; the lock says no one else is writing
  Fd fd(open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  struct stat st;
  bool ok = fd.ok() && (!entry.existed || fchmod(fd.get(), entry.mode) == 0) &&
            entry.file.WriteTo(fd.get()) && fsync(fd.get()) == 0 && fstat(fd.get(), &st) == 0 &&
            rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    failure->path = path;
    failure->reason = SystemReason();
    if (fd.ok()) unlink(temp.c_str());
    Cache().erase(path);
    return false;
  }
  Fd folder(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.ok()) fsync(folder.get());
  entry.file.Adopt(std::move(fd));
  entry.id = base::VersionOf(st);
  entry.existed = true;
  entry.mode = st.st_mode & 07777;
  std::uint64_t generation = entry.generation + 1;
  if (pwrite(entry.lock.get(), &generation, sizeof generation, 0) == kGenerationBytes) {
    entry.generation = generation;
  }  // else others fall back on the file's identity alone
  if (!entry.saved_index.empty())
    entry.file.Save(entry.saved_index, IndexKey(entry.id, entry.generation));
  entry.lock = Fd();
  entry.pending = false;
  return true;
}

}  // namespace

bool Read(const Location& where, const std::function<void(IndexedFile&)>& read) {
  std::lock_guard<std::mutex> guard(CacheMutex());
  // The count first: a writer raises it only after its rename, so a file read after this look
  // is never newer than what the count says.
  std::uint64_t generation = GenerationOf(where);
  std::string path = FindExisting(where).value_or(NewPath(where));
  auto it = Cache().find(path);
  if (it != Cache().end() && it->second.pending) {
    read(it->second.file);
    return true;
  }
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  bool existed = false;
  Cached& entry = EntryFor(path, &existed);
  if (!existed || entry.id != base::VersionOf(st) || entry.generation != generation) {
    Fd fd;
    std::string reason;
    if (!OpenRegular(path, &fd, &st, &reason) ||
        !LoadEntry(entry, std::move(fd), where, base::VersionOf(st), generation)) {
      Cache().erase(path);
      return false;
    }
    entry.id = base::VersionOf(st);
    entry.generation = generation;
  }
  read(entry.file);
  return true;
}

Written Update(const Location& where, bool create, const std::function<Edit(IndexedFile&)>& edit,
               WriteFailure* failure) {
  std::unique_lock<std::mutex> guard(CacheMutex());
  std::optional<std::string> found = FindExisting(where);
  std::string target = found ? *found : NewPath(where);
  failure->path = target;
  auto fail = [&](std::string reason) {
    failure->reason = std::move(reason);
    return Written::kFailed;
  };
  if (auto it = Cache().find(target); it != Cache().end() && it->second.pending) {
    // Another write of this message: the lock is held and the copy is current.
    return edit(it->second.file) == Edit::kRefused ? Written::kRefused : Written::kDone;
  }
  struct stat st;
  if (stat(where.dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    // Nothing to delete in a missing folder; only the Windows directory is made on demand.
    if (!create) return Written::kDone;
    if (!where.fold_case) return fail(std::strerror(ENOENT));
    if (!MakeDirectories(where.dir)) return fail(SystemReason());
  }
  Fd lock(open(LockPath(where).c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
  if (!lock.ok()) return fail(SystemReason());
  int locked;
  while ((locked = flock(lock.get(), LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (locked != 0) return fail(SystemReason());
  std::uint64_t generation = GenerationOf(lock.get());

  // Under the lock the copy is used only when neither the file's identity nor the count changed
  // since our last look; otherwise the file is loaded again.
  found = FindExisting(where);
  if (!found && !create) return Written::kDone;
  target = found ? *found : NewPath(where);
  failure->path = target;
  bool existed = false;
  Cached& entry = EntryFor(target, &existed);
  if (found) {
    Fd fd;
    std::string reason;
    if (!OpenRegular(target, &fd, &st, &reason)) {
      Cache().erase(target);
      return fail(reason);
    }
    bool current = existed && entry.id == base::VersionOf(st) && entry.generation == generation;
    if (!current && !LoadEntry(entry, std::move(fd), where, base::VersionOf(st), generation)) {
      Cache().erase(target);
      return fail(SystemReason());
    }
    entry.id = base::VersionOf(st);
    entry.mode = st.st_mode & 07777;
  } else {
    entry.file = IndexedFile();
    entry.id = base::FileVersion();
    entry.saved_index = SavedIndexPath(where);
  }
  entry.existed = found.has_value();
  entry.generation = generation;
  Edit result = edit(entry.file);
  if (result == Edit::kRefused || !entry.file.Changed()) {
    if (!found) Cache().erase(target);
    return result == Edit::kRefused ? Written::kRefused : Written::kDone;
  }
  entry.lock = std::move(lock);
  entry.pending = true;
  if (Deferring()) return Written::kDone;
  return Commit(target, entry, failure) ? Written::kDone : Written::kFailed;
}

namespace {

// Writes out what waits; a failure gets a message box only while the program still runs.
void CommitAll(bool box) {
  std::vector<WriteFailure> failures;
  {
    std::lock_guard<std::mutex> guard(CacheMutex());
    Deferring() = false;
    std::vector<std::string> pending;
    for (auto& [path, entry] : Cache()) {
      if (entry.pending) pending.push_back(path);
    }
    for (const std::string& path : pending) {
      WriteFailure failure;
      if (!Commit(path, Cache().at(path), &failure)) failures.push_back(failure);
    }
  }
  // Outside the lock: the message box runs a message loop, whose windows may read profiles.
  for (const WriteFailure& failure : failures) ReportWriteFailure(failure, box);
}

}  // namespace

void DeferWrites() {
  std::lock_guard<std::mutex> guard(CacheMutex());
  // Whatever still waits when the process ends is written out then, before the cache goes.
  static const bool at_exit = [] {
    Cache();
    return std::atexit([] { CommitAll(false); }) == 0;
  }();
  (void)at_exit;
  Deferring() = true;
}

void CommitPending() {
  CommitAll(true);
}

namespace {

// The message loop tells the store where the handling of one message ends.
const bool kHooked = (user::SetMessageHooks({&CommitPending, &DeferWrites}), true);

}  // namespace

}  // namespace profile
