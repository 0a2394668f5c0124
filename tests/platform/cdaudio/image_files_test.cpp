// The files of a disc image: which ones may be opened, and how an image is known by them.

#include "cdaudio/source/image_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "test_image.h"

namespace {

namespace fs = std::filesystem;

// Checks which paths OpenRegularFile accepts and how ImageIdentity, FormatIdentity and
// ParseIdentity handle the identity of a disc image. The tests work in a folder that SetUp makes
// under the temporary directory and TearDown deletes. Its name carries the process id, so test
// processes running at once keep apart, and SetUp clears leftovers before creating it.
class ImageFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("image_files_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ImageFilesTest, OnlyRegularFilesOpen) {
  std::ofstream(dir_ / "plain") << "x";
  // With no writer, a plain blocking open of a FIFO for reading would wait forever, so this entry
  // also shows that OpenRegularFile returns.
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  fs::create_symlink(dir_ / "plain", dir_ / "link");
  fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");
  struct Case {
    const char* name;
    bool opens;
  };
  const Case cases[] = {{"plain", true},   {"link", true},      {"fifo", false},
                        {"folder", false}, {"dangling", false}, {"missing", false}};
  for (const Case& c : cases) {
    int fd = cdaudio::OpenRegularFile((dir_ / c.name).string());
    EXPECT_EQ(fd >= 0, c.opens) << c.name;
    if (fd >= 0) {
      char byte = 0;
      EXPECT_EQ(read(fd, &byte, 1), 1) << c.name << ": readable, and blocking again";
      close(fd);
    }
  }
  EXPECT_TRUE(cdaudio::ImageIdentity((dir_ / "fifo").string()).Empty());
}

TEST_F(ImageFilesTest, IdentityFollowsBothFiles) {
  TestImage image = WriteImage(dir_, "disc", {150});
  cdaudio::DiscIdentity first = cdaudio::ImageIdentity(image.cue.string());
  ASSERT_EQ(first.files.size(), 2u) << "the sheet and its BIN";
  EXPECT_EQ(cdaudio::ImageIdentity(image.cue.string()), first) << "unchanged files, same disc";

  // Another image of the same size moved into the BIN's place is another disc.
  TestImage other = WriteImage(dir_, "other", {150});
  // The rename swaps the BIN while its path and size stay the same, so the identity has to differ
  // by something other than those two.
  fs::rename(other.bin, image.bin);
  cdaudio::DiscIdentity replaced = cdaudio::ImageIdentity(image.cue.string());
  EXPECT_FALSE(replaced.Empty());
  EXPECT_NE(replaced, first);

  fs::remove(image.bin);
  EXPECT_TRUE(cdaudio::ImageIdentity(image.cue.string()).Empty()) << "a BIN gone: no disc";
}

TEST_F(ImageFilesTest, IdentityText) {
  TestImage image = WriteImage(dir_, "disc", {150});
  cdaudio::DiscIdentity identity = cdaudio::ImageIdentity(image.cue.string());
  cdaudio::DiscIdentity parsed;
  ASSERT_TRUE(cdaudio::ParseIdentity(cdaudio::FormatIdentity(identity), parsed));
  EXPECT_EQ(parsed, identity);
  // parsed still holds the full identity from above, so "-" has to clear it.
  ASSERT_TRUE(cdaudio::ParseIdentity("-", parsed));
  EXPECT_TRUE(parsed.Empty());
  // The bad texts have too few fields, stray or doubled commas, a sign, a letter, trailing text,
  // or a number too large for 64 bits.
  for (const char* bad : {"", "1:2:3", "1:2:3:4,", "1:2:-3:4", "a:2:3:4", "1:2:3:4 5", ",1:2:3:4",
                          "1:2:3:4,,1:2:3:4", "99999999999999999999:1:1:1"}) {
    EXPECT_FALSE(cdaudio::ParseIdentity(bad, parsed)) << bad;
  }
}

}  // namespace
