// The SDL audio output: queue mode, fed by the playback thread.

#include <SDL.h>

#include <mutex>

#include "cdaudio/output/audio_output.h"

namespace cdaudio {
namespace {

// Opens SDL's audio subsystem once; with no usable sound device, SDL's "dummy" driver, which
// consumes samples at real-time speed, stands in.
SDL_AudioDeviceID OpenDevice() {
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (SDL_AudioInit("dummy") != 0) return 0;
  }
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(kSampleRate);
  want.format = AUDIO_S16LSB;
  want.channels = 2;
  want.samples = 2048;
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) {
    SDL_AudioQuit();
    if (SDL_AudioInit("dummy") != 0) return 0;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  }
  return device;
}

class SdlOutput : public AudioOutput {
 public:
  ~SdlOutput() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
  }

  bool Open() override {
    if (device_ == 0) device_ = OpenDevice();
    return device_ != 0;
  }

  void Queue(const std::uint8_t* data, std::size_t bytes) override {
    std::lock_guard lock(mutex_);
    SDL_QueueAudio(device_, data, static_cast<Uint32>(bytes));
    // The first samples go in before the device runs, so that no silence comes first.
    if (!running_) SDL_PauseAudioDevice(device_, 0);
    running_ = true;
    finished_ = false;
    starved_ = false;
  }

  std::size_t Queued() override {
    std::lock_guard lock(mutex_);
    return QueuedLocked();
  }

  void Finish() override {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }

  std::size_t Clear() override {
    std::lock_guard lock(mutex_);
    SDL_PauseAudioDevice(device_, 1);
    const std::size_t dropped = SDL_GetQueuedAudioSize(device_);
    SDL_ClearQueuedAudio(device_);
    running_ = false;
    finished_ = false;
    return dropped;
  }

  int Underruns() override {
    std::lock_guard lock(mutex_);
    QueuedLocked();
    return underruns_;
  }

  // The device plays on by itself: playback may sleep until its next refill is due.
  std::chrono::milliseconds LongestSleep() const override { return std::chrono::seconds(4); }

 private:
  std::size_t QueuedLocked() {
    std::size_t queued = SDL_GetQueuedAudioSize(device_);
    if (running_ && queued == 0) {
      if (!finished_ && !starved_) ++underruns_;
      starved_ = true;
    }
    return queued;
  }

  std::mutex mutex_;
  SDL_AudioDeviceID device_ = 0;
  bool running_ = false;
  bool finished_ = false;
  bool starved_ = false;
  int underruns_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> MakeSdlOutput() {
  return std::make_unique<SdlOutput>();
}

}  // namespace cdaudio
