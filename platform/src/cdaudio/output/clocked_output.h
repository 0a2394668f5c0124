// Outputs that consume samples on the real-time clock: the null output and the WAV output.
#pragma once

#include <chrono>
#include <mutex>
#include <vector>

#include "cdaudio/output/audio_output.h"

namespace cdaudio {

class ClockedOutput : public AudioOutput {
 public:
  explicit ClockedOutput(double speed) : speed_(speed > 0 ? speed : 1.0) {}

  bool Open() override { return true; }
  void Queue(const std::uint8_t* data, std::size_t bytes) override;
  std::size_t Queued() override;
  void Finish() override;
  std::size_t Clear() override;
  int Underruns() override;
  // Samples are heard (and written) when the output is asked; asked often, it keeps real time.
  std::chrono::milliseconds LongestSleep() const override { return std::chrono::milliseconds(20); }

 protected:
  // Called, under the output's lock, with each stretch of samples as it is heard.
  virtual void Heard(const std::uint8_t*, std::size_t) {}

 private:
  using Clock = std::chrono::steady_clock;
  void Advance();

  std::mutex mutex_;
  double speed_;
  std::vector<std::uint8_t> pending_;  // queued, not yet heard
  std::size_t heardInPending_ = 0;
  bool running_ = false;
  bool finished_ = false;
  Clock::time_point base_{};
  std::uint64_t heardAtBase_ = 0;
  std::uint64_t heard_ = 0;
  bool starved_ = false;
  int underruns_ = 0;
};

}  // namespace cdaudio
