// Digital playback in the driver's helper process: a play that outlives the device, a second
// device on it, the helper dying or idle, stale and foreign socket files, bad requests.

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

#include "helper_fixture.h"

namespace {

using namespace helper_test;

// Tracks of 150 frames last 2 s each at 75 frames a second, so a play up to second 1 of track 2
// covers 150 + 75 = 225 frames. The device is closed about 0.4 s in, and the WAV must still hold
// exactly those 225 frames: the close may neither cut the sound nor repeat any of it.
TEST_F(HelperTest, PlayGoesOnAfterCloseAndAFreshOpenSeesItMove) {
  TestImage image = UseDisc({150, 150});
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  // Three seconds: all of track 1 and the first second of track 2.
  ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_FROM | MCI_TO, MCI_MAKE_TMSF(1, 0, 0, 0),
                 MCI_MAKE_TMSF(2, 0, 1, 0)),
            0u);
  std::this_thread::sleep_for(400ms);
  ASSERT_EQ(mciSendCommand(id, MCI_CLOSE, 0, 0), 0u);
  // Emptying the list here makes the later check cover only messages posted after the close.
  TakeNotifications();  // closing settles the pending message

  MCIDEVICEID again = OpenTmsf();
  ASSERT_NE(again, 0u);
  EXPECT_EQ(Status(again, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_PLAY));
  int first = Frames(Status(again, MCI_STATUS_POSITION));
  std::this_thread::sleep_for(300ms);
  int later = Frames(Status(again, MCI_STATUS_POSITION));
  // Frames leaves the track number out, so the two readings compare only because both fall in
  // track 1. 0.4 s of play is 30 frames; asking for 20 leaves room for the helper's start.
  EXPECT_GE(first, 20) << "the play went on from where it was";
  // 300 * 75 / 1000 is 22 in whole numbers, so the advance must lie between 14 and 37 frames.
  EXPECT_GE(later - first, 300 * 75 / 1000 - 8);
  EXPECT_LE(later - first, 300 * 75 / 1000 + 15);

  ASSERT_TRUE(WaitFor([&] { return Status(again, MCI_STATUS_MODE) == MCI_MODE_STOP; }, 6s));
  EXPECT_EQ(Status(again, MCI_STATUS_POSITION), MCI_MAKE_TMSF(2, 0, 1, 0));
  EXPECT_TRUE(TakeNotifications().empty()) << "nothing is posted for a closed device";
  std::vector<std::uint8_t> heard = HeardSamples();
  // HeardSamples has dropped the 44-byte WAV header, so both sides are bare samples. The sizes are
  // compared first, as a gap or a repeated frame shows there.
  std::vector<std::uint8_t> expected(image.samples.begin(),
                                     image.samples.begin() + 225 * kFrameBytes);
  ASSERT_EQ(heard.size(), expected.size()) << "samples heard across the close";
  EXPECT_TRUE(heard == expected) << "the samples heard differ from the disc's";
}

// Lets one play reach its end and stops another early, because they settle their notification
// differently: MCI_NOTIFY_SUCCESSFUL at the end position, MCI_NOTIFY_ABORTED on a stop. The first
// range runs from frame 75 to 115, 40 frames or about half a second.
TEST_F(HelperTest, CompletionReachesTheDeviceThatPlays) {
  UseDisc({150});
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_FROM | MCI_TO, MCI_MAKE_TMSF(1, 0, 1, 0),
                 MCI_MAKE_TMSF(1, 0, 1, 40)),
            0u);
  ASSERT_TRUE(WaitFor([this] { return HasNotification(); }, 4s));
  EXPECT_EQ(TakeNotifications(),
            (std::vector<Notification>{{kWindow, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id)}}));
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_STOP));
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(1, 0, 1, 40));

  ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u);
  ASSERT_EQ(Stop(id), 0u);
  // Read straight after Stop, with no polling between: the aborted message must be there by the
  // time the stop returns.
  EXPECT_EQ(TakeNotifications(),
            (std::vector<Notification>{{kWindow, MCI_NOTIFY_ABORTED, static_cast<LPARAM>(id)}}));
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_STOP));
  std::this_thread::sleep_for(300ms);
  mci::Poll();
  EXPECT_TRUE(TakeNotifications().empty()) << "a stopped play has no end to report";
}

TEST_F(HelperTest, SecondDeviceSharesThePlay) {
  UseDisc({450});
  MCIDEVICEID first = OpenTmsf(MCI_OPEN_SHAREABLE);
  ASSERT_NE(first, 0u);
  ASSERT_EQ(Play(first, MCI_FROM, MCI_MAKE_TMSF(1, 0, 1, 0), 0), 0u);
  // Play may return before a newly started helper has begun; without this wait the second device
  // could find nothing playing.
  ASSERT_TRUE(WaitFor([this] { return HelperPlays(); }));
  MCIDEVICEID second = OpenTmsf(MCI_OPEN_SHAREABLE);
  ASSERT_NE(second, 0u);
  EXPECT_EQ(Status(second, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_PLAY));
  // 250 ms is about 18 frames. The check asks only that the position moves, which shows the second
  // device follows the running play.
  int before = Frames(Status(second, MCI_STATUS_POSITION));
  std::this_thread::sleep_for(250ms);
  EXPECT_GT(Frames(Status(second, MCI_STATUS_POSITION)), before);

  DWORD error = 0;
  // An open without MCI_OPEN_SHAREABLE asks for the device alone, so it must fail while the two
  // shared opens stand.
  EXPECT_EQ(OpenCd(0, &error), 0u);
  EXPECT_EQ(error, static_cast<DWORD>(MCIERR_MUST_USE_SHAREABLE)) << "exclusive while shared";

  ASSERT_EQ(Stop(second), 0u);
  // The other device's answers are at most 100 ms old, and asked again without holding it up.
  EXPECT_TRUE(WaitFor([&] { return Status(first, MCI_STATUS_MODE) == MCI_MODE_STOP; }, 1s))
      << "either device stops the drive's play";
}

// SIGKILL gives the helper no chance to report an end, so the device has to find out by itself: it
// reads as stopped, posts MCI_NOTIFY_FAILURE, starts a new helper for the next play and resumes
// there once.
TEST_F(HelperTest, KilledHelperReadsAsStoppedAndIsStartedAgain) {
  UseDisc({450});
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u);
  pid_t pid = HelperPid(3s);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitFor([&] { return Frames(Status(id, MCI_STATUS_POSITION)) >= 60; }));
  // At least 60 frames in, so the checks below can tell a resumed play (known - 20, thus 40 or
  // more) from one begun at the track's start (under 20).
  int known = Frames(Status(id, MCI_STATUS_POSITION));
  auto killed = Clock::now();
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  ASSERT_TRUE(WaitFor([&] { return Status(id, MCI_STATUS_MODE) == MCI_MODE_STOP; }, 3s));
  EXPECT_LT(Clock::now() - killed, 2500ms) << "the stop shows within about 2 s";
  // Its threads may close its files a little after the process shows as ended.
  ASSERT_TRUE(WaitFor([&] {
    // A probe that still connects is closed at once. The wait ends only when the process is gone
    // and the socket takes no connection.
    int fd = ConnectFd();
    if (fd >= 0) close(fd);
    return Gone(pid) && fd < 0;
  }));

  auto start = Clock::now();
  EXPECT_EQ(Status(id, MCI_STATUS_MODE, 0), static_cast<DWORD>(MCI_MODE_STOP));
  EXPECT_LT(Clock::now() - start, 1500ms) << "the question did not wait for the dead helper";
  ASSERT_TRUE(WaitFor([this] { return HasNotification(); }, 2s));
  EXPECT_EQ(TakeNotifications(),
            (std::vector<Notification>{{kWindow, MCI_NOTIFY_FAILURE, static_cast<LPARAM>(id)}}));

  // The next play of the track goes on from where the lost one was last known to be.
  ASSERT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u) << "a new helper plays";
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_PLAY));
  // The last position the helper gave, up to a watch tick (a fifth of a second) before.
  EXPECT_GE(Frames(Status(id, MCI_STATUS_POSITION)), known - 20);
  ASSERT_EQ(Stop(id), 0u);
  // The same request as the resumed play, after a stop: this time it must begin at the position
  // given, as the remembered place is used up.
  ASSERT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u);
  EXPECT_LT(Frames(Status(id, MCI_STATUS_POSITION)), 20) << "only the first play resumes";
  pid_t restarted = HelperPid(3s);
  EXPECT_GT(restarted, 0);
  EXPECT_NE(restarted, pid);
}

// A socket file that cannot be used: a stale one is replaced by a new helper's; anything else is
// left alone, and the play runs in this process with a line on standard error saying why.
TEST_F(HelperTest, SocketFilesLeftBehind) {
  TestImage image = UseDisc({450});
  struct Case {
    const char* what;
    std::function<void()> make;
    bool inHelper;
  };
  // Returns a step that binds a socket file at whatever socket_ holds when the step runs, not when
  // it is made; the symbolic link case relies on that. A failed ASSERT inside leaves only the
  // step, not the test.
  auto stale = [this](bool listening, bool foreign) {
    return [this, listening, foreign] {
      int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strcpy(address.sun_path, socket_.c_str());
      ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
      if (foreign) {
        ASSERT_EQ(chown(socket_.c_str(), 4321, 4321), 0);
      }
      if (listening) {
        ASSERT_EQ(listen(fd, 4), 0);
        // Kept open so that the socket goes on listening through the case; the loop closes it at
        // the end.
        held_ = fd;
      } else {
        close(fd);  // the file stays, with no one listening
      }
    };
  };
  std::vector<Case> cases = {
      {"a stale socket is replaced", stale(false, false), true},
      {"a plain file is not a socket to replace", [this] { std::ofstream(socket_) << "x"; }, false},
      {"a symbolic link to a socket is refused",
       [this, stale] {
         // Points socket_ at another path just long enough for the step to bind a live socket
         // there, then puts the real path back and makes it a link to that socket.
         std::string real = socket_;
         socket_ = (dir_ / "elsewhere.sock").string();
         stale(true, false)();
         socket_ = real;
         std::filesystem::create_symlink(dir_ / "elsewhere.sock", socket_);
       },
       false},
  };
  // Giving the file to another user takes root, so this case is added only then.
  if (geteuid() == 0) {
    cases.push_back({"another user's listening socket is refused", stale(true, true), false});
  }
  for (const Case& c : cases) {
    c.make();
    struct stat before {};
    // lstat looks at the link itself, not its target. The inode is kept to show later that the
    // file was not removed and made anew.
    ASSERT_EQ(lstat(socket_.c_str(), &before), 0) << c.what;
    MCIDEVICEID id = OpenTmsf();
    ASSERT_NE(id, 0u) << c.what;
    // Captured from before the play until it is seen playing, so the line that says why the helper
    // was not used falls inside.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u) << c.what;
    EXPECT_TRUE(WaitFor([&] { return Status(id, MCI_STATUS_MODE) == MCI_MODE_PLAY; }, 4s))
        << c.what << ": the play is heard, in the helper or in this process";
    std::string said = testing::internal::GetCapturedStderr();
    if (c.inHelper) {
      EXPECT_GT(HelperPid(3s), 0) << c.what;
      EXPECT_EQ(said, "") << c.what;
    } else {
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
      EXPECT_NE(said.find("playing in this process"), std::string::npos) << c.what << ": " << said;
      struct stat after {};
      EXPECT_EQ(lstat(socket_.c_str(), &after), 0) << c.what;
      EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": the file is left alone";
      EXPECT_EQ(HelperPid(), 0) << c.what;
      EXPECT_TRUE(WaitFor([&] { return Frames(Status(id, MCI_STATUS_POSITION)) >= 15; }))
          << c.what << ": the play moves on";
    }
    mciSendCommand(id, MCI_CLOSE, 0, 0);
    // A helper left running would serve the next case's play and hide what its socket file does.
    if (pid_t pid = HelperPid(); pid > 0) {
      kill(pid, SIGKILL);
      ASSERT_TRUE(WaitFor([pid] { return Gone(pid); })) << c.what;
    }
    if (held_ >= 0) close(held_);
    held_ = -1;
    // A killed helper leaves its socket file, and bind fails on a path that exists. For the link
    // case this removes the link, not the socket it points to.
    std::filesystem::remove(socket_);
  }
  std::vector<std::uint8_t> heard = HeardSamples();
  ASSERT_GT(heard.size(), 0u);
  // The play began at 1:00:00:00, so what was heard must match the first bytes of the image. The
  // disc's 450 frames, 6 s, are far more than the short play reaches.
  EXPECT_TRUE(std::equal(heard.begin(), heard.end(), image.samples.begin()))
      << "the last play, in this process, was heard from the disc's start";
}

TEST_F(HelperTest, UnsafeSocketFolders) {
  struct Case {
    const char* what;
    std::filesystem::perms perms;
    bool usable;
  };
  using std::filesystem::perms;
  const Case cases[] = {
      {"private", perms::owner_all, true},
      {"others may write", perms::owner_all | perms::others_all, false},
      {"the group may write", perms::owner_all | perms::group_write | perms::group_exec, false},
  };
  for (const Case& c : cases) {
    // No play is needed: SocketPath itself judges the folder and returns an empty path when it
    // refuses it.
    std::filesystem::permissions(runtime_, c.perms);
    std::string error;
    EXPECT_EQ(!helper::SocketPath(error).empty(), c.usable) << c.what;
  }
  // Private again before the link is made, so the link is the only reason left to refuse the
  // folder.
  std::filesystem::permissions(runtime_, perms::owner_all);
  std::filesystem::create_directory_symlink(runtime_, dir_ / "link");
  setenv("XDG_RUNTIME_DIR", (dir_ / "link").c_str(), 1);
  std::string error;
  EXPECT_EQ(helper::SocketPath(error), "") << "a symbolic link is not the folder itself";
  EXPECT_NE(error, "");
  setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
}

TEST_F(HelperTest, BadRequestsGetAnError) {
  TestImage image = UseDisc({450});
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  ASSERT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u);
  ASSERT_TRUE(WaitFor([this] { return HelperPlays(); }));
  // The well-formed tail of a PLAY request, identity then path. The lines that end in it are wrong
  // only in the fields before it.
  std::string cue = cdaudio::FormatIdentity(cdaudio::ImageIdentity(image.cue.string())) + " " +
                    image.cue.string();
  // A real identity, but of another image than the path names: the form is right and only the
  // comparison with the file can refuse it.
  TestImage other = WriteImage(dir_, "other", {450});
  std::string otherDisc = cdaudio::FormatIdentity(cdaudio::ImageIdentity(other.cue.string())) +
                          " " + image.cue.string();
  // Each line breaks a request in its own way: a missing or extra field, an empty range (300 to
  // 300), a number out of range, a relative or missing path, a doubled space, lower case. The one
  // with a NUL gives its length, 8, because a string built from the bare literal would end at the
  // NUL and be a valid STATUS.
  const std::string lines[] = {
      "",
      "HELLO",
      "HELLO x",
      "HELLO 1",
      "HELLO 1 2",
      "FROB",
      "status",
      "STATUS now",
      "STOP 1",
      "PLAY",
      "PLAY 150 300 1 1 0",
      "PLAY 100 300 1 1 0 " + cue,
      "PLAY 300 300 1 1 0 " + cue,
      "PLAY 150 99999999999 1 1 0 " + cue,
      "PLAY -150 300 1 1 0 " + cue,
      "PLAY 150 300 2 1 0 " + cue,
      "PLAY 150 300 1 3 0 " + cue,
      "PLAY 150 300 1 1 0 - relative/path.cue",
      "PLAY 150 300 1 1 0 - " + (dir_ / "missing.cue").string(),
      "PLAY 150 300 1 1 0 " + image.cue.string(),
      "PLAY 150 300 1 1 0 1:2 " + image.cue.string(),
      "PLAY 150 300 1 1 0 " + otherDisc,
      "PLAY  150 300 1 1 0 " + cue,
      "VOLUME",
      "VOLUME 1001",
      "VOLUME -1",
      "VOLUME 0.5",
      "VOLUME 500 1",
      std::string("STATUS\0x", 8),
      "\x01\x02\xff\xfe",
  };
  // Ask makes a new connection for each line, so no answer can be left over from the line before.
  // Even the empty line must be answered.
  for (const std::string& line : lines) {
    std::string answer;
    ASSERT_TRUE(Ask(line, answer)) << "no answer to \"" << line << "\"";
    EXPECT_EQ(answer.rfind("ERR ", 0), 0u) << "\"" << line << "\" got \"" << answer << "\"";
  }
  // A line longer than any request: an error, and the connection is dropped.
  helper::Channel channel(ConnectFd());
  // One channel is kept here, unlike in the loop, because the test must see the same connection
  // close after the error.
  ASSERT_TRUE(channel.Open());
  std::string answer;
  EXPECT_TRUE(channel.Ask(std::string(20000, 'A'), answer, 2000));
  EXPECT_EQ(answer.rfind("ERR ", 0), 0u);
  EXPECT_FALSE(channel.Receive(answer, 500)) << "the connection is closed";

  // The disc lasts 6 s from its start, so all the requests above have to be done within that time
  // for the play to be still running.
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_PLAY))
      << "the play goes on through all that";
  ASSERT_TRUE(Ask("STATUS", answer));
  helper::Status status;
  EXPECT_TRUE(helper::ParseStatus(answer, status)) << answer;
  EXPECT_EQ(status.state, helper::PlayState::Playing);
  // Both ends of the range and its middle; 1001 and -1 were refused above.
  for (const char* good : {"VOLUME 0", "VOLUME 1000", "VOLUME 500"}) {
    ASSERT_TRUE(Ask(good, answer));
    EXPECT_EQ(answer, "OK") << good;
  }
}

TEST_F(HelperTest, PlaysAFlacImageThroughSdl) {
  // The helper's own output: SDL's disk driver, which writes the samples it plays (and silence
  // while it has none) to a file, closed when the helper ends.
  const std::filesystem::path played = dir_ / "sdl.raw";
  unsetenv("SPINDEX_AUDIO_WAV");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
  // Set before the play that starts the helper. A short idle time makes the helper end soon after
  // the play, and with it the file SDL writes.
  setenv("SPINDEX_CDPLAYD_IDLE_MS", "300", 1);
  CopyImageFolder(std::filesystem::path(TEST_IMAGES) / "short", dir_ / "short");
  WriteWindowsFile("system.ini", "[mci]\nCDAudio=mcicda.drv\n[mcicda.drv]\nImage=" +
                                     (dir_ / "short" / "disc.cue").string() + "\n");
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  ASSERT_EQ(Status(id, MCI_STATUS_NUMBER_OF_TRACKS), 3u);
  EXPECT_EQ(Status(id, MCI_STATUS_LENGTH, 2), MCI_MAKE_MSF(0, 1, 50));
  // The last second of track 1, all of track 2, and two thirds of a second of track 3.
  ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_FROM | MCI_TO, MCI_MAKE_TMSF(1, 0, 0, 50),
                 MCI_MAKE_TMSF(3, 0, 0, 50)),
            0u);
  pid_t pid = HelperPid(3s);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitFor([this] { return HasNotification(); }, 10s));
  EXPECT_EQ(TakeNotifications(),
            (std::vector<Notification>{{kWindow, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id)}}));
  // The file is complete only once the helper has ended, so it must not be read before this.
  ASSERT_TRUE(WaitFor([pid] { return Gone(pid); }, 5s)) << "the helper stayed";
  // TearDown does not clear these two; left set, they would send a later test's SDL output to this
  // file.
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");

  std::string demo = DEMO_DISC;
  // Swaps the four-character extension of the demo disc's path for .bin, to compare the decoded
  // FLAC sound with plain samples.
  std::ifstream bin(demo.replace(demo.size() - 4, 4, ".bin"), std::ios::binary);
  std::vector<std::uint8_t> samples((std::istreambuf_iterator<char>(bin)), {});
  // The play starts 50 frames into the disc and covers 75 + 125 + 50 = 250 frames of the three
  // tracks, so the comparison needs 300.
  ASSERT_GE(samples.size(), 300 * kFrameBytes);
  std::ifstream in(played, std::ios::binary);
  std::vector<std::uint8_t> heard((std::istreambuf_iterator<char>(in)), {});
  auto first = samples.begin() + 50 * kFrameBytes;
  // Searched for rather than expected at the front, since the disk driver also writes silence
  // before the play. The bytes ahead of the match must then all be zero.
  auto found = std::search(heard.begin(), heard.end(), first, first + 250 * kFrameBytes);
  ASSERT_NE(found, heard.end()) << "the range is not in what SDL played, whole and in order";
  EXPECT_TRUE(std::all_of(heard.begin(), found, [](std::uint8_t b) { return b == 0; }))
      << "something else was played before it";
}

TEST_F(HelperTest, HelperEndsWhenIdle) {
  setenv("SPINDEX_CDPLAYD_IDLE_MS", "300", 1);
  UseDisc({150});
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  // 30 frames last 0.4 s. The look at 200 ms falls within the play, and the helper should end
  // about 300 ms after the play does.
  ASSERT_EQ(Play(id, MCI_FROM | MCI_TO, MCI_MAKE_TMSF(1, 0, 0, 0), MCI_MAKE_TMSF(1, 0, 0, 30)), 0u);
  pid_t pid = HelperPid(3s);
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(Gone(pid)) << "still playing";
  ASSERT_TRUE(WaitFor([pid] { return Gone(pid); }, 4s)) << "the helper stayed";
  EXPECT_FALSE(std::filesystem::exists(socket_)) << "its socket is removed";
  // The device is still open with no helper behind it, and must read as stopped rather than fail.
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_STOP));
}

}  // namespace
