// The playback helper in a hostile hand: stopped, flooded, its image changed under a play,
// signalled, its run folder refused. The program's calls stay short, and nothing plays that
// the screen does not show.

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>

#include "cdaudio/source/image_files.h"
#include "helper_fixture.h"

namespace {

using namespace helper_test;

// No call of the program on the helper takes longer than this here; the engine's own bound is
// 30 ms, the rest is room for a busy machine.
constexpr auto kCallLimit = 100ms;

// The longest of the calls made while during runs.
std::chrono::microseconds Longest(const std::function<void()>& call,
                                  const std::function<bool()>& during) {
  std::chrono::microseconds longest{};
  while (during()) {
    auto start = Clock::now();
    call();
    longest = std::max(longest,
                       std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start));
    std::this_thread::sleep_for(2ms);
  }
  return longest;
}

std::size_t RssKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
  }
  return 0;
}

// A disc with the same layout as WriteImage's and other samples.
TestImage WriteOtherImage(const std::filesystem::path& dir, const std::string& name,
                          const std::vector<std::uint32_t>& tracks) {
  TestImage image = WriteImage(dir, name, tracks);
  for (std::uint8_t& b : image.samples) b ^= 0xA5;
  std::ofstream(image.bin, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.samples.data()),
             static_cast<std::streamsize>(image.samples.size()));
  return image;
}

bool StartsWith(const std::vector<std::uint8_t>& heard, const std::vector<std::uint8_t>& disc) {
  return heard.size() <= disc.size() && std::equal(heard.begin(), heard.end(), disc.begin());
}

TEST_F(HelperTest, StoppedHelperNeverHoldsUpTheProgram) {
  UseDisc({4500});
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  ASSERT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u);
  pid_t pid = HelperPid(3s);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  int turn = 0;
  auto until = Clock::now() + 2s;
  auto longest = Longest(
      [&] {
        switch (turn++ % 4) {
          case 0:
            Status(id, MCI_STATUS_MODE);
            break;
          case 1:
            Status(id, MCI_STATUS_POSITION);
            break;
          case 2:
            Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 5, 0), 0);
            break;
          default:
            Stop(id);
        }
      },
      [&] { return Clock::now() < until; });
  kill(pid, SIGCONT);
  EXPECT_LT(longest, kCallLimit) << "a call waited " << longest.count() << " us on the helper";
  EXPECT_TRUE(WaitFor(
      [&] {
        return Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 10, 0), 0) == 0 &&
               WaitFor([&] { return Status(id, MCI_STATUS_MODE) == MCI_MODE_PLAY; }, 500ms);
      },
      8s))
      << "the helper plays again once it goes on";
}

// What the program gave up on while the helper was stopped shows as stopped there, and so it is
// once the helper goes on: a play it asked for does not start, a stop it asked for is made.
TEST_F(HelperTest, AStoppedHelperGoesOnAsTheProgramShows) {
  struct Case {
    const char* what;
    bool playingWhenStopped;
    std::function<void(MCIDEVICEID)> giveUp;
  };
  const Case cases[] = {
      {"a play", false,
       [this](MCIDEVICEID id) {
         Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 20, 0), 0);
         // The program gives up on the play's answer, and then shows it stopped.
         EXPECT_TRUE(WaitFor([&] { return Status(id, MCI_STATUS_MODE) != MCI_MODE_PLAY; }, 15s));
       }},
      {"a stop", true,
       [this](MCIDEVICEID id) {
         Stop(id);
         // Long enough for the program to give up on the stop's answer (a second).
         std::this_thread::sleep_for(3s);
       }},
  };
  UseDisc({4500});
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u);
    pid_t pid = HelperPid(3s);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitFor([&] { return HelperPlays(); }));
    if (!c.playingWhenStopped) {
      ASSERT_EQ(Stop(id), 0u);
      ASSERT_TRUE(WaitFor([&] { return !HelperPlays(); }));
    }
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    c.giveUp(id);
    kill(pid, SIGCONT);
    EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_STOP));
    EXPECT_FALSE(WaitFor([&] { return HelperPlays(); }, 3s)) << "the helper plays";
    EXPECT_FALSE(WaitFor([&] { return Status(id, MCI_STATUS_MODE) == MCI_MODE_PLAY; }, 1s));
  }
}

// Floods the helper from one connection after another until stop: what it sends, with or
// without reading the answers.
void Flood(const std::string& socket, const std::string& chunk, const std::atomic<bool>& stop) {
  while (!stop) {
    int fd = -1;
    if (helper::Connect(socket, 200, fd) != helper::ConnectResult::Connected) continue;
    while (!stop) {
      pollfd p{fd, POLLOUT, 0};
      if (poll(&p, 1, 20) < 0 || (p.revents & (POLLERR | POLLHUP))) break;
      if (p.revents & POLLOUT && send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0 &&
          errno != EAGAIN) {
        break;
      }
    }
    close(fd);
  }
}

TEST_F(HelperTest, HostileClientsBesideAPlay) {
  std::string statusLines;
  for (int i = 0; i < 4096; ++i) statusLines += "STATUS\n";
  std::string longLine = "STATUS\n" + std::string(1 << 20, 'A');
  struct Case {
    const char* what;
    std::function<void(const std::atomic<bool>&)> act;
  };
  const Case cases[] = {
      {"requests sent, answers never read",
       [&](const std::atomic<bool>& stop) { Flood(socket_, statusLines, stop); }},
      {"STATUS and 1 MB lines",
       [&](const std::atomic<bool>& stop) { Flood(socket_, longLine, stop); }},
      {"100 connections held open",
       [&](const std::atomic<bool>& stop) {
         std::vector<int> held;
         for (int i = 0; i < 100; ++i) {
           int fd = -1;
           if (helper::Connect(socket_, 200, fd) == helper::ConnectResult::Connected) {
             held.push_back(fd);
           }
         }
         while (!stop) std::this_thread::sleep_for(10ms);
         for (int fd : held) close(fd);
       }},
  };
  UseDisc({4500});
  for (const Case& c : cases) {
    MCIDEVICEID id = OpenTmsf();
    ASSERT_NE(id, 0u) << c.what;
    ASSERT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u) << c.what;
    pid_t pid = HelperPid(3s);
    ASSERT_GT(pid, 0) << c.what;
    std::atomic<bool> stop{false};
    std::thread hostile(c.act, std::cref(stop));
    std::size_t rss = 0;
    auto until = Clock::now() + 2s;
    auto longest = Longest(
        [&] {
          EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_PLAY)) << c.what;
          rss = std::max(rss, RssKb(pid));
        },
        [&] { return Clock::now() < until; });
    EXPECT_LT(longest, kCallLimit) << c.what << ": " << longest.count() << " us";
#if !defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer the helper's memory is mostly the sanitizer's own.
    EXPECT_LT(rss, 16u * 1024) << c.what << ": the helper's RSS in kB";
#endif
    RecordProperty(std::string("helper_rss_kb: ") + c.what, std::to_string(rss));

    // A new program, with the hostile client still at it, plays in the same helper.
    mciSendCommand(id, MCI_CLOSE, 0, 0);
    id = OpenTmsf();
    ASSERT_NE(id, 0u) << c.what;
    testing::internal::CaptureStderr();
    ASSERT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 30, 0), 0), 0u) << c.what;
    EXPECT_TRUE(WaitFor([&] { return Frames(Status(id, MCI_STATUS_POSITION)) >= 30 * 75; }))
        << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what << ": played in the helper";
    EXPECT_EQ(HelperPid(), pid) << c.what;
    stop = true;
    hostile.join();
    mciSendCommand(id, MCI_CLOSE, 0, 0);
  }
}

TEST_F(HelperTest, ManyRequestsAtOnceAreAllAnswered) {
  UseDisc({450});
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  ASSERT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u);
  ASSERT_GT(HelperPid(3s), 0);
  helper::Channel channel(ConnectFd());
  ASSERT_TRUE(channel.Open());
  std::string requests;
  for (int i = 0; i < 2000; ++i) requests += i % 2 == 0 ? "STATUS\n" : "HELLO 2\n";
  requests.pop_back();  // Send adds the last newline
  ASSERT_TRUE(channel.Send(requests, 2000));
  int answered = 0;
  std::string answer;
  while (answered < 2000 && channel.Receive(answer, 2000)) {
    if (answer.rfind("OK ", 0) == 0) ++answered;
  }
  EXPECT_EQ(answered, 2000);
}

TEST_F(HelperTest, ImageChangedUnderAPlayStopsIt) {
  struct Case {
    const char* what;
    std::filesystem::path folder;  // where the image is, under a folder of the play's own
    std::function<void(const TestImage&)> change;
  };
  const Case cases[] = {
      {"moved", "",
       [](const TestImage& image) {
         std::filesystem::rename(image.cue, image.cue.string() + ".moved");
       }},
      {"deleted", "",
       [](const TestImage& image) {
         std::filesystem::remove(image.cue);
         std::filesystem::remove(image.bin);
       }},
      {"replaced", "",
       [this](const TestImage& image) {
         std::filesystem::rename(dir_ / "new" / "disc.bin", image.bin);
         std::filesystem::rename(dir_ / "new" / "disc.cue", image.cue);
       }},
      // Neither file is touched: the path to them goes.
      {"its folder renamed", "album",
       [](const TestImage& image) {
         const std::filesystem::path folder = image.cue.parent_path();
         std::filesystem::rename(folder, folder.string() + ".moved");
       }},
      {"a folder above renamed", "discs/album",
       [](const TestImage& image) {
         const std::filesystem::path above = image.cue.parent_path().parent_path();
         std::filesystem::rename(above, above.string() + ".moved");
       }},
      // The same file, longer: the samples heard so far are still the disc's.
      {"the BIN written in place", "",
       [](const TestImage& image) {
         std::vector<char> frame(kFrameBytes);
         std::ofstream(image.bin, std::ios::binary | std::ios::app)
             .write(frame.data(), static_cast<std::streamsize>(frame.size()));
       }},
  };
  int plays = 0;
  for (const Case& c : cases) {
    // The program stops a play whose files it sees change; the helper stops it by itself when
    // no program looks, as after the device that started it was closed.
    for (bool programLooks : {true, false}) {
      const std::string what = std::string(c.what) + (programLooks ? "" : ", no program looking");
      TestImage image = UseDisc({4500}, std::to_string(++plays) / c.folder);
      // The disc that replaces it, written beforehand: the play goes on while it is written.
      std::filesystem::create_directories(dir_ / "new");
      WriteOtherImage(dir_ / "new", "disc", {4500});
      MCIDEVICEID id = OpenTmsf();
      ASSERT_NE(id, 0u) << what;
      ASSERT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u) << what;
      ASSERT_TRUE(WaitFor([&] { return Frames(Status(id, MCI_STATUS_POSITION)) >= 40; })) << what;
      if (!programLooks) {
        ASSERT_EQ(mciSendCommand(id, MCI_CLOSE, 0, 0), 0u) << what;
        TakeNotifications();
      }
      std::size_t before = HeardSamples().size();
      c.change(image);
      EXPECT_TRUE(WaitFor(
          [&] {
            return programLooks ? Status(id, MCI_STATUS_MODE) != MCI_MODE_PLAY : !HelperPlays();
          },
          2s))
          << what;
      std::string answer;
      helper::Status status;
      ASSERT_TRUE(Ask("STATUS", answer)) << what;
      ASSERT_TRUE(helper::ParseStatus(answer, status)) << what;
      EXPECT_NE(status.state, helper::PlayState::Playing) << what << ": the helper has stopped";
      // Let any sound that would go on be heard for 2.5 s more, then look at what was: at most
      // 1 s after the change (the helper hears of it from the file system at once, and looks at
      // the files every 2 s only otherwise; the rest is room for a busy machine).
      std::this_thread::sleep_for(2500ms);
      std::vector<std::uint8_t> heard = HeardSamples();
      EXPECT_LT(heard.size(), before + 44100 * 4) << what << ": silence after the change";
      EXPECT_TRUE(StartsWith(heard, image.samples)) << what << ": only the old disc was heard";
      if (programLooks) mciSendCommand(id, MCI_CLOSE, 0, 0);
      TakeNotifications();
    }
  }
}

TEST_F(HelperTest, ImageReplacedWhileStoppedPlaysTheNewDisc) {
  TestImage image = UseDisc({450});
  MCIDEVICEID id = OpenTmsf();
  ASSERT_NE(id, 0u);
  ASSERT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u);
  ASSERT_TRUE(WaitFor([&] { return Frames(Status(id, MCI_STATUS_POSITION)) >= 20; }));
  ASSERT_EQ(Stop(id), 0u);

  std::filesystem::create_directories(dir_ / "new");
  TestImage other = WriteOtherImage(dir_ / "new", "disc", {450});
  std::filesystem::rename(other.bin, image.bin);
  std::filesystem::rename(other.cue, image.cue);
  ASSERT_EQ(Play(id, MCI_FROM | MCI_TO, MCI_MAKE_TMSF(1, 0, 0, 0), MCI_MAKE_TMSF(1, 0, 1, 0)), 0u);
  ASSERT_TRUE(WaitFor([&] { return Status(id, MCI_STATUS_MODE) == MCI_MODE_STOP; }, 4s));
  std::vector<std::uint8_t> heard = HeardSamples();
  ASSERT_EQ(heard.size(), 75 * kFrameBytes);
  EXPECT_TRUE(StartsWith(heard, other.samples)) << "the new disc's sound, as the screen shows";
}

TEST_F(HelperTest, SignalsEndTheHelperCleanly) {
  // SDL's audio, as a user's helper plays, installs handlers of its own for these signals.
  unsetenv("SPINDEX_AUDIO_WAV");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  UseDisc({4500});
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    MCIDEVICEID id = OpenTmsf();
    ASSERT_NE(id, 0u) << sig;
    ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u) << sig;
    pid_t pid = HelperPid(3s);
    ASSERT_GT(pid, 0) << sig;
    ASSERT_TRUE(WaitFor([&] { return Frames(Status(id, MCI_STATUS_POSITION)) >= 10; })) << sig;
    ASSERT_EQ(kill(pid, sig), 0);
    EXPECT_TRUE(WaitFor([pid] { return Gone(pid); }, 3s)) << sig << ": the helper ended";
    EXPECT_FALSE(std::filesystem::exists(socket_)) << sig << ": its socket is removed";
    EXPECT_TRUE(WaitFor([&] { return Status(id, MCI_STATUS_MODE) == MCI_MODE_STOP; })) << sig;
    EXPECT_TRUE(WaitFor([this] { return HasNotification(); }, 2s)) << sig;
    EXPECT_EQ(TakeNotifications(),
              (std::vector<Notification>{{kWindow, MCI_NOTIFY_FAILURE, static_cast<LPARAM>(id)}}))
        << sig;
    mciSendCommand(id, MCI_CLOSE, 0, 0);
  }
  unsetenv("SDL_AUDIODRIVER");
}

// Where the socket cannot safely be, the play runs in the program and says why, once.
TEST_F(HelperTest, RefusedRunFolders) {
  namespace fs = std::filesystem;
  UseDisc({450});
  fs::path cache = dir_ / "cache";
  std::string tmp = "/tmp/spindex-" + std::to_string(getuid());
  struct Case {
    const char* what;
    std::function<void()> make;
    bool inHelper;
  };
  std::vector<Case> cases = {
      {"a runtime folder others may write", [this] { fs::permissions(runtime_, fs::perms::all); },
       false},
      {"a runtime folder that is a symbolic link",
       [this] {
         fs::create_directory_symlink(runtime_, dir_ / "link");
         setenv("XDG_RUNTIME_DIR", (dir_ / "link").c_str(), 1);
       },
       false},
      {"no runtime folder: the cache folder's", [] { unsetenv("XDG_RUNTIME_DIR"); }, true},
      {"no runtime folder, the cache's own folder open to others",
       [&] {
         unsetenv("XDG_RUNTIME_DIR");
         fs::create_directories(cache / "spindex");
         fs::permissions(cache / "spindex", fs::perms::all);
       },
       false},
  };
  bool madeTmp = geteuid() == 0 && !fs::exists(tmp);
  if (madeTmp) {
    cases.push_back({"no runtime folder, /tmp's name taken by another user",
                     [&] {
                       unsetenv("XDG_RUNTIME_DIR");
                       fs::create_directory(tmp);
                       ASSERT_EQ(chown(tmp.c_str(), 4321, 4321), 0);
                     },
                     true});
  }
  for (const Case& c : cases) {
    fs::remove_all(cache);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    c.make();
    std::string error;
    std::string socket = helper::SocketPath(error);
    MCIDEVICEID id = OpenTmsf();
    ASSERT_NE(id, 0u) << c.what;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 0), 0), 0u) << c.what;
    EXPECT_TRUE(WaitFor([&] { return Frames(Status(id, MCI_STATUS_POSITION)) >= 15; }))
        << c.what << ": the play is heard";
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.inHelper ? 0 : 1) << c.what << said;
    EXPECT_EQ(socket.empty(), !c.inHelper) << c.what << ": " << error;
    if (c.inHelper) {
      EXPECT_EQ(socket, (cache / "spindex" / "spindex-cdplayd.sock").string()) << c.what;
      EXPECT_EQ(fs::status(cache / "spindex").permissions(), fs::perms::owner_all) << c.what;
      socket_ = socket;
      EXPECT_GT(HelperPid(3s), 0) << c.what;
    }
    mciSendCommand(id, MCI_CLOSE, 0, 0);
    if (pid_t pid = HelperPid(); pid > 0) {
      kill(pid, SIGKILL);
      EXPECT_TRUE(WaitFor([pid] { return Gone(pid); })) << c.what;
    }
    fs::permissions(runtime_, fs::perms::owner_all);
    fs::remove(dir_ / "link");
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    socket_ = helper::SocketPath(error);
  }
  if (madeTmp) fs::remove_all(tmp);
  unsetenv("XDG_CACHE_HOME");
}

}  // namespace
