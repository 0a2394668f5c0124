// Reading CUE sheets: the files, places, gaps and CD-Text they give, and the sheets refused.

#include "cdaudio/source/cue_sheet.h"

#include <gtest/gtest.h>

namespace {

using cdaudio::CueFile;
using cdaudio::CuePlace;
using cdaudio::CueSheet;

// Feeds CUE text to ParseCueSheet and checks the files, tracks and places it yields, or the reason
// it gives for refusing. A place is the index of a file in the sheet plus a position inside that
// file, counted in frames of 1/75 second, and this operator compares both parts. Sheets that must
// be accepted go through Parse; the refused ones are passed to ParseCueSheet directly so that the
// reason can be compared.
bool operator==(const CuePlace& a, const CuePlace& b) {
  return a.file == b.file && a.position == b.position;
}

// A refusal is reported with its reason but does not stop the test, and the sheet is returned
// either way. Callers therefore assert the sizes before they index into it.
CueSheet Parse(const std::string& text) {
  CueSheet sheet;
  std::string why;
  EXPECT_TRUE(cdaudio::ParseCueSheet(text, sheet, why)) << why;
  return sheet;
}

TEST(CueSheet, TracksSpanningFilesAreInTheFileOfEachIndex) {
  // Gaps appended to the track before: track 2's INDEX 00 is in 01.wav, its INDEX 01 in 02.wav.
  CueSheet sheet = Parse(
      "FILE \"01.wav\" WAVE\n"
      "  TRACK 01 AUDIO\n"
      "    INDEX 00 00:00:00\n"
      "    INDEX 01 00:02:00\n"
      "  TRACK 02 AUDIO\n"
      "    INDEX 00 04:10:20\n"
      "FILE \"02.wav\" WAVE\n"
      "    INDEX 01 00:00:00\n"
      "  TRACK 03 AUDIO\n"
      "    INDEX 00 00:30:00\n"
      "    INDEX 01 00:31:00\n"
      "FILE \"sub/03.flac\" WAVE\n"
      "  TRACK 04 AUDIO\n"
      "    INDEX 01 00:00:00\n"
      "    INDEX 02 00:01:00\n");
  ASSERT_EQ(sheet.files.size(), 3u);
  EXPECT_EQ(sheet.files[2].name, "sub/03.flac");
  EXPECT_EQ(sheet.files[2].type, CueFile::Type::Audio);
  ASSERT_EQ(sheet.tracks.size(), 4u);
  // Times are turned into frames by hand: track 2's gap at 04:10:20 is 250 * 75 + 20 = 18770 in
  // file 0, while its start is frame 0 of file 1. Track 4 has no INDEX 00 and so no pregap place,
  // and its INDEX 02 does not move the start.
  const struct {
    CuePlace start;
    std::optional<CuePlace> pregap;
  } expected[] = {
      {{0, 150}, CuePlace{0, 0}},
      {{1, 0}, CuePlace{0, (4 * 60 + 10) * 75 + 20}},
      {{1, 31 * 75}, CuePlace{1, 30 * 75}},
      {{2, 0}, std::nullopt},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    // EXPECT_EQ would not do here: the operator sits in this unnamed namespace, where googletest's
    // templates cannot find it through the argument types.
    EXPECT_TRUE(sheet.tracks[i].start == expected[i].start) << "track " << i + 1;
    EXPECT_EQ(sheet.tracks[i].pregapStart.has_value(), expected[i].pregap.has_value());
    // The check above does not stop the test on a mismatch, so both sides are tested before either
    // is dereferenced.
    if (sheet.tracks[i].pregapStart && expected[i].pregap) {
      EXPECT_TRUE(*sheet.tracks[i].pregapStart == *expected[i].pregap) << "track " << i + 1;
    }
    // This field counts the silence asked for by a PREGAP line, as in the next test; a gap given
    // by INDEX 00 lies in the file and must not be counted a second time.
    EXPECT_EQ(sheet.tracks[i].pregap, 0u) << "a pregap in a file is no silence";
  }
}

TEST(CueSheet, TypesGapsDataTracksAndText) {
  // A byte order mark and CRLF line ends, as Windows rippers write; CD-Text bytes in UTF-8 and
  // in Latin-1 come through untouched.
  CueSheet sheet = Parse(
      "\xEF\xBB\xBFREM GENRE Rock\r\n"
      "PERFORMER \"Caf\xC3\xA9 Band\"\r\n"
      "TITLE \"Album\"\r\n"
      "FILE \"Album (Disc 1).bin\" BINARY\r\n"
      "  TRACK 01 MODE1/2352\r\n"
      "    INDEX 01 00:00:00\r\n"
      "  TRACK 02 AUDIO\r\n"
      "    TITLE \"Ni\xF1o\"\r\n"
      "    PREGAP 00:02:00\r\n"
      "    INDEX 01 00:10:00\r\n"
      "    POSTGAP 00:03:00\r\n"
      "FILE back.bin MOTOROLA\r\n"
      "  TRACK 03 AUDIO\r\n"
      "    INDEX 01 00:00:00\r\n");
  EXPECT_EQ(sheet.text.title, "Album");
  EXPECT_EQ(sheet.text.performer, "Caf\xC3\xA9 Band");
  ASSERT_EQ(sheet.files.size(), 2u);
  EXPECT_EQ(sheet.files[0].name, "Album (Disc 1).bin");
  EXPECT_EQ(sheet.files[0].type, CueFile::Type::Binary);
  EXPECT_EQ(sheet.files[1].name, "back.bin");
  EXPECT_EQ(sheet.files[1].type, CueFile::Type::Motorola);
  ASSERT_EQ(sheet.tracks.size(), 3u);
  EXPECT_FALSE(sheet.tracks[0].audio);
  EXPECT_TRUE(sheet.tracks[1].audio);
  EXPECT_EQ(sheet.tracks[1].text.title, "Ni\xF1o");
  // The track has no PERFORMER line, and the sheet's own performer is not copied down to it.
  EXPECT_EQ(sheet.tracks[1].text.performer, "");
  // Two seconds of PREGAP are 2 * 75 = 150 frames, and three of POSTGAP are 225.
  EXPECT_EQ(sheet.tracks[1].pregap, 150u);
  EXPECT_EQ(sheet.tracks[1].postgap, 225u);
  EXPECT_TRUE(sheet.tracks[2].start == (CuePlace{1, 0}));
}

TEST(CueSheet, SheetsThatCannotBeUsedSayWhy) {
  // A valid track, so that in the cases using it the FILE line or the text after it is the only
  // cause of refusal.
  const std::string track = "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
  struct Case {
    const char* what;
    std::string text;
    const char* why;
  };
  // Order is judged within a file by position and across files by file index. Track 2 at 00:05:00
  // is frame 375, before track 1's 750 in the same file; an INDEX 00 at frame 0 of b.bin still
  // comes after an INDEX 01 in a.bin.
  const Case cases[] = {
      {"not a sheet", "\x01\x02 this is not a cue sheet \xff\n",
       "the sheet cannot be read as a CUE sheet"},
      {"empty", "", "the sheet cannot be read as a CUE sheet"},
      {"no track", "FILE \"a.bin\" BINARY\n", "the sheet cannot be read as a CUE sheet"},
      {"read only in part (lower-case keywords)",
       "FILE \"a.bin\" BINARY\n" + track + "file \"b.bin\" binary\n  track 02 audio\n",
       "the sheet cannot be read as a CUE sheet"},
      {"no INDEX 01", "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 02 00:00:00\n",
       "track 1 has no usable INDEX 01"},
      {"a parent folder", "FILE \"../a.bin\" BINARY\n" + track,
       "the sheet names \"../a.bin\", which is not in its folder"},
      {"an absolute path", "FILE \"/dev/sda\" BINARY\n" + track,
       "the sheet names \"/dev/sda\", which is not in its folder"},
      {"tracks out of order",
       "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:10:00\n"
       "  TRACK 02 AUDIO\n    INDEX 01 00:05:00\n",
       "track 2 starts before the one before it"},
      {"INDEX 00 after INDEX 01",
       "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
       "  TRACK 02 AUDIO\n    INDEX 01 00:05:00\nFILE \"b.bin\" BINARY\n    INDEX 00 00:00:00\n",
       "track 2's INDEX 00 comes after its INDEX 01"},
      {"sectors of two sizes in one file",
       "FILE \"a.bin\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n"
       "  TRACK 02 AUDIO\n    INDEX 01 00:05:00\n",
       "\"a.bin\" holds sectors of two sizes"},
      {"a data track in a sound file",
       "FILE \"a.wav\" WAVE\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n",
       "track 1 is a data track in a sound file"},
  };
  for (const Case& c : cases) {
    CueSheet sheet;
    std::string why;
    EXPECT_FALSE(cdaudio::ParseCueSheet(c.text, sheet, why)) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
  }
}

}  // namespace
