// Laying a sheet's files out as a disc: where tracks start, the silence of PREGAP and POSTGAP,
// reads across files, and files that do not hold what the sheet says.

#include "cdaudio/source/sheet_image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "test_image.h"

namespace {

namespace fs = std::filesystem;
// One CD audio sector: 588 stereo 16-bit samples, 1/75 of a second.
constexpr std::size_t kFrame = 2352;

// Sheets and sample files share one directory per test, named after the process id so that test
// processes running side by side do not overwrite each other's files.
class SheetImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("sheet-image-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A BIN of frames frames whose bytes continue the pattern from frame first.
  std::vector<std::uint8_t> WriteBin(const std::string& name, std::size_t first,
                                     std::size_t frames) {
    std::vector<std::uint8_t> bytes(frames * kFrame);
    // The offset counts from frame 0 of the pattern, not of this file, so a BIN written with first
    // = 200 starts at pattern byte 470400 and is not a repeat of one written with first = 0.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = PatternByte(first * kFrame + i);
    // The temporary stream closes at the end of this statement, which puts the bytes on disk
    // before a test opens the sheet.
    std::ofstream(dir_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return bytes;
  }

  // Writes the sheet as disc.cue beside the sample files, replacing an earlier one, so its FILE
  // lines can use bare names. A sheet that is refused gives a null image and the reason in why.
  std::unique_ptr<cdaudio::SheetImage> Open(const std::string& sheet, std::string& why) {
    std::ofstream(dir_ / "disc.cue") << sheet;
    return cdaudio::SheetImage::Open((dir_ / "disc.cue").string(), why);
  }

  fs::path dir_;
};

TEST_F(SheetImageTest, GapsAreSilenceAndFilesFollowEachOther) {
  std::vector<std::uint8_t> a = WriteBin("a.bin", 0, 200);
  std::vector<std::uint8_t> b = WriteBin("b.bin", 200, 100);
  std::string why;
  auto image = Open(
      "FILE \"a.bin\" BINARY\n"
      "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n    POSTGAP 00:00:10\n"
      "  TRACK 02 AUDIO\n    PREGAP 00:00:20\n    INDEX 01 00:02:00\n"
      "FILE \"b.bin\" BINARY\n"
      "  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n",
      why);
  ASSERT_TRUE(image) << why;
  // a.bin [0, 150), 10 + 20 frames of silence, a.bin [150, 200), b.bin.
  ASSERT_EQ(image->Tracks().size(), 3u);
  // INDEX 01 00:02:00 is frame 2 * 75 = 150 of a.bin. Track 2 therefore starts at 150 + 10 + 20 =
  // 180, track 3 at 180 + 50 = 230, and b.bin's 100 frames end the disc at 330.
  EXPECT_EQ(image->Tracks()[0].lsn, 0u);
  EXPECT_EQ(image->Tracks()[1].lsn, 180u);
  EXPECT_EQ(image->Tracks()[2].lsn, 230u);
  EXPECT_EQ(image->Frames(), 330u);

  std::vector<std::uint8_t> disc(330 * kFrame);
  ASSERT_TRUE(image->Read(0, 330, disc.data()));
  std::vector<std::uint8_t> expected(a.begin(), a.begin() + 150 * kFrame);
  // Growing from 150 to 180 frames appends the zero bytes of the 30 silent frames.
  expected.resize(180 * kFrame, 0);
  expected.insert(expected.end(), a.begin() + 150 * kFrame, a.end());
  expected.insert(expected.end(), b.begin(), b.end());
  EXPECT_TRUE(disc == expected);

  // One read across the silence into the file, and one past the end.
  std::vector<std::uint8_t> part(40 * kFrame);
  // Frames 170 to 179 are silence and 180 to 209 are frames 150 to 179 of a.bin. The second read
  // would end at 340, past 330, and has to fail as a whole, not return a short count.
  ASSERT_TRUE(image->Read(170, 40, part.data()));
  EXPECT_TRUE(std::equal(part.begin(), part.end(), expected.begin() + 170 * kFrame));
  EXPECT_FALSE(image->Read(300, 40, part.data()));
}

TEST_F(SheetImageTest, DataTrackInItsOwnFileOfCookedSectors) {
  // The size, 204800 bytes, is no whole number of 2352-byte frames (about 87), so track 2 lands on
  // 100 only if the sector size comes from the track's mode.
  std::ofstream(dir_ / "data.iso", std::ios::binary) << std::string(100 * 2048, 'D');
  std::vector<std::uint8_t> audio = WriteBin("audio.bin", 0, 50);
  std::string why;
  auto image = Open(
      "FILE \"data.iso\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n"
      "FILE \"audio.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n",
      why);
  ASSERT_TRUE(image) << why;
  ASSERT_EQ(image->Tracks().size(), 2u);
  EXPECT_FALSE(image->Tracks()[0].audio);
  EXPECT_EQ(image->Tracks()[1].lsn, 100u) << "100 sectors of 2048 bytes before the audio";
  EXPECT_EQ(image->Frames(), 150u);
  std::vector<std::uint8_t> heard(50 * kFrame);
  // Disc frame 100 must map to byte 0 of audio.bin, although the sectors before it are of another
  // size.
  ASSERT_TRUE(image->Read(100, 50, heard.data()));
  EXPECT_TRUE(heard == audio);
}

// Each case must be refused with exactly this message, so rewording one in the reader means
// changing it here too.
TEST_F(SheetImageTest, FilesThatDoNotHoldTheSheet) {
  WriteBin("a.bin", 0, 100);
  std::ofstream(dir_ / "noise.wav") << "RIFF not really a sound file";
  // A directory exists under the name the sheet gives, so a test for mere existence would let it
  // through.
  fs::create_directory(dir_ / "folder.bin");
  struct Case {
    std::string sheet;
    const char* why;
  };
  const std::string track = "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
  const Case cases[] = {
      {"FILE \"a.bin\" BINARY\n" + track + "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n",
       "track 2 lies beyond the end of \"a.bin\""},
      {"FILE \"gone.bin\" BINARY\n" + track, "\"gone.bin\" is missing or not a regular file"},
      {"FILE \"folder.bin\" BINARY\n" + track, "\"folder.bin\" is missing or not a regular file"},
      {"FILE \"noise.wav\" WAVE\n" + track, "\"noise.wav\" is not a sound file that can be read"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(Open(c.sheet, why)) << c.sheet;
    EXPECT_EQ(why, c.why);
  }
}

TEST_F(SheetImageTest, PartialLastFrameIsPaddedWithSilence) {
  std::vector<std::uint8_t> a = WriteBin("a.bin", 0, 2);
  // Leaves 2452 bytes: one whole frame and 100 bytes of a second, which still counts as a frame.
  fs::resize_file(dir_ / "a.bin", kFrame + 100);
  std::string why;
  auto image = Open("FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n", why);
  ASSERT_TRUE(image) << why;
  EXPECT_EQ(image->Frames(), 2u);
  // Filled with 0xff so that the padding has to be written by Read; a zeroed buffer would hide its
  // absence.
  std::vector<std::uint8_t> disc(2 * kFrame, 0xff);
  ASSERT_TRUE(image->Read(0, 2, disc.data()));
  // Shrinking first drops the old pattern bytes, so that growing again fills their place with
  // zeros.
  a.resize(kFrame + 100);
  a.resize(2 * kFrame, 0);
  EXPECT_TRUE(disc == a);
}

}  // namespace
