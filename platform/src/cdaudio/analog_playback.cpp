// Analog playback: the drive plays through its own audio output.

#include "cdaudio/playback.h"

namespace cdaudio {
namespace {

// The drive is watched only when asked: Poll, called directly or through GetMode and Position,
// notices that it has stopped, so the end listener runs inside that call.
class AnalogPlayback : public Playback {
 public:
  explicit AnalogPlayback(std::shared_ptr<CdioDisc> disc) : disc_(std::move(disc)) {}
  ~AnalogPlayback() override { Stop(); }

  DWORD Start(std::uint32_t from, std::uint32_t to, std::uint64_t token) override {
    DWORD error = disc_->AnalogPlay(from, to);
    if (error != 0) return error;
    playing_ = true;
    token_ = token;
    to_ = to;
    position_ = from;
    return 0;
  }

  void Stop() override {
    if (!playing_) return;
    // Asked before the drive is stopped, so that position_ keeps the address it had reached.
    position_ = disc_->AnalogQuery().address;
    disc_->AnalogStop();
    playing_ = false;
  }

  Mode GetMode() override {
    Poll();
    return playing_ ? Mode::Playing : Mode::Stopped;
  }

  std::uint32_t Position() override {
    Poll();
    return position_;
  }

  void Poll() override {
    if (!playing_) return;
    AnalogStatus status = disc_->AnalogQuery();
    if (status.mode == Mode::Playing || status.mode == Mode::Paused) {
      position_ = status.address;
      return;
    }
    // Cleared before the report, so that the next Poll does not report the same end again. A
    // finished play is left at to_, whatever address the drive gives.
    playing_ = false;
    position_ = status.failed ? status.address : to_;
    ReportEnd(token_, status.failed ? PlayEnd::Failed : PlayEnd::Finished);
  }

 private:
  std::shared_ptr<CdioDisc> disc_;
  bool playing_ = false;
  std::uint64_t token_ = 0;
  std::uint32_t to_ = 0;
  std::uint32_t position_ = 0;
};

}  // namespace

std::unique_ptr<Playback> MakeAnalogPlayback(std::shared_ptr<CdioDisc> disc) {
  return std::make_unique<AnalogPlayback>(std::move(disc));
}

}  // namespace cdaudio
