#include "profile/store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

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

// What tells one version of a file from another without reading it.
struct Identity {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  time_t sec = 0;
  long nsec = 0;
  bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

struct Cached {
  Identity id;
  std::string text;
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

// Opens path for reading; fails on anything but a regular file.
bool OpenRegular(const std::string& path, Fd* fd, struct stat* st) {
  *fd = Fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  return fd->ok() && fstat(fd->get(), st) == 0 && S_ISREG(st->st_mode);
}

bool ReadAll(int fd, off_t size, std::string* text) {
  text->clear();
  text->reserve(static_cast<std::size_t>(size));
  char chunk[65536];
  for (;;) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text->append(chunk, static_cast<std::size_t>(n));
  }
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Replaces target with text through a flushed temporary file and one rename. mode is the
// original's, or nullptr for a new file (which then gets 0666 less the umask).
bool ReplaceFile(const Location& where, const std::string& target, std::string_view text,
                 const mode_t* mode, Identity* id) {
  std::string temp = TempPath(where);
  unlink(temp.c_str());  // left by a writer that was killed; the lock says no one else is writing
  Fd fd(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.ok()) return false;
  struct stat st;
  bool ok = (mode == nullptr || fchmod(fd.get(), *mode) == 0) && WriteAll(fd.get(), text) &&
            fsync(fd.get()) == 0 && fstat(fd.get(), &st) == 0;
  ok = fd.Close() && ok;
  if (!ok || rename(temp.c_str(), target.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  *id = IdentityOf(st);
  Fd dir(open(where.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.ok()) fsync(dir.get());
  return true;
}

}  // namespace

bool Read(const Location& where, const std::function<void(const Document&)>& read) {
  std::lock_guard<std::mutex> guard(CacheMutex());
  std::optional<std::string> path = FindExisting(where);
  Fd fd(-1);
  struct stat st;
  if (!path || !OpenRegular(*path, &fd, &st)) return false;
  bool existed = false;
  Cached& entry = EntryFor(*path, &existed);
  if (!existed || entry.id != IdentityOf(st)) {
    if (!ReadAll(fd.get(), st.st_size, &entry.text)) {
      Cache().erase(*path);
      return false;
    }
    entry.id = IdentityOf(st);
    entry.doc = Document::Parse(entry.text);
  }
  read(entry.doc);
  return true;
}

bool Update(const Location& where, bool create, const std::function<Edit(Document&)>& edit) {
  std::lock_guard<std::mutex> guard(CacheMutex());
  struct stat st;
  if (stat(where.dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    // Nothing to delete in a missing folder; only the Windows directory is made on demand.
    if (!create) return true;
    if (!where.fold_case || !MakeDirectories(where.dir)) return false;
  }
  Fd lock(open(LockPath(where).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
  if (!lock.ok()) return false;
  int locked;
  while ((locked = flock(lock.get(), LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (locked != 0) return false;

  // Read fresh under the lock: another process may have written since our last look.
  std::optional<std::string> found = FindExisting(where);
  if (!found && !create) return true;
  std::string target = found ? *found : NewPath(where);
  std::string text;
  Identity id;
  mode_t mode = 0;
  if (found) {
    Fd fd(-1);
    if (!OpenRegular(target, &fd, &st) || !ReadAll(fd.get(), st.st_size, &text)) return false;
    id = IdentityOf(st);
    mode = st.st_mode & 07777;
  }

  bool existed = false;
  Cached& entry = EntryFor(target, &existed);
  if (!existed || entry.text != text) {
    entry.doc = Document::Parse(text);
    entry.text = std::move(text);
  }
  entry.id = id;
  Edit result = edit(entry.doc);
  if (result == Edit::kChanged) {
    std::string updated = entry.doc.Text();
    if (!ReplaceFile(where, target, updated, found ? &mode : nullptr, &entry.id)) {
      Cache().erase(target);
      return false;
    }
    entry.text = std::move(updated);
  } else if (!found) {
    Cache().erase(target);
  }
  return result != Edit::kRefused;
}

}  // namespace profile
