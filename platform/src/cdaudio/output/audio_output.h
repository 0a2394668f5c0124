// Where digital playback sends its samples: 44.1 kHz, 16-bit little-endian, stereo.
//
// An output must provide every pure virtual below. The playback thread queues and the program's
// thread asks how much is still queued, so every call must be safe from any thread. What has been
// heard is what was queued minus what is still queued.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace cdaudio {

constexpr std::uint32_t kSampleRate = 44100;
constexpr std::uint32_t kBytesPerSecond = kSampleRate * 4;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Prepares the output; false when it cannot be used.
  virtual bool Open() = 0;
  // Adds samples (whole stereo frames) after those queued; output starts with the first.
  virtual void Queue(const std::uint8_t* data, std::size_t bytes) = 0;
  // Bytes queued and not yet heard.
  virtual std::size_t Queued() = 0;
  // No more samples follow those queued: running dry from now on is the end, not an underrun.
  virtual void Finish() = 0;
  // Drops the samples not yet heard and stops output until the next Queue; returns how many
  // bytes it dropped.
  virtual std::size_t Clear() = 0;
  // How often output ran dry while more samples were due.
  virtual int Underruns() = 0;
  // How long playback may leave the output alone while it plays: a device plays on by itself,
  // an output that hears samples only when asked wants to be asked often.
  virtual std::chrono::milliseconds LongestSleep() const { return std::chrono::seconds(1); }
};

// SDL audio in queue mode; falls back to SDL's "dummy" driver when no device opens.
std::unique_ptr<AudioOutput> MakeSdlOutput();
// Consumes samples at speed times real time and discards them.
std::unique_ptr<AudioOutput> MakeNullOutput(double speed = 1.0);
// Like the null output, and writes what has been heard to a WAV file at path.
std::unique_ptr<AudioOutput> MakeWavOutput(const std::string& path, double speed = 1.0);

// The output digital playback uses: the installed factory, else a WAV output when
// SPINDEX_AUDIO_WAV names a file, else the SDL output.
std::unique_ptr<AudioOutput> MakeAudioOutput();
// Installs a factory for MakeAudioOutput (tests, benchmarks); an empty one restores the default.
// While one is installed, the libcdio driver plays in this process, where the factory's outputs
// live, instead of in its helper.
void SetAudioOutputFactory(std::function<std::unique_ptr<AudioOutput>()> factory);
bool AudioOutputFactoryInstalled();

}  // namespace cdaudio
