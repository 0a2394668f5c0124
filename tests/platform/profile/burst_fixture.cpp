/*
 * Builds the text of a disc database and sends bursts of profile writes to its section 580 between
 * two reads of the message queue. Posting and removing a message opens the handling, the writes
 * follow, and the next PeekMessage closes it. BurstSection and WriteBurst keep the same key order,
 * so a test can compare the whole file with a built text.
 */
#include "burst_fixture.h"

#include <cstdio>

#include "desktop.h"
#include "win/profile.h"

void BurstTest::SetUp() {
  ProfileTest::SetUp();
  test::TestHost();
}

void BurstTest::TearDown() {
  test::DropQueued();
  ProfileTest::TearDown();
}

void TakeAMessage() {
  ASSERT_TRUE(PostMessage(0, WM_USER, 0, 0));
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  ASSERT_EQ(m.message, static_cast<UINT>(WM_USER));
}

void FinishTheMessage() {
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

std::string TrackKey(int n) {
  char key[16];
  std::snprintf(key, sizeof key, "Track %02d", n);
  return key;
}

std::string Database(const std::string& burst_section, int discs) {
  std::string text = "[Position Information]\nMiniOnTop=TRUE\n";
  for (int disc = 0; disc < discs; ++disc) {
    // With 2000 discs the section lands just before [101000]; with no discs the loop never runs
    // and it is left out.
    if (disc == discs / 2) text += burst_section;
    text += "\n[" + std::to_string(100000 + disc) + "]\ntitle=Disc " + std::to_string(disc) + "\n";
    for (int track = 1; track <= 12; ++track) text += TrackKey(track) + "=Song\n";
  }
  return text;
}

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

void BurstInAMessage(const std::string& value) {
  PostMessage(0, WM_USER, 0, 0);
  MSG m;
  PeekMessage(&m, 0, 0, 0, PM_REMOVE);
  WriteBurst(value);
  PeekMessage(&m, 0, 0, 0, PM_REMOVE);
}

// The title is the reference for the other 100 keys, and the first that differs ends the reading.
std::string ReadBurst() {
  std::string value = Get("580", "title", "", 350).text;
  for (int track = 1; track <= 99; ++track) {
    if (Get("580", TrackKey(track).c_str(), "", 350).text != value) return "mixed";
  }
  return Get("580", "playlist", "", 350).text == value ? value : "mixed";
}
