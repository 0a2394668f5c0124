// Disc images in the forms people have them, all made at build time of the demo disc's samples
// (make_images.sh): the table of contents the driver gives, the samples heard, and the images
// it refuses with their reason.

#include <fstream>
#include <functional>
#include <thread>

#include "cdaudio/output/audio_output.h"
#include "cdaudio/source/cdio_disc.h"
#include "cdaudio/source/image_files.h"
#include "fixture.h"
#include "mci/control.h"
#include "test_image.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr std::size_t kFrameBytes = 2352;

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

DWORD Msf(std::uint32_t frames) {
  return MCI_MAKE_MSF(frames / 4500, frames / 75 % 60, frames % 75);
}

DWORD Tmsf(std::uint32_t track, std::uint32_t frames) {
  return MCI_MAKE_TMSF(track, frames / 4500, frames / 75 % 60, frames % 75);
}

class ImagesTest : public MciTest {
 protected:
  void SetUp() override {
    MciTest::SetUp();
    std::ifstream lengths(fs::path(TEST_IMAGES) / "tracks.txt");
    for (std::uint32_t n = 0; lengths >> n;) lengths_.push_back(n);
    ASSERT_GE(lengths_.size(), 3u);
    std::string bin = DEMO_DISC;
    samples_ = ReadAll(bin.replace(bin.size() - 4, 4, ".bin"));
    // Much faster than real time.
    std::string path = (dir_ / "heard.wav").string();
    cdaudio::SetAudioOutputFactory([path] { return cdaudio::MakeWavOutput(path, 64.0); });
    wav_ = path;
  }

  void TearDown() override {
    cdaudio::SetAudioOutputFactory(nullptr);
    MciTest::TearDown();
  }

  // The test's own copy of an image folder, configured for the driver.
  fs::path Use(const std::string& folder, const std::string& sheet) {
    fs::path to = dir_ / folder;
    CopyImageFolder(fs::path(TEST_IMAGES) / folder, to);
    WriteWindowsFile("system.ini", "[mci]\nCDAudio=mcicda.drv\n[mcicda.drv]\nImage=" +
                                       (to / sheet).string() + "\n");
    return to / sheet;
  }

  // The first frame of each track in the demo disc's samples.
  std::uint32_t Start(std::size_t track) const {
    std::uint32_t start = 0;
    for (std::size_t t = 1; t < track; ++t) start += lengths_[t - 1];
    return start;
  }

  std::vector<std::uint8_t> DemoFrames(std::uint32_t first, std::uint32_t count) const {
    auto begin = samples_.begin() + static_cast<std::ptrdiff_t>(std::size_t{first} * kFrameBytes);
    return {begin, begin + static_cast<std::ptrdiff_t>(std::size_t{count} * kFrameBytes)};
  }

  // Plays [from, to); the samples heard, those the device's WAV file has grown by.
  std::vector<std::uint8_t> Hear(MCIDEVICEID id, DWORD from, DWORD to) {
    const std::size_t before = std::max<std::size_t>(ReadAll(wav_).size(), 44);
    EXPECT_EQ(Play(id, MCI_NOTIFY | MCI_FROM | MCI_TO, from, to), 0u);
    auto end = std::chrono::steady_clock::now() + 20s;
    while (!HasNotification() && std::chrono::steady_clock::now() < end) {
      mci::Poll();
      std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(
        TakeNotifications(),
        (std::vector<Notification>{{kWindow, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id)}}));
    std::vector<std::uint8_t> file = ReadAll(wav_);
    if (file.size() < before) return {};
    return std::vector<std::uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(before),
                                     file.end());
  }

  std::vector<std::uint32_t> lengths_;
  std::vector<std::uint8_t> samples_;
  fs::path wav_;
};

TEST_F(ImagesTest, EachFormPlaysAsTheDemoDisc) {
  struct Case {
    const char* folder;
    const char* sheet;
    const char* what;
  };
  const Case cases[] = {
      {"named", "disc.cue", "a FILE name unlike the sheet's"},
      {"split", "disc.cue", "one BIN per track, in a subfolder"},
      {"pregap", "disc.cue", "INDEX 00 pregaps at the end of the file before"},
      {"motorola", "disc.cue", "samples high byte first"},
      {"wav", "disc.cue", "one WAV, INDEX 00 pregaps"},
      {"flac", "Disc.cue", "one FLAC named with the WAVE type"},
      {"aiff", "disc.cue", "one AIFF"},
      {"mistyped", "disc.cue", "one WAV named with the BINARY type"},
      {"data", "disc.cue", "a data track first"},
  };
  const std::uint32_t n = static_cast<std::uint32_t>(lengths_.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Use(c.folder, c.sheet);
    DWORD error = 0;
    MCIDEVICEID id = OpenCd(0, &error);
    ASSERT_NE(id, 0u) << "error " << error;
    ASSERT_EQ(SetTimeFormat(id, MCI_FORMAT_TMSF), 0u);
    ASSERT_EQ(Status(id, MCI_STATUS_NUMBER_OF_TRACKS), n);
    std::uint32_t total = 0;
    for (std::uint32_t t = 1; t <= n; ++t) {
      EXPECT_EQ(Status(id, MCI_STATUS_LENGTH, t), Msf(lengths_[t - 1])) << "track " << t;
      total += lengths_[t - 1];
    }
    EXPECT_EQ(Status(id, MCI_STATUS_LENGTH), Msf(total));

    // Track 2 whole, then its last second and the next track's first: across the boundary
    // inside one file, or from one file into the next.
    EXPECT_TRUE(Hear(id, Tmsf(2, 0), Tmsf(3, 0)) == DemoFrames(Start(2), lengths_[1]))
        << "track 2 sounds different";
    EXPECT_TRUE(Hear(id, Tmsf(2, lengths_[1] - 75), Tmsf(3, 75)) == DemoFrames(Start(3) - 75, 150))
        << "the boundary of tracks 2 and 3 sounds different";
    mciSendCommand(id, MCI_CLOSE, 0, 0);
    fs::remove(wav_);
  }
}

TEST_F(ImagesTest, EveryFileTheSheetNamesIsPartOfTheDisc) {
  fs::path sheet = Use("split", "disc.cue");
  cdaudio::DiscIdentity identity = cdaudio::ImageIdentity(sheet.string());
  EXPECT_EQ(identity.files.size(), 1 + lengths_.size()) << "the sheet and a BIN per track";

  MCIDEVICEID id = OpenCd();
  ASSERT_NE(id, 0u);
  // The last track's file moved away and back: no disc meanwhile, the same disc again after.
  fs::path last = sheet.parent_path() / "tracks" / "05.bin";
  fs::rename(last, dir_ / "away.bin");
  EXPECT_TRUE(cdaudio::ImageIdentity(sheet.string()).Empty());
  EXPECT_EQ(Status(id, MCI_STATUS_MEDIA_PRESENT), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_NOT_READY));
  fs::rename(dir_ / "away.bin", last);
  EXPECT_EQ(cdaudio::ImageIdentity(sheet.string()), identity);
  EXPECT_EQ(Status(id, MCI_STATUS_MEDIA_PRESENT), 1u);
  EXPECT_EQ(Status(id, MCI_STATUS_NUMBER_OF_TRACKS), lengths_.size());

  // Another file of the same size in a track's place is another disc.
  fs::path second = sheet.parent_path() / "tracks" / "02.bin";
  fs::copy_file(second, dir_ / "copy.bin");
  fs::rename(dir_ / "copy.bin", second);
  EXPECT_NE(cdaudio::ImageIdentity(sheet.string()), identity);
}

TEST_F(ImagesTest, UnusableImagesSayWhy) {
  struct Case {
    const char* folder;
    const char* why;
  };
  const Case cases[] = {
      {"missing", "\"gone.flac\" is missing or not a regular file"},
      {"rate", "\"disc.flac\" is 48000 Hz, not 44100 Hz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    cdaudio::DiscSource source;
    source.path = Use(c.folder, "disc.cue").string();
    source.image = true;
    std::unique_ptr<cdaudio::CdioDisc> disc;
    std::string why;
    EXPECT_EQ(cdaudio::CdioDisc::Open(source, true, disc, &why),
              static_cast<DWORD>(MCIERR_CANNOT_LOAD_DRIVER));
    EXPECT_EQ(why, c.why);
    DWORD error = 0;
    EXPECT_EQ(OpenCd(0, &error), 0u);
    EXPECT_EQ(error, static_cast<DWORD>(MCIERR_CANNOT_LOAD_DRIVER));
  }
}

}  // namespace
