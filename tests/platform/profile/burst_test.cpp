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

#include "desktop.h"
#include "profile_fixture.h"
#include "win/profile.h"

namespace {

class BurstTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    test::TestHost();
  }
  void TearDown() override {
    test::DropQueued();
    ProfileTest::TearDown();
  }
};

// Takes a message from the queue, as a message loop does before handling it.
void TakeAMessage() {
  ASSERT_TRUE(PostMessage(0, WM_USER, 0, 0));
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  ASSERT_EQ(m.message, static_cast<UINT>(WM_USER));
}

// The handling is over: the loop comes back for the next message.
void FinishTheMessage() {
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

std::string TrackKey(int n) {
  char key[16];
  std::snprintf(key, sizeof key, "Track %02d", n);
  return key;
}

// Disc sections before and after the one the bursts write, so that a write has a file of a few
// hundred kilobytes to replace.
std::string Database(const std::string& burst_section) {
  std::string text = "[Position Information]\nMiniOnTop=TRUE\n";
  for (int disc = 0; disc < 2000; ++disc) {
    if (disc == 1000) text += burst_section;
    text += "\n[" + std::to_string(100000 + disc) + "]\ntitle=Disc " + std::to_string(disc) + "\n";
    for (int track = 1; track <= 12; ++track) text += TrackKey(track) + "=Song\n";
  }
  return text;
}

// The section that a burst of 101 writes of value leaves.
std::string BurstSection(const std::string& value) {
  std::string text = "\n[580]\ntitle=" + value + "\n";
  for (int track = 1; track <= 99; ++track) text += TrackKey(track) + "=" + value + "\n";
  return text + "playlist=" + value + "\n";
}

void WriteBurst(const std::string& value) {
  WritePrivateProfileString("580", "title", value.c_str(), "spindex.ini");
  for (int track = 1; track <= 99; ++track) {
    WritePrivateProfileString("580", TrackKey(track).c_str(), value.c_str(), "spindex.ini");
  }
  WritePrivateProfileString("580", "playlist", value.c_str(), "spindex.ini");
}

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

TEST_F(BurstTest, AWriterKilledInABurstLeavesTheOldOrTheNewFile) {
  const std::string one = Database(BurstSection("one"));
  const std::string three = Database(BurstSection("three"));
  WriteRaw("spindex.ini", one);
  std::mt19937 random(4321);
  std::uniform_int_distribution<int> delay_us(0, 40000);
  int seen_one = 0;
  int seen_three = 0;
  for (int round = 0; round < 60; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Bursts of the two contents until killed; gives up after a while in case the parent is
      // gone.
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (std::chrono::steady_clock::now() < until) {
        for (const char* value : {"three", "one"}) {
          PostMessage(0, WM_USER, 0, 0);
          MSG m;
          PeekMessage(&m, 0, 0, 0, PM_REMOVE);
          WriteBurst(value);
          PeekMessage(&m, 0, 0, 0, PM_REMOVE);
        }
      }
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::optional<std::string> now = ReadRaw("spindex.ini");
    ASSERT_TRUE(now.has_value()) << "round " << round;
    if (*now == one) {
      ++seen_one;
    } else if (*now == three) {
      ++seen_three;
    } else {
      FAIL() << "torn or mixed file after round " << round << ": " << now->size() << " bytes";
    }
  }
  // The kills landed on both sides of a replacement, so the test did interrupt bursts.
  EXPECT_GT(seen_one, 0);
  EXPECT_GT(seen_three, 0);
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
