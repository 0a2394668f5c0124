// The libcdio driver on small disc images written by the tests, played through the WAV output.

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "cdaudio/cdio_driver.h"
#include "cdaudio/output/audio_output.h"
#include "fixture.h"
#include "mci/control.h"
#include "test_image.h"

namespace {

using namespace std::chrono_literals;

// One CD audio frame: 588 stereo samples of 4 bytes each. At 75 frames a second that is 44,100
// samples a second, so every frame count in these tests turns into bytes or time by plain
// multiplication.
constexpr std::size_t kFrameBytes = 2352;

// Tests drive the MCI layer as a program would: UseImage names the disc, UseWav swaps the sound
// output for a file, and OpenTmsf then opens the device. Both choices are made before the open or
// play that is to use them.
class CdioTest : public MciTest {
 protected:
  void SetUp() override {
    MciTest::SetUp();
    // Only the path is set here; the WAV output writes the file once a test plays through it.
    wav_ = dir_ / "heard.wav";
  }

  // Later tests in the same process play through the helper again.
  void TearDown() override {
    // The factory outlives the fixture and holds this test's path, so leaving it set would send a
    // later test's sound into this test's file.
    cdaudio::SetAudioOutputFactory(nullptr);
    MciTest::TearDown();
  }

  // Writes system.ini anew, so the tests that loop over images call it before each open.
  void UseImage(const std::filesystem::path& path) {
    WriteWindowsFile("system.ini",
                     "[mci]\nCDAudio=mcicda.drv\n[mcicda.drv]\nImage=" + path.string() + "\n");
  }

  // Plays through a WAV output that runs speed times faster than real time.
  void UseWav(double speed) {
    // The lambda takes the path by value because the factory may run when no reference into the
    // fixture should be relied on.
    std::string path = wav_.string();
    cdaudio::SetAudioOutputFactory([path, speed] { return cdaudio::MakeWavOutput(path, speed); });
  }

  // Returns 0 when the open fails, with the failure already recorded; callers must still stop on
  // 0. In TMSF a position is relative to its track, while lengths are still answered as minutes,
  // seconds and frames.
  MCIDEVICEID OpenTmsf() {
    DWORD error = 0;
    MCIDEVICEID id = OpenCd(0, &error);
    EXPECT_EQ(error, 0u);
    if (id != 0) {
      EXPECT_EQ(SetTimeFormat(id, MCI_FORMAT_TMSF), 0u);
    }
    return id;
  }

  // Polls the MCI layer until done() holds or the time is up.
  static bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      mci::Poll();
      if (done()) return true;
      std::this_thread::sleep_for(5ms);
    }
    // One last look, so that a condition that came true during the final sleep still counts.
    return done();
  }

  // The samples of the WAV file, checked to be a 44.1 kHz 16-bit stereo file.
  std::vector<std::uint8_t> HeardSamples() {
    std::ifstream in(wav_, std::ios::binary);
    // The extra parentheses keep the compiler from reading this line as a function declaration.
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    EXPECT_GE(file.size(), 44u);
    // The expectation above does not end the function, and the header reads below would run past
    // the end of a shorter file.
    if (file.size() < 44) return {};
    // Reads a little-endian number. The top byte is widened to unsigned first, as shifting it as
    // an int could reach the sign bit.
    auto u32 = [&file](std::size_t at) {
      return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | std::uint32_t{file[at + 3]} << 24;
    };
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(file[22], 2);
    // The length in the header must match the bytes that follow it. Both tests that read the file
    // close the device first, so the output is done with it.
    EXPECT_EQ(u32(40), file.size() - 44);
    return std::vector<std::uint8_t>(file.begin() + 44, file.end());
  }

  // Cuts frames out of the disc, counted from its start and not from a track's. Nothing checks the
  // range, so first plus count must stay within the image: Frames(image, 85, 140) gives bytes
  // 199920 up to 529200.
  static std::vector<std::uint8_t> Frames(const TestImage& image, std::size_t first,
                                          std::size_t count) {
    auto begin = image.samples.begin() + static_cast<std::ptrdiff_t>(first * kFrameBytes);
    return std::vector<std::uint8_t>(begin,
                                     begin + static_cast<std::ptrdiff_t>(count * kFrameBytes));
  }

  std::filesystem::path wav_;
};

TEST_F(CdioTest, TableOfContents) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> tracks;
  };
  std::vector<std::uint32_t> many;
  // 99 is the highest track number a CD can have. The lengths cycle from 10 to 16 frames, so
  // neighbours differ and a mixed-up track shows, while the whole disc is only 1284 frames.
  for (int i = 0; i < 99; ++i) many.push_back(10 + i % 7);
  const Case cases[] = {
      {"one track", {3 * 75 + 20}},
      {"three tracks", {150, 75 + 5, 4 * 75}},
      {"99 tracks", many},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets file names of its own, so no disc is written over the one before.
    TestImage image = WriteImage(dir_, "toc" + std::to_string(n++), c.tracks);
    UseImage(image.cue);
    MCIDEVICEID id = OpenTmsf();
    ASSERT_NE(id, 0u) << c.what;
    EXPECT_EQ(Status(id, MCI_STATUS_MEDIA_PRESENT), 1u) << c.what;
    EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_STOP)) << c.what;
    ASSERT_EQ(Status(id, MCI_STATUS_NUMBER_OF_TRACKS), c.tracks.size()) << c.what;
    std::uint32_t total = 0;
    for (std::size_t t = 0; t < c.tracks.size(); ++t) {
      std::uint32_t f = c.tracks[t];
      // A minute is 4500 frames. The single track of 245 frames gives 0 minutes, 245 / 75 = 3
      // seconds and 20 frames left over.
      EXPECT_EQ(Status(id, MCI_STATUS_LENGTH, static_cast<DWORD>(t + 1)),
                MCI_MAKE_MSF(f / 4500, f / 75 % 60, f % 75))
          << c.what << " track " << t + 1;
      total += f;
    }
    // Without a track number the length is the whole disc's: 150 + 80 + 300 = 530 frames, or 7
    // seconds and 5 frames.
    EXPECT_EQ(Status(id, MCI_STATUS_LENGTH),
              MCI_MAKE_MSF(total / 4500, total / 75 % 60, total % 75))
        << c.what;
    // Asked for a track, the position is that track's start, which in TMSF is the track number
    // followed by zeros.
    EXPECT_EQ(Status(id, MCI_STATUS_POSITION, static_cast<DWORD>(c.tracks.size())),
              MCI_MAKE_TMSF(c.tracks.size(), 0, 0, 0))
        << c.what;
    mciSendCommand(id, MCI_CLOSE, 0, 0);
  }
}

// The sheet's TITLE and PERFORMER lines come through MCI_INFO as the sheet holds them: the
// disc's own without MCI_TRACK, each track's with it; a track without lines answers empty text,
// a text longer than the buffer is cut with MCIERR_PARAM_OVERFLOW, and the table of contents
// comes as numbers.
TEST_F(CdioTest, InfoAnswersTheSheetsCdTextAndToc) {
  TestImage image = WriteImage(dir_, "text", {150, 150, 150});
  const std::string latin1Title = "Caf\xE9 Ol\xE9";          // as a Latin-1 sheet holds it
  const std::string utf8Title = "Caf\xC3\xA9 \xE2\x82\xAC";  // and a UTF-8 one
  const std::string longTitle(200, 'x');
  std::string cue = "PERFORMER \"The Band\"\nTITLE \"" + latin1Title + "\"\n";
  std::ifstream in(image.cue);
  // Copies the sheet line by line and adds the text lines right below a TRACK line, which makes
  // them that track's own. The lines put before everything else belong to the disc, and track 3
  // gets none.
  for (std::string line; std::getline(in, line);) {
    cue += line + "\n";
    if (line.find("TRACK 01") != std::string::npos) cue += "    TITLE \"" + longTitle + "\"\n";
    if (line.find("TRACK 02") != std::string::npos) {
      cue += "    TITLE \"" + utf8Title + "\"\n    PERFORMER \"Guest\"\n";
    }
  }
  // The sheet is read to its end and closed before the next line truncates and rewrites the same
  // file.
  in.close();
  // The unnamed stream closes at the end of the statement, so the whole sheet is on disk before
  // the device is opened.
  std::ofstream(image.cue, std::ios::binary) << cue;
  UseImage(image.cue);
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);

  // Track 0 means the disc itself and leaves MCI_TRACK out. The buffer starts full of question
  // marks, so an answer that is not written or not ended shows up in the text, which is taken up
  // to the first NUL.
  auto info = [id](DWORD item, int track, DWORD size, DWORD* error) {
    std::string text(size, '?');
    MCI_CD_INFO_PARMS p{};
    p.lpstrReturn = text.data();
    p.dwRetSize = size;
    p.dwTrack = static_cast<DWORD>(track);
    *error = mciSendCommand(id, MCI_INFO, MCI_WAIT | item | (track > 0 ? MCI_TRACK : 0),
                            reinterpret_cast<DWORD_PTR>(&p));
    return std::string(text.c_str());
  };
  struct Case {
    DWORD item;
    int track;
    DWORD size;
    std::string text;
    DWORD error;
  };
  // A buffer of 11 holds ten characters and the closing NUL. The TOC answer is the first and last
  // track, the end of the disc, then each track's start, all counted with the 150 frames that
  // precede track 1: starts at 150, 300 and 450, end at 450 + 150 = 600.
  const Case cases[] = {
      {MCI_INFO_CD_TITLE, 0, 400, latin1Title, 0},
      {MCI_INFO_CD_PERFORMER, 0, 400, "The Band", 0},
      {MCI_INFO_CD_TITLE, 1, 400, longTitle, 0},
      {MCI_INFO_CD_TITLE, 1, 11, std::string(10, 'x'), MCIERR_PARAM_OVERFLOW},
      {MCI_INFO_CD_TITLE, 2, 400, utf8Title, 0},
      {MCI_INFO_CD_PERFORMER, 2, 400, "Guest", 0},
      {MCI_INFO_CD_TITLE, 3, 400, "", 0},
      {MCI_INFO_CD_TITLE, 4, 400, "", MCIERR_OUTOFRANGE},
      {MCI_INFO_CD_TOC, 0, 400, "1 3 600 150 300 450", 0},
      {MCI_INFO_CD_TITLE | MCI_INFO_CD_TOC, 0, 400, "", MCIERR_FLAGS_NOT_COMPATIBLE},
  };
  for (const Case& c : cases) {
    DWORD error = 0;
    std::string text = info(c.item, c.track, c.size, &error);
    EXPECT_EQ(error, c.error) << "item " << c.item << " track " << c.track;
    // After any other error the buffer's content is left open.
    if (c.error == 0 || c.error == MCIERR_PARAM_OVERFLOW) {
      EXPECT_EQ(text, c.text) << "item " << c.item << " track " << c.track;
    }
  }
}

TEST_F(CdioTest, DataTrackIsNotAudio) {
  // The last argument adds a data track of 300 frames after the two audio tracks.
  TestImage image = WriteImage(dir_, "enhanced", {150, 225}, 300);
  UseImage(image.cue);
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_NUMBER_OF_TRACKS), 2u);
  // Only the audio counts: 150 + 225 = 375 frames, exactly 5 seconds. The data track is in neither
  // the track count nor the length, and playing from it is out of range.
  EXPECT_EQ(Status(id, MCI_STATUS_LENGTH), MCI_MAKE_MSF(0, 5, 0));
  EXPECT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(3, 0, 0, 0), 0),
            static_cast<DWORD>(MCIERR_OUTOFRANGE));
}

TEST_F(CdioTest, PlayedRangeIsHeardExactlyAndSucceeds) {
  TestImage image = WriteImage(dir_, "disc", {150, 150, 150});
  UseImage(image.cue);
  UseWav(8.0);
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  // From 1.13 s into track 1 across the boundary to 1 s into track 2.
  ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_FROM | MCI_TO, MCI_MAKE_TMSF(1, 0, 1, 10),
                 MCI_MAKE_TMSF(2, 0, 1, 0)),
            0u);
  ASSERT_TRUE(WaitFor([this] { return HasNotification(); }));
  EXPECT_EQ(TakeNotifications(),
            (std::vector<Notification>{{kWindow, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id)}}));
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_STOP));
  // The position rests on the end of the range, which is the first frame not played.
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(2, 0, 1, 0));
  mciSendCommand(id, MCI_CLOSE, 0, 0);

  std::vector<std::uint8_t> heard = HeardSamples();
  // The range starts at frame 75 + 10 = 85 and ends before frame 150 + 75 = 225: 65 frames of
  // track 1 and 75 of track 2, with no gap or repeat at the boundary.
  std::vector<std::uint8_t> expected = Frames(image, 85, 150 - 85 + 75);
  ASSERT_EQ(heard.size(), expected.size());
  // Compared as a bool, since a failed EXPECT_EQ would try to print the vectors, 329,280 bytes
  // each.
  EXPECT_TRUE(heard == expected) << "the samples heard differ from the disc's";
}

TEST_F(CdioTest, PositionIsWhatIsHeard) {
  TestImage image = WriteImage(dir_, "disc", {450, 450});
  UseImage(image.cue);
  UseWav(1.0);
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  ASSERT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 2, 0), 0), 0u);
  auto start = std::chrono::steady_clock::now();
  DWORD first = Status(id, MCI_STATUS_POSITION);
  // The reader is seconds ahead by now; the position must not follow it.
  std::this_thread::sleep_for(600ms);
  DWORD later = Status(id, MCI_STATUS_POSITION);
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_PLAY));
  EXPECT_EQ(MCI_TMSF_TRACK(first), 1);
  EXPECT_EQ(MCI_TMSF_SECOND(first), 2);
  // Ten frames, about 0.13 s, allow for the time between the play command and this first question.
  EXPECT_LE(MCI_TMSF_FRAME(first), 10);
  // Frames since the start of the play, which began 2 seconds (150 frames) into the track.
  int laterFrames = MCI_TMSF_SECOND(later) * 75 + MCI_TMSF_FRAME(later) - 150;
  // The sleep lasts at least 0.6 s, so at least 45 frames less 8 of slack must have been heard.
  // The upper bound uses the measured time instead, because a busy machine may sleep much longer.
  EXPECT_GE(laterFrames, static_cast<int>(0.6 * 75) - 8);
  EXPECT_LE(laterFrames, static_cast<int>(elapsed * 75) + 8);
  EXPECT_EQ(Status(id, MCI_STATUS_CURRENT_TRACK), 1u);
}

TEST_F(CdioTest, StopMidRange) {
  TestImage image = WriteImage(dir_, "disc", {300, 300});
  UseImage(image.cue);
  UseWav(1.0);
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u);
  std::this_thread::sleep_for(400ms);
  ASSERT_EQ(Stop(id), 0u);
  // Taken without polling: the abort notice must be there by the time the stop returns.
  EXPECT_EQ(TakeNotifications(),
            (std::vector<Notification>{{kWindow, MCI_NOTIFY_ABORTED, static_cast<LPARAM>(id)}}));
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_STOP));
  DWORD at = Status(id, MCI_STATUS_POSITION);
  int frames = MCI_TMSF_SECOND(at) * 75 + MCI_TMSF_FRAME(at);
  // 400 ms is 30 frames; the range leaves room for a slow start and a late wake-up.
  EXPECT_GE(frames, 25);
  EXPECT_LE(frames, 60);
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), at) << "nothing moves after the stop";
  EXPECT_TRUE(TakeNotifications().empty());
  mciSendCommand(id, MCI_CLOSE, 0, 0);

  std::vector<std::uint8_t> heard = HeardSamples();
  // An empty file would pass the comparison below, so it is ruled out first.
  ASSERT_GT(heard.size(), 0u);
  EXPECT_LT(heard.size(), 600 * kFrameBytes);
  // The cut falls between stereo samples of 4 bytes, never inside one.
  EXPECT_EQ(heard.size() % 4, 0u);
  EXPECT_TRUE(std::equal(heard.begin(), heard.end(), image.samples.begin()))
      << "what was heard is the start of the range";
}

TEST_F(CdioTest, ReadFailureWhilePlaying) {
  TestImage image = WriteImage(dir_, "disc", {450, 450});
  UseImage(image.cue);
  UseWav(1.0);
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u);
  std::this_thread::sleep_for(100ms);
  // Leaves one second of a twelve-second range, so the reader runs out of data while the play is
  // still going on.
  std::filesystem::resize_file(image.bin, 75 * kFrameBytes);
  ASSERT_TRUE(WaitFor([this] { return HasNotification(); }));
  EXPECT_EQ(TakeNotifications(),
            (std::vector<Notification>{{kWindow, MCI_NOTIFY_FAILURE, static_cast<LPARAM>(id)}}));
  // The exact mode after a failed read is left open; it must only have stopped claiming to play.
  EXPECT_NE(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_PLAY));
}

TEST_F(CdioTest, UnusableImages) {
  TestImage good = WriteImage(dir_, "good", {150, 150});
  std::filesystem::create_directories(dir_ / "folder.cue");
  std::ofstream(dir_ / "garbage.cue") << "\x01\x02 this is not a cue sheet \xff\n";
  // Gives the unreadable sheet a BIN beside it, so that a missing BIN is not what refuses it.
  std::ofstream(dir_ / "garbage.bin") << "x";
  TestImage shortBin = WriteImage(dir_, "short", {150, 150, 150});
  // The sheet still promises 450 frames, and the samples now end inside track 2.
  std::filesystem::resize_file(shortBin.bin, 200 * kFrameBytes);
  TestImage noBin = WriteImage(dir_, "nobin", {150});
  std::filesystem::remove(noBin.bin);
  // Files that are not regular files where the sheet or its samples should be: a FIFO would
  // block open() for good.
  ASSERT_EQ(mkfifo((dir_ / "fifo.cue").c_str(), 0600), 0);
  // The pair is written whole and only the BIN is then replaced, so the sheet stays readable and
  // the BIN alone is at fault. The folder and link cases below do the same.
  TestImage fifoBin = WriteImage(dir_, "fifobin", {150});
  std::filesystem::remove(fifoBin.bin);
  ASSERT_EQ(mkfifo(fifoBin.bin.c_str(), 0600), 0);
  TestImage folderBin = WriteImage(dir_, "folderbin", {150});
  std::filesystem::remove(folderBin.bin);
  std::filesystem::create_directory(folderBin.bin);
  std::filesystem::create_symlink(dir_ / "nowhere.cue", dir_ / "dangling.cue");
  TestImage danglingBin = WriteImage(dir_, "danglingbin", {150});
  std::filesystem::remove(danglingBin.bin);
  std::filesystem::create_symlink(dir_ / "nowhere.bin", danglingBin.bin);
  struct Case {
    const char* what;
    std::filesystem::path path;
  };
  const Case cases[] = {
      {"missing", dir_ / "missing.cue"},
      {"a folder", dir_ / "folder.cue"},
      {"not a cue sheet", dir_ / "garbage.cue"},
      {"BIN shorter than the sheet says", shortBin.cue},
      {"no BIN", noBin.cue},
      {"a FIFO as the sheet", dir_ / "fifo.cue"},
      {"a FIFO as the BIN", fifoBin.cue},
      {"a folder as the BIN", folderBin.cue},
      {"a dangling link as the sheet", dir_ / "dangling.cue"},
      {"a dangling link as the BIN", danglingBin.cue},
  };
  for (const Case& c : cases) {
    UseImage(c.path);
    DWORD error = 0;
    EXPECT_EQ(OpenCd(0, &error), 0u) << c.what;
    EXPECT_EQ(error, static_cast<DWORD>(MCIERR_CANNOT_LOAD_DRIVER)) << c.what;
  }
  // Opened last, to show that a refused image leaves nothing behind that blocks a later one.
  UseImage(good.cue);
  EXPECT_NE(OpenCd(), 0u) << "the good image opens after all those";
}

TEST_F(CdioTest, NothingToPlay) {
  // No image configured, the demo disc missing, and no drive on the build machines.
  WriteWindowsFile("system.ini", "[mci]\nCDAudio=mcicda.drv\n");
  DWORD error = 0;
  EXPECT_EQ(OpenCd(0, &error), 0u);
  EXPECT_EQ(error, static_cast<DWORD>(MCIERR_CANNOT_LOAD_DRIVER));
}

TEST_F(CdioTest, ExclusiveHolderRefusesOthers) {
  TestImage image = WriteImage(dir_, "disc", {150});
  UseImage(image.cue);
  // Two drivers stand for two programs: the lock is on the image file, not in this process.
  auto first = cdaudio::MakeCdioDriver();
  auto second = cdaudio::MakeCdioDriver();
  std::unique_ptr<cdaudio::Device> held;
  std::unique_ptr<cdaudio::Device> other;
  // The first argument says whether the holder shares. An exclusive holder keeps out both kinds of
  // open; a sharing one lets in other sharers but still refuses an exclusive open.
  ASSERT_EQ(first->Open(false, held), 0u);
  EXPECT_EQ(second->Open(false, other), static_cast<DWORD>(MCIERR_MUST_USE_SHAREABLE));
  EXPECT_EQ(second->Open(true, other), static_cast<DWORD>(MCIERR_MUST_USE_SHAREABLE));
  // Destroying the device gives up the lock, which the next open needs.
  held.reset();
  ASSERT_EQ(first->Open(true, held), 0u);
  EXPECT_EQ(second->Open(true, other), 0u);
  // A separate pointer, so that the shared device in other stays open during the attempt.
  std::unique_ptr<cdaudio::Device> third;
  EXPECT_EQ(second->Open(false, third), static_cast<DWORD>(MCIERR_MUST_USE_SHAREABLE));
}

TEST_F(CdioTest, TrayAndDiscChange) {
  TestImage image = WriteImage(dir_, "disc", {150, 150});
  UseImage(image.cue);
  UseWav(1.0);
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u);
  // Opening the door ends the play in progress, which is reported as aborted before the command
  // returns.
  ASSERT_EQ(mciSendCommand(id, MCI_SET, MCI_SET_DOOR_OPEN, 0), 0u);
  EXPECT_EQ(TakeNotifications(),
            (std::vector<Notification>{{kWindow, MCI_NOTIFY_ABORTED, static_cast<LPARAM>(id)}}));
  EXPECT_EQ(Status(id, MCI_STATUS_MEDIA_PRESENT), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_OPEN));
  ASSERT_EQ(mciSendCommand(id, MCI_SET, MCI_SET_DOOR_CLOSED, 0), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MEDIA_PRESENT), 1u);
  EXPECT_EQ(Status(id, MCI_STATUS_NUMBER_OF_TRACKS), 2u);

  // Another disc in its place: the image rewritten with three tracks.
  WriteImage(dir_, "disc", {100, 100, 100});
  // The same open device must see the new table of contents without being reopened. The image
  // keeps its file names, so system.ini still points at it.
  EXPECT_EQ(Status(id, MCI_STATUS_NUMBER_OF_TRACKS), 3u);
  // With the sheet gone the drive counts as empty, and the device stays open to say so.
  std::filesystem::remove(image.cue);
  EXPECT_EQ(Status(id, MCI_STATUS_MEDIA_PRESENT), 0u);
}

TEST_F(CdioTest, DemoDiscWhenNothingElse) {
  setenv("SPINDEX_DEMO_DISC", DEMO_DISC, 1);
  WriteWindowsFile("system.ini", "[mci]\nCDAudio=mcicda.drv\n");
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  DWORD tracks = Status(id, MCI_STATUS_NUMBER_OF_TRACKS);
  EXPECT_GE(tracks, 4u);
  EXPECT_LE(tracks, 6u);
  std::string binPath = DEMO_DISC;
  // Swaps the last four characters, so the demo disc's path must end in a three-letter extension
  // such as .cue.
  binPath.replace(binPath.size() - 4, 4, ".bin");
  std::ifstream bin(binPath, std::ios::binary);
  std::vector<std::uint8_t> samples((std::istreambuf_iterator<char>(bin)), {});
  std::size_t start = 0;
  for (DWORD t = 1; t <= tracks; ++t) {
    DWORD length = Status(id, MCI_STATUS_LENGTH, t);
    int seconds = MCI_MSF_MINUTE(length) * 60 + MCI_MSF_SECOND(length);
    EXPECT_GE(seconds, 5) << "track " << t;
    EXPECT_LT(seconds, 20) << "track " << t;
    // Sound in it, and the two channels differ.
    std::size_t end = start + std::size_t(seconds * 75 + MCI_MSF_FRAME(length)) * kFrameBytes;
    ASSERT_LE(end, samples.size());
    double energy = 0;
    bool stereo = false;
    for (std::size_t i = start; i + 3 < end; i += 4) {
      // Low byte first; the cast brings back the sign, so bytes FF FF become 65535 and then -1.
      auto left = static_cast<std::int16_t>(samples[i] | samples[i + 1] << 8);
      auto right = static_cast<std::int16_t>(samples[i + 2] | samples[i + 3] << 8);
      energy += double(left) * left;
      stereo = stereo || left != right;
    }
    // Root mean square of the left channel, one value for every 4 bytes. A nearly silent track
    // stays below 1000.
    EXPECT_GT(std::sqrt(energy / double((end - start) / 4)), 1000.0) << "track " << t;
    EXPECT_TRUE(stereo) << "track " << t;
    start = end;
  }
  // The tracks together use up the BIN exactly, with no samples left over.
  EXPECT_EQ(start, samples.size());

  std::ifstream in(DEMO_DISC);
  std::stringstream sheet;
  sheet << in.rdbuf();
  std::string text = sheet.str();
  std::size_t firstTrack = text.find("TRACK 01");
  ASSERT_NE(firstTrack, std::string::npos);
  // A missing title fails here too, as npos is larger than any position.
  EXPECT_LT(text.find("TITLE \""), firstTrack) << "the disc has a title";
  EXPECT_LT(text.find("PERFORMER \""), firstTrack) << "the disc has a performer";
  for (DWORD t = 1; t <= tracks; ++t) {
    char name[24];
    std::snprintf(name, sizeof name, "TRACK %02u", static_cast<unsigned>(t));
    std::size_t at = text.find(name);
    // Starts past the 8 characters of this track's own "TRACK 01". For the last track nothing is
    // found, and the entry runs to the end of the sheet.
    std::size_t next = text.find("TRACK", at + 8);
    std::string entry = text.substr(at, next - at);
    EXPECT_NE(entry.find("TITLE \""), std::string::npos) << name;
    EXPECT_NE(entry.find("PERFORMER \""), std::string::npos) << name;
  }
}

}  // namespace
