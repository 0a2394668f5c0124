// The writes made while one message is handled become one replacement of the file: until the
// message is handled the file on disk is the old one whole (while this process reads its own
// writes at once), then the new one whole, also when the writer is killed at any moment.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "burst_fixture.h"
#include "win/profile.h"

namespace {

TEST_F(BurstTest, TheFileChangesOnceWhenTheMessageIsHandled) {
  const std::string old = Database(BurstSection("one"));
  WriteRaw("spindex.ini", old);
  TakeAMessage();
  WritePrivateProfileString("580", "title", "three", "spindex.ini");
  for (int track = 1; track <= 99; ++track) {
    WritePrivateProfileString("580", TrackKey(track).c_str(), "three", "spindex.ini");
    if (track % 33 == 1) {
      SCOPED_TRACE(track);
      // Another process sees the old file; this one its own writes.
      EXPECT_EQ(ReadRaw("spindex.ini"), old);
      EXPECT_EQ(Get("580", TrackKey(track).c_str(), "", 350).text, "three");
      EXPECT_EQ(Get("580", TrackKey(track + 1).c_str(), "", 350).text, "one");
    }
  }
  WritePrivateProfileString("580", "playlist", "three", "spindex.ini");
  EXPECT_EQ(ReadRaw("spindex.ini"), old);
  FinishTheMessage();
  EXPECT_EQ(ReadRaw("spindex.ini"), Database(BurstSection("three")));
}

TEST_F(BurstTest, ANewSectionAndTheWritesAfterTheLoopEndedReachTheFile) {
  WriteRaw("spindex.ini", "[Position Information]\nMiniOnTop=TRUE\n");
  TakeAMessage();
  WriteBurst("x");
  FinishTheMessage();
  EXPECT_EQ(ReadRaw("spindex.ini"), "[Position Information]\nMiniOnTop=TRUE\n" + BurstSection("x"));
  // Outside the handling of a message a write goes to the file at once.
  ASSERT_TRUE(
      WritePrivateProfileString("Position Information", "MiniOnTop", "FALSE", "spindex.ini"));
  EXPECT_EQ(ReadRaw("spindex.ini"),
            "[Position Information]\nMiniOnTop=FALSE\n" + BurstSection("x"));
}

// Writers killed at random moments of their bursts: the file on disk is always the old or a new
// text whole, and a second copy of the program reads the old or the new burst, never a mix. Over
// a megabyte the raw file changes only when this process folds the journal.
TEST_F(BurstTest, AWriterKilledInABurstLeavesTheOldOrTheNewFile) {
  for (int discs : {2000, 8000}) {
    SCOPED_TRACE(discs);
    const std::string one = Database(BurstSection("one"), discs);
    const std::string three = Database(BurstSection("three"), discs);
    WriteRaw("spindex.ini", one);
    int seen_one = 0;
    int seen_three = 0;
    auto write = [] {
      BurstInAMessage("three");
      BurstInAMessage("one");
    };
    KillWritersAtRandom(60, 4321, 40000, write, [&](int round) {
      std::optional<std::string> now = ReadRaw("spindex.ini");
      ASSERT_TRUE(now.has_value()) << "round " << round;
      ASSERT_TRUE(*now == one || *now == three)
          << "torn or mixed file after round " << round << ": " << now->size() << " bytes";
      if (discs == 8000 && round % 10 == 9) FoldNow();
      std::string value = InAnotherProcess(&ReadBurst);
      ASSERT_TRUE(value == "one" || value == "three") << "round " << round << " left " << value;
      ++(value == "one" ? seen_one : seen_three);
    });
    ASSERT_FALSE(HasFatalFailure());
    // The kills landed on both sides of a commit, so the test did interrupt bursts.
    EXPECT_GT(seen_one, 0);
    EXPECT_GT(seen_three, 0);
  }
}

// Another program or a person changes the file while this process holds its index: the next
// read and the next write go by the new text.
TEST_F(BurstTest, AFileEditedByHandIsReadAgain) {
  struct Case {
    const char* what;
    bool in_place;  // rewritten in its own inode, as some editors save
    std::string text;
  };
  const Case cases[] = {
      {"replaced", false, "[s]\nk=replaced\n"},
      {"rewritten in place, longer", true, "; a note\n[s]\nk=rewritten in place\n"},
      {"rewritten in place, shorter", true, "[s]\nk=short\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "ours", "spindex.ini"));
    ASSERT_EQ(Get("s", "k", "", 350).text, "ours");
    if (c.in_place) {
      int fd = open(Path("spindex.ini").c_str(), O_WRONLY | O_TRUNC);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(write(fd, c.text.data(), c.text.size()), static_cast<ssize_t>(c.text.size()));
      close(fd);
    } else {
      WriteRaw("spindex.ini", c.text);
    }
    std::string value = c.text.substr(c.text.find("k=") + 2);
    value.pop_back();
    EXPECT_EQ(Get("s", "k", "", 350).text, value);
    ASSERT_TRUE(WritePrivateProfileString("s", "j", "1", "spindex.ini"));
    EXPECT_EQ(ReadRaw("spindex.ini"), c.text + "j=1\n");
  }
}

}  // namespace
