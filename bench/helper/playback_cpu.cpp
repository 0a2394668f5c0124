// CPU of digital playback as the user's player runs it: the demo disc played in the playback
// helper through SDL audio for 20 s (or argv[1] seconds), this process asking the status as the
// player's poll does, once a second. CPU is summed over this process and the helper, as a share
// of one core; beside it the same for a program that only streams SDL audio from memory, the
// floor of any player.
//
// Usage: playback_cpu [SECONDS]

#include <SDL.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "cdaudio/cdio_driver.h"
#include "cdaudio/helper/protocol.h"
#include "cdaudio/helper/socket.h"
#include "host/headless/headless_host.h"
#include "player_folders.h"
#include "win/mmsystem.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Seconds of CPU of a process, from /proc.
double CpuOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  std::size_t paren = text.rfind(')');
  if (paren == std::string::npos) return 0;
  std::vector<std::string> fields;
  std::string field;
  for (char c : text.substr(paren + 2)) {
    if (c == ' ') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
  if (fields.size() < 13) return 0;
  return static_cast<double>(std::stol(fields[11]) + std::stol(fields[12])) /
         static_cast<double>(sysconf(_SC_CLK_TCK));
}

pid_t HelperPid(const std::string& socket) {
  int fd = -1;
  if (cdaudio::helper::Connect(socket, 200, fd) != cdaudio::helper::ConnectResult::Connected) {
    return 0;
  }
  cdaudio::helper::Channel channel(fd);
  std::string answer;
  int version = 0;
  int pid = 0;
  if (!channel.Ask("HELLO " + std::to_string(cdaudio::helper::kVersion), answer, 1000) ||
      std::sscanf(answer.c_str(), "OK %d %d", &version, &pid) != 2) {
    return 0;
  }
  return pid;
}

double Player(int seconds) {
  std::string demo = cdaudio::DemoDiscPath();  // before the folders point elsewhere
  test::PlayerFolders folders;
  if (!folders.Create("playback-cpu")) return -1;
  std::filesystem::path run = folders.root() / "run";
  std::filesystem::create_directory(run);
  std::filesystem::permissions(run, std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
  std::ofstream(folders.windowsDir() / "system.ini")
      << "[mci]\nCDAudio=mcicda.drv\n[mcicda.drv]\nImage=" << demo << "\n";
  host::InstallHeadless();
  MCI_OPEN_PARMS open{};
  open.lpstrDeviceType = MAKEINTRESOURCE(MCI_DEVTYPE_CD_AUDIO);
  if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID,
                     reinterpret_cast<DWORD_PTR>(&open)) != 0) {
    return -1;
  }
  MCIDEVICEID id = open.wDeviceID;
  MCI_PLAY_PARMS play{};
  mciSendCommand(id, MCI_PLAY, 0, reinterpret_cast<DWORD_PTR>(&play));
  std::string error;
  std::string socket = cdaudio::helper::SocketPath(error);
  pid_t pid = 0;
  for (auto until = Clock::now() + 5s; pid == 0 && Clock::now() < until;) {
    pid = HelperPid(socket);
    std::this_thread::sleep_for(10ms);
  }
  if (pid == 0) return -1;
  std::this_thread::sleep_for(2s);  // past the start
  double before = CpuOf(getpid());
  double helperBefore = CpuOf(pid);
  auto start = Clock::now();
  for (int s = 0; s < seconds; ++s) {
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_POSITION;
    mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status));
    std::this_thread::sleep_for(1s);
  }
  double wall = std::chrono::duration<double>(Clock::now() - start).count();
  double helper = CpuOf(pid) - helperBefore;
  double cpu = CpuOf(getpid()) - before + helper;
  std::printf("playback-cpu the helper's part %.3f %% of a core\n", 100.0 * helper / wall);
  mciSendCommand(id, MCI_CLOSE, 0, 0);
  kill(pid, SIGKILL);
  return 100.0 * cpu / wall;
}

// SDL audio fed from memory, a second at a time, as lean as a player can be.
double SdlAlone(int seconds) {
  if (SDL_Init(SDL_INIT_AUDIO) != 0) return -1;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16LSB;
  want.channels = 2;
  want.samples = 2048;
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) return -1;
  std::vector<std::uint8_t> second(44100 * 4);
  for (std::size_t i = 0; i < second.size(); ++i) second[i] = static_cast<std::uint8_t>(i * 7);
  SDL_QueueAudio(device, second.data(), static_cast<Uint32>(second.size()));
  SDL_QueueAudio(device, second.data(), static_cast<Uint32>(second.size()));
  SDL_PauseAudioDevice(device, 0);
  std::this_thread::sleep_for(2s);
  double before = CpuOf(getpid());
  auto start = Clock::now();
  for (int s = 0; s < seconds; ++s) {
    std::this_thread::sleep_for(1s);
    SDL_QueueAudio(device, second.data(), static_cast<Uint32>(second.size()));
  }
  double wall = std::chrono::duration<double>(Clock::now() - start).count();
  double cpu = CpuOf(getpid()) - before;
  SDL_CloseAudioDevice(device);
  SDL_Quit();
  return 100.0 * cpu / wall;
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
  if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
  pid_t child = fork();
  if (child == 0) {
    // The floor in a process of its own, so that the two do not share SDL.
    double alone = SdlAlone(seconds);
    std::printf("playback-cpu SDL audio streaming alone %.3f %% of a core\n", alone);
    std::fflush(stdout);
    _exit(alone < 0 ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  double player = Player(seconds);
  if (player < 0) {
    std::fprintf(stderr, "playback-cpu: the demo disc does not play in a helper\n");
    return 1;
  }
  std::printf("playback-cpu player and helper %.3f %% of a core\n", player);
  return 0;
}
