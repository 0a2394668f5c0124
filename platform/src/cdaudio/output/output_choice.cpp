// Which audio output digital playback uses.

#include <cstdlib>
#include <mutex>

#include "cdaudio/output/audio_output.h"

namespace cdaudio {
namespace {

// A static inside a function is built on first use, so the lock exists even for a caller that runs
// during static initialization.
std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}

std::function<std::unique_ptr<AudioOutput>()>& Factory() {
  static std::function<std::unique_ptr<AudioOutput>()> factory;
  return factory;
}

}  // namespace

std::unique_ptr<AudioOutput> MakeAudioOutput() {
  {
    std::lock_guard lock(Lock());
    // The factory runs with the lock held, so it must not call the functions of this file that
    // take it: the mutex is not recursive.
    if (Factory()) return Factory()();
  }
  const char* wav = std::getenv("SPINDEX_AUDIO_WAV");
  if (wav != nullptr && *wav != '\0') return MakeWavOutput(wav);
  return MakeSdlOutput();
}

void SetAudioOutputFactory(std::function<std::unique_ptr<AudioOutput>()> factory) {
  std::lock_guard lock(Lock());
  Factory() = std::move(factory);
}

bool AudioOutputFactoryInstalled() {
  std::lock_guard lock(Lock());
  return static_cast<bool>(Factory());
}

}  // namespace cdaudio
