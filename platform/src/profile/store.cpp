#include "profile/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/file_version.h"
#include "profile/fd.h"
#include "profile/files.h"
#include "profile/fold.h"
#include "profile/report.h"
#include "user/message_hooks.h"

namespace profile {

namespace {

// The journal file as last looked at, applied or not.
struct Seen {
  ino_t inode = 0;
  std::uint64_t size = 0;
  bool operator==(const Seen&) const = default;
};

struct Cached {
  Location where;
  base::FileVersion id;
  Counts counts;
  IndexedFile file;
  // The journal whose records the copy holds, when one applies to the file.
  JournalFile journal;
  Seen seen;
  // While writes wait: the lock taken by the first of them, their records, and where and how
  // the new text goes.
  Fd lock;
  bool pending = false;
  std::string records;
  bool existed = false;
  mode_t mode = 0;
};

// Files with an indexed copy; more than a few means names the program does not use again.
constexpr std::size_t kMaxCached = 8;
// Folds of other processes that may replace the file between a reader's two looks.
constexpr int kAttempts = 100;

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

void EnsureExitHandler();

// The journal's records are in the copy; a fold is due for them.
void Applied(Cached& entry, const std::vector<Record>& records) {
  for (const Record& record : records) Apply(entry.file, record);
  if (!records.empty()) {
    EnsureExitHandler();
    ScheduleFold(entry.where, entry.journal.size);
  }
}

Seen LookAtJournal(const Location& where) {
  struct stat st;
  if (stat(JournalPath(where).c_str(), &st) != 0) return Seen();
  return Seen{st.st_ino, static_cast<std::uint64_t>(st.st_size)};
}

enum class Loaded { kDone, kFailed, kRetry };

// Loads the file open on fd into entry: from the saved index when it is the file's, else by
// reading the file (and saving its index), then the records of its journal. Without the lock a
// journal that does not apply may be one a fold replaced the file under between the two reads:
// kRetry when the file is no longer at path.
Loaded Load(Cached& entry, Fd fd, const std::string& path, const Counts& counts, bool locked) {
  struct stat st;
  if (fstat(fd.get(), &st) != 0) return Loaded::kFailed;
  base::FileVersion id = base::VersionOf(st);
  std::string saved = SavedIndexPath(entry.where);
  std::string key = IndexKey(id, counts.file);
  CloseReplaced(entry.file.ReleaseFile());
  if (!entry.file.Restore(fd, saved, key)) {
    if (!entry.file.Load(std::move(fd))) return Loaded::kFailed;
    entry.file.Save(saved, key);
  }
  entry.id = id;
  entry.counts = counts;
  entry.mode = st.st_mode & 07777;
  entry.journal = JournalFile();
  entry.seen = Seen();
  JournalFile journal;
  if (ReadJournal(JournalPath(entry.where), &journal)) {
    entry.seen = Seen{journal.inode, journal.size};
    if (std::optional<std::vector<Record>> records = RecordsFor(journal.batches.items, id)) {
      journal.batches.items.clear();
      entry.journal = std::move(journal);
      Applied(entry, *records);
      return Loaded::kDone;
    }
  }
  struct stat now;
  if (!locked && (stat(path.c_str(), &now) != 0 || base::VersionOf(now) != id)) {
    return Loaded::kRetry;
  }
  return Loaded::kDone;
}

// Brings the copy of the file at path (whose stat is st) up to date: nothing to do while the
// file, its journal and the counts are those of the copy; the records appended to the journal
// since, when only that changed; else the whole file again.
Loaded Refresh(Cached& entry, bool existed, const std::string& path, const struct stat& st, Fd fd,
               const Counts& counts, bool locked) {
  if (existed && entry.id == base::VersionOf(st) && entry.counts.file == counts.file) {
    Seen seen = LookAtJournal(entry.where);
    if (seen == entry.seen && counts.journal == entry.counts.journal) return Loaded::kDone;
    if (entry.journal.fd.ok() && seen.inode == entry.journal.inode && ReadMore(&entry.journal)) {
      std::vector<Record> records;
      for (Item& item : entry.journal.batches.items) {
        if (!item.base) records.push_back(std::move(item.record));
      }
      entry.journal.batches.items.clear();
      entry.seen = Seen{entry.journal.inode, entry.journal.size};
      entry.counts = counts;
      Applied(entry, records);
      return Loaded::kDone;
    }
  }
  if (!fd.ok()) {
    struct stat opened;
    std::string reason;
    if (!OpenRegular(path, &fd, &opened, &reason)) return Loaded::kFailed;
  }
  return Load(entry, std::move(fd), path, counts, locked);
}

// Appends the entry's records to its journal (a new one naming the file when none applies) and
// flushes it. The lock is held.
bool CommitToJournal(Cached& entry) {
  std::string path = JournalPath(entry.where);
  if (entry.journal.fd.ok()) {
    if (!AppendBatch(&entry.journal, Seal(entry.records))) return false;
  } else {
    std::string items;
    AppendBase(&items, entry.id);
    items += entry.records;
    // The rename is flushed too: the commit lasts only with the journal in place.
    if (!ReplaceJournal(path, NewJournal(items), entry.mode, true) ||
        !ReadJournal(path, &entry.journal)) {
      return false;
    }
    entry.journal.batches.items.clear();
  }
  entry.seen = Seen{entry.journal.inode, entry.journal.size};
  return true;
}

// Replaces the file at path with the entry's text through a flushed temporary file beside it and
// one rename; a new file gets 0666 less the umask, an old one keeps its permissions.
bool Replace(const std::string& path, Cached& entry) {
  std::string target = WrittenPath(path);
  std::string temp = BesidePath(target, ".tmp");
  unlink(temp.c_str());  // left by a writer that was killed; the lock says no one else is writing
  Fd fd(open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  struct stat st;
  bool ok = fd.ok() && (!entry.existed || fchmod(fd.get(), entry.mode) == 0) &&
            entry.file.WriteTo(fd.get()) && fsync(fd.get()) == 0 && fstat(fd.get(), &st) == 0 &&
            rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    int error = errno;
    if (fd.ok()) unlink(temp.c_str());
    errno = error;
    return false;
  }
  SyncFolderOf(target);
  // A journal there was either applied to the text just written or not the file's.
  unlink(JournalPath(entry.where).c_str());
  entry.journal = JournalFile();
  entry.seen = Seen();
  entry.file.Adopt(std::move(fd));
  entry.id = base::VersionOf(st);
  entry.existed = true;
  entry.mode = st.st_mode & 07777;
  entry.file.Save(SavedIndexPath(entry.where), IndexKey(entry.id, entry.counts.file + 1));
  return true;
}

// Writes the entry's waiting records out: to the journal of a large file or one that has a
// journal, else by replacing the file. The lock is let go either way; on failure the entry is
// dropped, to be loaded again.
bool Commit(const std::string& path, Cached& entry, WriteFailure* failure) {
  bool journaled =
      entry.journal.fd.ok() ||
      (entry.existed && static_cast<std::uint64_t>(entry.id.size) >= IndexedFile::kLarge);
  if (!(journaled ? CommitToJournal(entry) : Replace(path, entry))) {
    failure->path = path;
    failure->reason = SystemReason();
    Cache().erase(path);
    return false;
  }
  Counts written = entry.counts;
  ++(journaled ? written.journal : written.file);
  // Raised after the write, so that a reader who saw the new count sees the new text. Should the
  // count not be written, others go by the files alone, and so does this copy.
  if (WriteCounts(entry.lock.get(), written)) entry.counts = written;
  entry.records.clear();
  Unlock(&entry.lock);
  entry.pending = false;
  if (journaled) {
    EnsureExitHandler();
    ScheduleFold(entry.where, entry.journal.size);
  }
  return true;
}

}  // namespace

bool Read(const Location& where, const std::function<void(IndexedFile&)>& read) {
  std::lock_guard<std::mutex> guard(CacheMutex());
  for (int attempt = 0;; ++attempt) {
    // The counts first: a writer raises them only after its rename or append, so a file read
    // after this look is never older than what they say.
    Counts counts = CountsOf(where);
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
    entry.where = where;
    Loaded loaded = Refresh(entry, existed, path, st, Fd(), counts, false);
    if (loaded == Loaded::kRetry && attempt + 1 < kAttempts) continue;
    if (loaded == Loaded::kFailed) {
      Cache().erase(path);
      return false;
    }
    read(entry.file);
    return true;
  }
}

Written Update(const Location& where, bool create, const Record& record, WriteFailure* failure) {
  std::unique_lock<std::mutex> guard(CacheMutex());
  std::optional<std::string> found = FindExisting(where);
  std::string target = found ? *found : NewPath(where);
  failure->path = target;
  auto fail = [&](std::string reason) {
    failure->reason = std::move(reason);
    return Written::kFailed;
  };
  // Applies the record to the copy and keeps it for the commit.
  auto edit = [&](Cached& entry) {
    Edit result = Apply(entry.file, record);
    if (result == Edit::kChanged) AppendRecord(&entry.records, record);
    return result;
  };
  if (auto it = Cache().find(target); it != Cache().end() && it->second.pending) {
    // Another write of this message: the lock is held and the copy is current.
    return edit(it->second) == Edit::kRefused ? Written::kRefused : Written::kDone;
  }
  struct stat st;
  if (stat(where.dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    // Nothing to delete in a missing folder; only the Windows directory is made on demand.
    if (!create) return Written::kDone;
    if (!where.fold_case) return fail(std::strerror(ENOENT));
    if (!MakeDirectories(where.dir)) return fail(SystemReason());
  }
  Fd lock;
  if (!LockExclusive(where, &lock)) return fail(SystemReason());
  Counts counts = CountsOf(lock.get());

  // Under the lock the copy is used only when neither the file, its journal nor the counts
  // changed since our last look; otherwise what changed is read again.
  found = FindExisting(where);
  if (!found && !create) return Written::kDone;
  target = found ? *found : NewPath(where);
  failure->path = target;
  bool existed = false;
  Cached& entry = EntryFor(target, &existed);
  entry.where = where;
  if (found) {
    Fd fd;
    std::string reason;
    if (!OpenRegular(target, &fd, &st, &reason)) {
      Cache().erase(target);
      return fail(reason);
    }
    if (Refresh(entry, existed, target, st, std::move(fd), counts, true) != Loaded::kDone) {
      Cache().erase(target);
      return fail(SystemReason());
    }
  } else {
    entry.file = IndexedFile();
    entry.id = base::FileVersion();
    entry.journal = JournalFile();
    entry.seen = Seen();
  }
  entry.existed = found.has_value();
  entry.counts = counts;
  entry.records.clear();
  Edit result = edit(entry);
  if (result != Edit::kChanged) {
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

// When the process ends, whatever still waits is written out, and the journals are folded so
// that the files hold every write; both before the cache goes.
void EnsureExitHandler() {
  static const bool at_exit = [] {
    Cache();
    return std::atexit([] {
             CommitAll(false);
             FoldAllNow();
           }) == 0;
  }();
  (void)at_exit;
}

}  // namespace

void DeferWrites() {
  std::lock_guard<std::mutex> guard(CacheMutex());
  EnsureExitHandler();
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
