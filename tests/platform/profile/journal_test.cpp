// The journal of a file over a megabyte: a commit is in the journal at once for every copy of the
// program, and in the file itself once the journal is folded into it (after a quiet second, and
// when the program ends), whatever process is killed at whatever moment.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "burst_fixture.h"
#include "win/profile.h"

namespace {

class JournalTest : public BurstTest {
 protected:
  std::string JournalName() const { return Path(".spindex.ini.journal"); }
  // Polls until done() holds; false when it does not within 20 seconds.
  static bool Becomes(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  bool RawBecomes(const std::string& text) const {
    return Becomes([&] { return ReadRaw("spindex.ini") == text; });
  }
};

constexpr int kLarge = 8000;  // discs: a file of over a megabyte

// Runs body in a child process that ends as body leaves it (killed, or by exit) and waits for it.
void InAChild(const std::function<void()>& body) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
}

TEST_F(JournalTest, ACommitIsReadAtOnceAndFoldedIntoTheFileOnceQuiet) {
  const std::string old = Database(BurstSection("one"), kLarge);
  WriteRaw("spindex.ini", old);
  // Holding the lock of another fold keeps this process's fold off, however slow the checks.
  int otherFold = open(Path(".spindex.ini.fold").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(otherFold, 0);
  ASSERT_EQ(flock(otherFold, LOCK_EX), 0);
  TakeAMessage();
  WriteBurst("three");
  FinishTheMessage();
  // Another copy of the program and this one see the burst; the file is still the old one.
  EXPECT_EQ(InAnotherProcess(&ReadBurst), "three");
  EXPECT_EQ(ReadBurst(), "three");
  EXPECT_TRUE(ReadRaw("spindex.ini") == old);
  close(otherFold);
  // Once quiet (and the other fold gone) this process folds the journal into the file, and the
  // journal goes: the fold removes it after the new file is in place and its folder flushed.
  EXPECT_TRUE(RawBecomes(Database(BurstSection("three"), kLarge)));
  EXPECT_TRUE(Becomes([&] { return !std::filesystem::exists(JournalName()); }));
  EXPECT_EQ(InAnotherProcess(&ReadBurst), "three");
  EXPECT_EQ(ReadBurst(), "three");
}

// Reads the burst's keys in the order the burst writes them, each a number n of a value "vn":
// as every burst is one commit and later ones have larger numbers, no key may read a smaller
// number than the one read before it. Returns what went wrong, or an empty text; *last is the
// number read last.
std::string ReadInOrder(int* last) {
  for (int i = 0; i <= 100; ++i) {
    std::string key = i == 0 ? "title" : i == 100 ? "playlist" : TrackKey(i);
    std::string value = Get("580", key.c_str(), "", 350).text;
    int n = value.size() > 1 && value[0] == 'v' ? std::atoi(value.c_str() + 1) : -1;
    if (n < *last) return key + " read " + value + " after v" + std::to_string(*last);
    *last = n;
  }
  return "";
}

// A writer bursts v1, v2, ... while another process folds the journal again and again: no read,
// by this process (which keeps its copy between reads) or by a new one, sees part of a burst or
// an older value than one read before it.
TEST_F(JournalTest, ReadersSeeOldOrNewWhileWritesAndFoldsGoOn) {
  constexpr int kBursts = 200;
  WriteRaw("spindex.ini", Database(BurstSection("v0"), kLarge));
  int stop[2];
  ASSERT_EQ(pipe(stop), 0);
  pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    close(stop[0]);
    close(stop[1]);
    for (int n = 1; n <= kBursts; ++n) BurstInAMessage("v" + std::to_string(n));
    _exit(0);
  }
  pid_t folder = fork();
  ASSERT_GE(folder, 0);
  if (folder == 0) {
    close(stop[1]);
    fcntl(stop[0], F_SETFL, O_NONBLOCK);
    char c;
    int folds = 0;
    while (read(stop[0], &c, 1) < 0) folds += FoldNow() ? 1 : 0;
    _exit(folds > 0 ? 0 : 3);
  }
  close(stop[0]);
  // Should the test stop early, neither child outlives it; a child waited for is 0.
  struct Reaper {
    pid_t pids[2];
    ~Reaper() {
      for (pid_t pid : pids) {
        if (pid > 0 && kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
      }
    }
  } reaper{{writer, folder}};
  int last = 0;
  int reads = 0;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  for (int status = 0; waitpid(writer, &status, WNOHANG) == 0; ++reads) {
    if (std::chrono::steady_clock::now() > until) FAIL() << "the writer did not finish";
    std::string problem = ReadInOrder(&last);
    ASSERT_EQ(problem, "") << "read " << reads;
    if (reads % 10 == 0) {
      // A process started now sees at least what this one saw.
      int floor = last;
      ASSERT_EQ(InAnotherProcess([&] { return ReadInOrder(&floor); }), "") << "read " << reads;
    }
  }
  reaper.pids[0] = 0;
  close(stop[1]);
  int status = 0;
  ASSERT_EQ(waitpid(folder, &status, 0), folder);
  reaper.pids[1] = 0;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the folder never folded";
  const std::string last_burst = "v" + std::to_string(kBursts);
  EXPECT_EQ(ReadBurst(), last_burst);
  EXPECT_EQ(InAnotherProcess(&ReadBurst), last_burst);
  FoldNow();
  EXPECT_TRUE(ReadRaw("spindex.ini") == Database(BurstSection(last_burst), kLarge));
}

// A writer killed right after its commit returned: the write is in the journal, which the next
// process reads and then folds into the file. A commit cut short by the kill is no commit.
TEST_F(JournalTest, ACommitOfAKilledWriterIsReadAndFolded) {
  struct Case {
    const char* what;
    std::function<void(const std::string& journal, off_t first, off_t second)> damage;
    const char* value;  // what the next process reads
  };
  const Case cases[] = {
      {"both commits whole", [](const std::string&, off_t, off_t) {}, "second"},
      {"the second cut short",
       [](const std::string& journal, off_t first, off_t second) {
         ASSERT_EQ(truncate(journal.c_str(), first + (second - first) / 2), 0);
       },
       "first"},
      {"garbage after the first",
       [](const std::string& journal, off_t first, off_t) {
         ASSERT_EQ(truncate(journal.c_str(), first), 0);
         int fd = open(journal.c_str(), O_WRONLY | O_APPEND);
         ASSERT_GE(fd, 0);
         std::string garbage(300, 'x');
         garbage[0] = 40;  // a plausible length
         ASSERT_EQ(write(fd, garbage.data(), garbage.size()), 300);
         close(fd);
       },
       "first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(JournalName());
    const std::string old = Database(BurstSection("one"), kLarge);
    WriteRaw("spindex.ini", old);
    off_t sizes[2];
    for (int i = 0; i < 2; ++i) {
      InAChild([&] {
        WritePrivateProfileString("580", "title", i == 0 ? "first" : "second", "spindex.ini");
        raise(SIGKILL);
      });
      struct stat st;
      ASSERT_EQ(stat(JournalName().c_str(), &st), 0);
      sizes[i] = st.st_size;
    }
    EXPECT_TRUE(ReadRaw("spindex.ini") == old);
    c.damage(JournalName(), sizes[0], sizes[1]);
    EXPECT_EQ(InAnotherProcess([] { return Get("580", "title", "", 350).text; }), c.value);
    // This process reads it too, and folds it a second later.
    EXPECT_EQ(Get("580", "title", "", 350).text, c.value);
    std::string folded = old;
    folded.replace(folded.find("title=one"), 9, std::string("title=") + c.value);
    EXPECT_TRUE(RawBecomes(folded));
    // The next commit goes after the last whole one.
    ASSERT_TRUE(WritePrivateProfileString("580", "playlist", "after", "spindex.ini"));
    EXPECT_EQ(InAnotherProcess([] {
                return Get("580", "title", "", 350).text + " " +
                       Get("580", "playlist", "", 350).text;
              }),
              std::string(c.value) + " after");
  }
}

// Another program or a person changes the file while records wait in its journal, or after they
// were folded: the new text wins over the waiting records, as when an editor saves over a write,
// and the next write goes by it.
TEST_F(JournalTest, AFileEditedByHandIsReadAgain) {
  struct Case {
    const char* what;
    bool folded;    // the journal was folded before the edit
    bool in_place;  // rewritten in its own inode, as some editors save
  };
  const Case cases[] = {
      {"replaced while records wait", false, false},
      {"rewritten in place while records wait", false, true},
      {"replaced after the fold", true, false},
  };
  const std::string filler = Database("", kLarge);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteRaw("spindex.ini", "[s]\nk=original\n" + filler);
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "ours", "spindex.ini"));
    ASSERT_EQ(Get("s", "k", "", 350).text, "ours");
    if (c.folded) {
      ASSERT_TRUE(FoldNow());
      ASSERT_TRUE(ReadRaw("spindex.ini") == "[s]\nk=ours\n" + filler);
    }
    const std::string edited = "[s]\nk=by hand\n" + filler;
    if (c.in_place) {
      int fd = open(Path("spindex.ini").c_str(), O_WRONLY | O_TRUNC);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(write(fd, edited.data(), edited.size()), static_cast<ssize_t>(edited.size()));
      close(fd);
    } else {
      WriteRaw("spindex.ini", edited);
    }
    EXPECT_EQ(Get("s", "k", "", 350).text, "by hand");
    EXPECT_EQ(InAnotherProcess([] { return Get("s", "k", "", 350).text; }), "by hand");
    ASSERT_TRUE(WritePrivateProfileString("s", "j", "1", "spindex.ini"));
    EXPECT_EQ(InAnotherProcess(
                  [] { return Get("s", "k", "", 350).text + " " + Get("s", "j", "", 350).text; }),
              "by hand 1");
    ASSERT_TRUE(FoldNow());
    EXPECT_TRUE(ReadRaw("spindex.ini") == "[s]\nk=by hand\nj=1\n" + filler);
  }
}

// When the program ends, what waits is committed and every journal folded: the file itself holds
// every write.
TEST_F(JournalTest, TheProgramsEndFoldsEveryWrite) {
  for (bool in_a_message : {true, false}) {
    SCOPED_TRACE(in_a_message);
    WriteRaw("spindex.ini", Database(BurstSection("one"), kLarge));
    InAChild([&] {
      if (in_a_message) TakeAMessage();  // and the program ends while handling it
      WriteBurst("three");
      std::exit(0);
    });
    EXPECT_TRUE(ReadRaw("spindex.ini") == Database(BurstSection("three"), kLarge));
    EXPECT_FALSE(std::filesystem::exists(JournalName()));
  }
}

// Processes killed at random moments of the fold made as they end: the file on disk is always
// the old or the new text whole, and the next process reads the burst committed last.
TEST_F(JournalTest, AFoldKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  const std::string one = Database(BurstSection("one"), kLarge);
  const std::string three = Database(BurstSection("three"), kLarge);
  WriteRaw("spindex.ini", one);
  std::mt19937 random(777);
  std::uniform_int_distribution<int> delay_us(0, 30000);
  int folded = 0;
  int cut_short = 0;
  for (int round = 0; round < 40; ++round) {
    const std::string value = round % 2 == 0 ? "three" : "one";
    int committed[2];
    ASSERT_EQ(pipe(committed), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(committed[0]);
      BurstInAMessage(value);
      if (write(committed[1], "c", 1) != 1) _exit(2);
      std::exit(0);  // folds
    }
    close(committed[1]);
    char c;
    ASSERT_EQ(read(committed[0], &c, 1), 1) << "round " << round;
    close(committed[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::optional<std::string> now = ReadRaw("spindex.ini");
    ASSERT_TRUE(now.has_value()) << "round " << round;
    ASSERT_TRUE(*now == one || *now == three)
        << "torn file after round " << round << ": " << now->size() << " bytes";
    ++(*now == (value == "one" ? one : three) ? folded : cut_short);
    ASSERT_EQ(InAnotherProcess(&ReadBurst), value) << "round " << round;
  }
  // Some kills came before the fold was done, and some after.
  EXPECT_GT(folded, 0);
  EXPECT_GT(cut_short, 0);
}

}  // namespace
