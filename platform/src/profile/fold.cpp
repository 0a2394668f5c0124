#include "profile/fold.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "profile/files.h"
#include "profile/indexed_file.h"
#include "profile/journal.h"

namespace profile {

namespace {

using Clock = std::chrono::steady_clock;

// How long a journal stays quiet before it is folded, and the size that does not wait for that.
constexpr auto kQuiet = std::chrono::seconds(1);
constexpr std::uint64_t kFoldAt = std::uint64_t{4} << 20;
// Folds of other processes that may replace the file between a reader's two looks.
constexpr int kAttempts = 100;

// Takes the lock of the fold's temporary file at temp, creating it. The lock is the file's own,
// and a fold renames the file into place: a lock taken on a file no longer at temp is let go and
// taken again on the new one. An invalid Fd with errno EWOULDBLOCK when another fold holds it
// and wait is false.
Fd LockFoldFile(const std::string& temp, bool wait) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Fd fd(open(temp.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600));
    if (!fd.ok()) return fd;
    int locked;
    while ((locked = flock(fd.get(), LOCK_EX | (wait ? 0 : LOCK_NB))) != 0 && errno == EINTR) {
    }
    if (locked != 0) return Fd();
    struct stat held;
    struct stat named;
    if (fstat(fd.get(), &held) == 0 && stat(temp.c_str(), &named) == 0 &&
        held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
      return fd;
    }
    Unlock(&fd);
  }
  errno = EAGAIN;
  return Fd();
}

// The file a fold starts from: open, with the journal's records for it.
struct Source {
  std::string path;
  Fd fd;
  struct stat st;
  base::FileVersion id;
  Counts counts;
  JournalFile journal;
  std::vector<Record> records;
};

// Reads the file and its journal; nullopt when no journal applies to the file. A fold of another
// process between the two reads shows as a file that is no longer at the path: read again.
std::optional<Source> ReadSource(const Location& where, bool* failed) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Source source;
    source.counts = CountsOf(where);
    std::optional<std::string> found = FindExisting(where);
    if (!found) return std::nullopt;
    source.path = *found;
    std::string reason;
    if (!OpenRegular(source.path, &source.fd, &source.st, &reason)) {
      *failed = true;
      return std::nullopt;
    }
    source.id = base::VersionOf(source.st);
    if (!ReadJournal(JournalPath(where), &source.journal)) return std::nullopt;
    if (std::optional<std::vector<Record>> records =
            RecordsFor(source.journal.batches.items, source.id)) {
      source.records = std::move(*records);
      source.journal.batches.items.clear();
      return source;
    }
    struct stat now;
    if (stat(source.path.c_str(), &now) == 0 && base::VersionOf(now) == source.id) break;
  }
  return std::nullopt;
}

void Complain(const std::string& path, const std::string& reason) {
  std::fprintf(stderr, "spindex: the journal of %s could not be folded into it: %s\n", path.c_str(),
               reason.c_str());
}

// Journals waiting to be folded, and the thread that folds them. Never destroyed: the thread
// may still be running while the process ends.
struct State {
  struct Job {
    Location where;
    Clock::time_point due;
  };
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable rested;  // the thread has stopped working outside the mutex
  std::map<std::string, Job> jobs;
  std::vector<Fd> closing;
  bool running = false;
  bool working = false;  // the thread runs without the mutex: starting, folding or closing
  bool stopping = false;
};

State& TheState() {
  static State& state = *new State;
  return state;
}

// A fork copies the state but not the thread: the child starts its own when it needs one. The
// condition variables may hold the parent thread's wait, so the child gets new ones. A fork
// waits until the thread rests: one made while it folds would copy the locks it holds at that
// moment (a sanitizer's allocator's among them), which the child could then never take.
void PrepareFork() {
  State& state = TheState();
  std::unique_lock<std::mutex> lock(state.mutex);
  state.rested.wait(lock, [&] { return !state.working; });
  lock.release();  // held until the fork is made
}
void AfterForkInParent() {
  TheState().mutex.unlock();
}
void AfterForkInChild() {
  State& state = TheState();
  state.running = false;
  state.jobs.clear();
  state.closing.clear();
  state.working = false;
  new (&state.wake) std::condition_variable();
  new (&state.rested) std::condition_variable();
  state.mutex.unlock();
}

// The thread's work without the mutex, marked so that a fork waits for its end.
template <typename Job>
void Unlocked(State& state, std::unique_lock<std::mutex>& lock, Job job) {
  state.working = true;
  lock.unlock();
  job();
  lock.lock();
  state.working = false;
  state.rested.notify_all();
}

void Work() {
  State& state = TheState();
  std::unique_lock<std::mutex> lock(state.mutex);
  state.working = false;  // since Wake started the thread
  state.rested.notify_all();
  while (!state.stopping) {
    if (!state.closing.empty()) {
      std::vector<Fd> closing;
      closing.swap(state.closing);
      Unlocked(state, lock, [&] { closing.clear(); });
      continue;
    }
    if (state.jobs.empty()) {
      state.wake.wait(lock);
      continue;
    }
    auto next = state.jobs.begin();
    for (auto it = state.jobs.begin(); it != state.jobs.end(); ++it) {
      if (it->second.due < next->second.due) next = it;
    }
    if (Clock::now() < next->second.due) {
      state.wake.wait_until(lock, next->second.due);
      continue;
    }
    Location where = next->second.where;
    state.jobs.erase(next);
    Folded folded = Folded::kNothing;
    Unlocked(state, lock, [&] { folded = FoldJournal(where, false); });
    if (folded == Folded::kBusy && !state.jobs.count(JournalPath(where))) {
      // The other fold may have started before our last commit: look again later.
      state.jobs[JournalPath(where)] = State::Job{where, Clock::now() + kQuiet};
    }
  }
  state.running = false;
  state.wake.notify_all();
}

// Starts the thread when it is not running and wakes it. The state is locked.
void Wake(State& state) {
  static const bool hooked =
      pthread_atfork(&PrepareFork, &AfterForkInParent, &AfterForkInChild) == 0;
  (void)hooked;
  if (state.stopping) return;
  if (!state.running) {
    state.running = true;
    state.working = true;
    std::thread(&Work).detach();
  }
  state.wake.notify_all();
}

}  // namespace

void ScheduleFold(const Location& where, std::uint64_t journal_size) {
  State& state = TheState();
  std::lock_guard<std::mutex> guard(state.mutex);
  state.jobs[JournalPath(where)] =
      State::Job{where, Clock::now() + (journal_size >= kFoldAt ? Clock::duration() : kQuiet)};
  Wake(state);
}

void CloseReplaced(Fd fd) {
  struct stat st;
  if (!fd.ok() || fstat(fd.get(), &st) != 0 || st.st_nlink > 0 ||
      static_cast<std::uint64_t>(st.st_size) < IndexedFile::kLarge) {
    return;
  }
  State& state = TheState();
  std::lock_guard<std::mutex> guard(state.mutex);
  state.closing.push_back(std::move(fd));
  Wake(state);
}

void FoldAllNow() {
  State& state = TheState();
  std::map<std::string, State::Job> jobs;
  {
    std::unique_lock<std::mutex> lock(state.mutex);
    state.stopping = true;
    state.wake.notify_all();
    state.wake.wait(lock, [&] { return !state.running; });
    jobs.swap(state.jobs);
  }
  for (const auto& [journal, job] : jobs) FoldJournal(job.where, true);
}

Folded FoldJournal(const Location& where, bool wait) {
  bool failed = false;
  std::optional<std::string> found = FindExisting(where);
  if (!found) return Folded::kNothing;
  std::string target = WrittenPath(*found);
  std::string temp = BesidePath(target, ".fold");
  Fd out = LockFoldFile(temp, wait);
  if (!out.ok()) {
    if (errno == EWOULDBLOCK) return Folded::kBusy;
    Complain(*found, SystemReason());
    return Folded::kFailed;
  }
  auto give_up = [&](Folded why) {
    unlink(temp.c_str());
    Unlock(&out);
    return why;
  };
  std::optional<Source> source = ReadSource(where, &failed);
  if (!source) return give_up(failed ? Folded::kFailed : Folded::kNothing);
  if (source->path != *found) return give_up(Folded::kNothing);  // renamed meanwhile

  // The heavy part, without the writers' lock: the whole new text, flushed.
  IndexedFile file;
  std::string saved = SavedIndexPath(where);
  mode_t mode = source->st.st_mode & 07777;
  struct stat written;
  if ((!file.Restore(source->fd, saved, IndexKey(source->id, source->counts.file)) &&
       !file.Load(std::move(source->fd)))) {
    Complain(source->path, SystemReason());
    return give_up(Folded::kFailed);
  }
  for (const Record& record : source->records) Apply(file, record);
  if (fchmod(out.get(), mode) != 0 || ftruncate(out.get(), 0) != 0 || !file.WriteTo(out.get()) ||
      fsync(out.get()) != 0 || fstat(out.get(), &written) != 0) {
    Complain(source->path, SystemReason());
    return give_up(Folded::kFailed);
  }
  base::FileVersion folded = base::VersionOf(written);
  // The index of the new text, for the readers that come after the rename.
  file.Adopt(Fd(dup(out.get())));
  file.Save(saved, IndexKey(folded, source->counts.file + 1));

  // The short last step, under the writers' lock.
  Fd lock;
  if (!LockExclusive(where, &lock)) {
    Complain(source->path, SystemReason());
    return give_up(Folded::kFailed);
  }
  Counts counts = CountsOf(lock.get());
  std::string journal_path = JournalPath(where);
  struct stat now;
  if (stat(source->path.c_str(), &now) != 0 || base::VersionOf(now) != source->id) {
    // Replaced since: by another fold, whose journal names the new file, or by another program,
    // whose text wins over the records still waiting.
    JournalFile journal;
    bool stale = stat(source->path.c_str(), &now) != 0 ||
                 (ReadJournal(journal_path, &journal) &&
                  !RecordsFor(journal.batches.items, base::VersionOf(now)));
    if (stale) unlink(journal_path.c_str());
    Unlock(&lock);
    return give_up(Folded::kNothing);
  }
  struct stat journal_st;
  JournalFile& journal = source->journal;
  std::uint64_t folded_up_to = journal.batches.end;
  if (stat(journal_path.c_str(), &journal_st) != 0 || journal_st.st_ino != journal.inode ||
      !ReadMore(&journal)) {
    Unlock(&lock);
    return give_up(Folded::kNothing);
  }
  // Records committed while the new text was written: they go on in a journal of the new file.
  std::string meanwhile;
  for (const Item& item : journal.batches.items) {
    if (!item.base) AppendRecord(&meanwhile, item.record);
  }
  if (!meanwhile.empty()) {
    // Until the new journal is in place the old one says that its records from where the fold
    // read up to also apply to the new file, so that a reader of the new file finds them.
    std::string base;
    AppendBase(&base, folded, folded_up_to);
    if (!AppendBatch(&journal, Seal(base))) {
      Complain(source->path, SystemReason());
      Unlock(&lock);
      return give_up(Folded::kFailed);
    }
  }
  if (rename(temp.c_str(), target.c_str()) != 0) {
    Complain(source->path, SystemReason());
    Unlock(&lock);
    return give_up(Folded::kFailed);
  }
  WriteCounts(lock.get(), Counts{counts.file + 1, counts.journal + 1});
  SyncFolderOf(target);
  if (meanwhile.empty()) {
    unlink(journal_path.c_str());
  } else {
    std::string items;
    AppendBase(&items, folded);
    // Should this fail, the old journal still holds the records, after the new file's base.
    ReplaceJournal(journal_path, NewJournal(items + meanwhile), mode, false);
  }
  Unlock(&lock);
  Unlock(&out);
  return Folded::kDone;
}

}  // namespace profile
