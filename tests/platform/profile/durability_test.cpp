// Writes killed at random moments, and two processes writing one file at the same time.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "profile_fixture.h"
#include "win/profile.h"

namespace {

class DurabilityTest : public ProfileTest {};

// A file of a few hundred kilobytes, so that a write takes long enough to be interrupted, or of
// over a megabyte, whose writes go to its journal.
std::string BigFile(const std::string& value, int discs = 2000) {
  std::string text = "[Position Information]\nMiniOnTop=TRUE\n";
  for (int disc = 0; disc < discs; ++disc) {
    text += "\n[" + std::to_string(100000 + disc) + "]\ntitle=Disc " + std::to_string(disc) + "\n";
    for (int track = 1; track <= 12; ++track) {
      text += "Track " + std::string(track < 10 ? "0" : "") + std::to_string(track) + "=Song\n";
    }
  }
  return text + "\n[crash]\nvalue=" + value + "\n";
}

// Writers killed at random moments; the file on disk is always the old or a new text whole, and
// a second copy of the program reads the old or the new value. Over a megabyte the raw file
// changes only when a journal is folded, which this process does every few rounds.
TEST_F(DurabilityTest, AKilledWriterLeavesTheOldOrTheNewFile) {
  for (int discs : {2000, 8000}) {
    SCOPED_TRACE(discs);
    const std::string one = BigFile("one", discs);
    const std::string three = BigFile("three", discs);
    ASSERT_EQ(one.size() > (1u << 20), discs == 8000);
    WriteRaw("spindex.ini", one);
    int seen_one = 0;
    int seen_three = 0;
    auto write = [] {
      WritePrivateProfileString("crash", "value", "three", "spindex.ini");
      WritePrivateProfileString("crash", "value", "one", "spindex.ini");
    };
    KillWritersAtRandom(200, 12345, 12000, write, [&](int round) {
      std::optional<std::string> now = ReadRaw("spindex.ini");
      ASSERT_TRUE(now.has_value()) << "round " << round;
      ASSERT_TRUE(*now == one || *now == three)
          << "torn file after round " << round << ": " << now->size() << " bytes";
      // Now and then this process folds what the killed writers committed.
      if (discs == 8000 && round % 10 == 9) FoldNow();
      std::string value = Get("crash", "value", "", 350).text;
      ASSERT_EQ(InAnotherProcess([] { return Get("crash", "value", "", 350).text; }), value)
          << "round " << round;
      ASSERT_TRUE(value == "one" || value == "three") << "round " << round << " left " << value;
      ++(value == "one" ? seen_one : seen_three);
    });
    ASSERT_FALSE(HasFatalFailure());
    // The kills landed on both sides of a write, so the test did interrupt writers.
    EXPECT_GT(seen_one, 0);
    EXPECT_GT(seen_three, 0);
    // The lock of a killed writer is gone with it and its temporary file is no obstacle.
    ASSERT_TRUE(WritePrivateProfileString("crash", "value", "after", "spindex.ini"));
    EXPECT_EQ(Get("crash", "value", "", 350).text, "after");
    if (discs == 8000) {
      ASSERT_TRUE(FoldNow());
    }
    EXPECT_TRUE(ReadRaw("spindex.ini") == BigFile("after", discs));
  }
}

// Two processes write the same file at once, both new to it and both into a journal over a
// megabyte: every write of both is read afterwards, and in the file once folded.
TEST_F(DurabilityTest, TwoWritersLoseNothing) {
  constexpr int kWrites = 1000;
  const char* const prefixes[] = {"first", "second"};
  for (bool large : {false, true}) {
    SCOPED_TRACE(large);
    std::remove(Path("SPINDEX.INI").c_str());
    if (large) WriteRaw("SPINDEX.INI", BigFile("x", 8000));
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
      children[i] = fork();
      ASSERT_GE(children[i], 0);
      if (children[i] == 0) {
        close(start[1]);
        char go;
        if (read(start[0], &go, 1) != 0) _exit(2);  // both start when the pipe closes
        for (int n = 0; n < kWrites; ++n) {
          std::string key = std::string(prefixes[i]) + std::to_string(n);
          if (!WritePrivateProfileString("race", key.c_str(), std::to_string(n).c_str(),
                                         "SPINDEX.INI")) {
            _exit(1);
          }
        }
        _exit(0);
      }
    }
    close(start[0]);
    close(start[1]);
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    if (large) {
      ASSERT_TRUE(FoldNow("SPINDEX.INI"));
    }
    std::string raw = ReadRaw("SPINDEX.INI").value_or("");
    int missing = 0;
    int missing_in_file = 0;
    for (const char* prefix : prefixes) {
      for (int n = 0; n < kWrites; ++n) {
        std::string key = std::string(prefix) + std::to_string(n);
        if (Get("race", key.c_str(), "", 32).text != std::to_string(n)) ++missing;
        if (raw.find("\n" + key + "=" + std::to_string(n) + "\n") == std::string::npos) {
          ++missing_in_file;
        }
      }
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(missing_in_file, 0);
  }
}

// Another copy of the program writes many times while this one holds a parsed copy. The file
// this copy read stays open, so the file system can never hand its inode to one of the other
// copy's replacements, and the file can never look unchanged to it; both a read and a write
// here see the other copy's last value.
TEST_F(DurabilityTest, AnotherCopysWritesShowWhenTheFileLooksTheSame) {
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "v0", "spindex.ini"));
  ASSERT_EQ(Get("s", "k", "", 32).text, "v0");
  struct stat before;
  ASSERT_EQ(stat(Path("spindex.ini").c_str(), &before), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int n = 0; n < 200; ++n) {
      std::string value = "v" + std::to_string(n % 9 + 1);
      struct stat now;
      if (!WritePrivateProfileString("s", "k", value.c_str(), "spindex.ini") ||
          stat(Path("spindex.ini").c_str(), &now) != 0) {
        _exit(1);
      }
      if (now.st_ino == before.st_ino) _exit(2);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 1) << "the other copy could not write";
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the inode this copy read was handed to another file";
  // 200 writes of v1 ... v9 in turn end with v2.
  EXPECT_EQ(Get("s", "k", "", 32).text, "v2");
  ASSERT_TRUE(WritePrivateProfileString("s", "other", "x", "spindex.ini"));
  EXPECT_EQ(ReadRaw("spindex.ini"), "[s]\nk=v2\nother=x\n");
}

}  // namespace
