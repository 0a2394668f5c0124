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

#include "base/file_version.h"

namespace profile {

namespace {

// A file descriptor closed when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Closes now and reports whether the close succeeded (a late write error shows up here).
  bool Close() {
    int fd = std::exchange(fd_, -1);
    return close(fd) == 0;
  }

 private:
  int fd_;
};

struct Cached {
  base::FileVersion id;
  std::uint64_t generation = 0;
  Document doc;
};

// Files with a parsed copy; more than a few means names the program does not use again.
constexpr std::size_t kMaxCached = 8;

std::mutex& CacheMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, Cached>& Cache() {
  static std::map<std::string, Cached> cache;
  return cache;
}

// The cache entry for path, made room for when it is new.
Cached& EntryFor(const std::string& path, bool* existed) {
  std::map<std::string, Cached>& cache = Cache();
  auto it = cache.find(path);
  *existed = it != cache.end();
  if (*existed) return it->second;
  if (cache.size() >= kMaxCached) cache.clear();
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

// Larger files are not profile files: reading one is refused rather than filling the memory.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// The reason of the system call that failed last.
std::string SystemReason() {
  return std::strerror(errno);
}

// Opens path for reading; fails on anything but a regular file of a sensible size, with the
// reason in *reason. The open does not wait: a FIFO in the file's place would otherwise block
// until someone writes to it.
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
  } else if (static_cast<std::size_t>(st->st_size) > kMaxFileBytes) {
    *reason = std::strerror(EFBIG);
  } else {
    return true;
  }
  return false;
}

// Reads the rest of the file. While what comes matches known, nothing is copied: *same tells
// whether the whole file is known, and only otherwise does text receive the file's bytes.
bool ReadUnlessKnown(int fd, std::string_view known, bool* same, std::string* text) {
  char chunk[65536];
  std::size_t matched = 0;
  bool matching = true;
  for (;;) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    std::size_t n = static_cast<std::size_t>(got);
    std::size_t have = matching ? matched : text->size();
    if (have + n > kMaxFileBytes) {  // it grew while being read
      errno = EFBIG;
      return false;
    }
    if (matching && matched + n <= known.size() &&
        std::memcmp(known.data() + matched, chunk, n) == 0) {
      matched += n;
      continue;
    }
    if (matching) {
      matching = false;
      text->assign(known.substr(0, matched));
    }
    text->append(chunk, n);
  }
  *same = matching && matched == known.size();
  if (matching && !*same) text->assign(known.substr(0, matched));
  return true;
}

bool ReadAll(int fd, std::string* text) {
  bool same = false;
  return ReadUnlessKnown(fd, {}, &same, text);
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Replaces the file at path with text through a flushed temporary file beside it and one
// rename. mode is the original's, or nullptr for a new file (which then gets 0666 less the umask).
// On failure errno tells why.
bool ReplaceFile(const std::string& path, std::string_view text, const mode_t* mode,
                 base::FileVersion* id) {
  std::size_t slash = path.rfind('/');
  std::string dir = slash == 0 ? "/" : path.substr(0, slash);
  std::string temp = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".tmp";
  unlink(temp.c_str());  // left by a writer that was killed; the lock says no one else is writing
  Fd fd(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.ok()) return false;
  struct stat st;
  bool ok = (mode == nullptr || fchmod(fd.get(), *mode) == 0) && WriteAll(fd.get(), text) &&
            fsync(fd.get()) == 0 && fstat(fd.get(), &st) == 0;
  ok = fd.Close() && ok;
  if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    unlink(temp.c_str());
    errno = error;
    return false;
  }
  *id = base::VersionOf(st);
  Fd folder(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.ok()) fsync(folder.get());
  return true;
}

// Where a write lands: a symbolic link is followed, so that it stays a link.
std::string WrittenPath(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

}  // namespace

bool Read(const Location& where, const std::function<void(const Document&)>& read) {
  std::lock_guard<std::mutex> guard(CacheMutex());
  // The count first: a writer raises it only after its rename, so a file read after this look
  // is never newer than what the count says.
  std::uint64_t generation = GenerationOf(where);
  std::optional<std::string> path = FindExisting(where);
  Fd fd(-1);
  struct stat st;
  std::string reason;
  if (!path || !OpenRegular(*path, &fd, &st, &reason)) return false;
  bool existed = false;
  Cached& entry = EntryFor(*path, &existed);
  if (!existed || entry.id != base::VersionOf(st) || entry.generation != generation) {
    std::string text;
    if (!ReadAll(fd.get(), &text)) {
      Cache().erase(*path);
      return false;
    }
    entry.id = base::VersionOf(st);
    entry.generation = generation;
    entry.doc = Document::Parse(std::move(text));
  }
  read(entry.doc);
  return true;
}

Written Update(const Location& where, bool create, const std::function<Edit(Document&)>& edit,
               WriteFailure* failure) {
  std::lock_guard<std::mutex> guard(CacheMutex());
  failure->path = NewPath(where);
  auto fail = [&](std::string reason) {
    failure->reason = std::move(reason);
    return Written::kFailed;
  };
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

  // Under the lock the parsed copy is used only when neither the file's identity nor the count
  // changed since our last look; otherwise the file is read again (and compared with the copy).
  std::optional<std::string> found = FindExisting(where);
  if (!found && !create) return Written::kDone;
  std::string target = found ? *found : NewPath(where);
  failure->path = target;
  bool existed = false;
  Cached& entry = EntryFor(target, &existed);
  std::string_view known = existed ? std::string_view(entry.doc.Text()) : std::string_view();
  bool same = existed;
  std::string text;
  base::FileVersion id;
  mode_t mode = 0;
  if (found) {
    Fd fd(-1);
    std::string reason;
    if (!OpenRegular(target, &fd, &st, &reason)) {
      Cache().erase(target);
      return fail(reason);
    }
    id = base::VersionOf(st);
    mode = st.st_mode & 07777;
    bool current = existed && entry.id == id && entry.generation == generation;
    if (!current && !ReadUnlessKnown(fd.get(), known, &same, &text)) {
      Cache().erase(target);
      return fail(SystemReason());
    }
  } else {
    same = existed && known.empty();
  }
  if (!same) entry.doc = Document::Parse(std::move(text));
  entry.id = id;
  entry.generation = generation;
  Edit result = edit(entry.doc);
  if (result == Edit::kChanged) {
    if (!ReplaceFile(WrittenPath(target), entry.doc.Text(), found ? &mode : nullptr, &entry.id)) {
      std::string reason = SystemReason();
      Cache().erase(target);
      return fail(reason);
    }
    entry.generation = generation + 1;
    if (pwrite(lock.get(), &entry.generation, sizeof entry.generation, 0) != kGenerationBytes) {
      entry.generation = generation;  // others fall back on the file's identity alone
    }
  }
  if (!found && result != Edit::kChanged) Cache().erase(target);
  return result == Edit::kRefused ? Written::kRefused : Written::kDone;
}

}  // namespace profile
