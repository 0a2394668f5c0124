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
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "demo_in_helper.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Seconds of CPU of a process's threads, from the scheduler's own count in nanoseconds (the
// clock ticks of /proc/PID/stat are 10 ms, as much as the floor uses in half a minute).
double CpuOf(pid_t pid) {
  std::error_code error;
  double seconds = 0;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream stat(task.path() / "schedstat");
    unsigned long long ns = 0;
    if (stat >> ns) seconds += static_cast<double>(ns) / 1e9;
  }
  return seconds;
}

double Player(int seconds) {
  test::PlayerFolders folders;
  MCIDEVICEID id = bench::OpenDemoInHelper(folders, "playback-cpu");
  if (id == 0) return -1;
  MCI_PLAY_PARMS play{};
  mciSendCommand(id, MCI_PLAY, 0, reinterpret_cast<DWORD_PTR>(&play));
  pid_t pid = bench::WaitForHelper();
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
