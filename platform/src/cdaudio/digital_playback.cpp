// Digital playback: a reader thread keeps the output between 1.5 and 4.5 s ahead of what is
// heard, waking once for each refill, about every three seconds on a device output.
// The volume scales the samples as they are queued; a change drops what is queued and queues
// again from the sample being heard, the gain moving to the new volume over a few milliseconds
// so that the change is heard at once and without a click.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "cdaudio/playback.h"
#include "win/mmsystem.h"

namespace cdaudio {
namespace {

constexpr std::uint32_t kFirstChunk = 8;  // frames read before output starts: about 0.1 s
constexpr std::uint32_t kChunk = 25;      // frames read at a time afterwards: a third of a second
constexpr std::size_t kAhead = kBytesPerSecond * 9 / 2;  // queued after a refill: 4.5 s
// The thread sleeps until the output holds only this much, then refills: a wake-up every three
// seconds on a device output, with a second and a half in hand against a slow read.
constexpr std::size_t kRefill = kBytesPerSecond * 3 / 2;
// A wake that finds this little more than kRefill queued refills at once: a device takes its
// samples in packets, and the thread would otherwise sleep again until the next one.
constexpr std::size_t kRefillMargin = kBytesPerSecond / 10;
constexpr auto kShortest = std::chrono::milliseconds(5);
constexpr int kRampSamples = kSampleRate * 5 / 1000;  // a change of volume takes 5 ms

// How long the output takes to play bytes.
std::chrono::milliseconds PlayTime(std::size_t bytes) {
  return std::chrono::milliseconds(bytes * 1000 / kBytesPerSecond);
}

// Scales the 16-bit stereo samples of data, the gain going from gain towards target by step
// per sample pair; gain ends where the ramp got to.
void Scale(std::uint8_t* data, std::size_t bytes, double& gain, double target, double step) {
  for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
    if (gain < target) gain = std::min(target, gain + step);
    if (gain > target) gain = std::max(target, gain - step);
    for (std::size_t c = 0; c < 4; c += 2) {
      const auto sample = static_cast<std::int16_t>(data[i + c] | (data[i + c + 1] << 8));
      const long scaled = std::lround(sample * gain);
      const auto out = static_cast<std::int16_t>(std::clamp(scaled, -32768L, 32767L));
      data[i + c] = static_cast<std::uint8_t>(out & 0xFF);
      data[i + c + 1] = static_cast<std::uint8_t>((out >> 8) & 0xFF);
    }
  }
}

class DigitalPlayback : public Playback {
 public:
  DigitalPlayback(std::shared_ptr<CdioDisc> disc, std::unique_ptr<AudioOutput> output)
      : disc_(std::move(disc)), output_(std::move(output)) {}
  ~DigitalPlayback() override { Stop(); }

  DWORD Start(std::uint32_t from, std::uint32_t to, std::uint64_t token) override {
    Stop();
    if (!outputOpen_) outputOpen_ = output_->Open();
    if (!outputOpen_) return MCIERR_HARDWARE;
    {
      std::lock_guard lock(mutex_);
      from_ = from;
      to_ = to;
      token_ = token;
      queuedBytes_ = 0;
      playing_ = true;
      stop_ = false;
    }
    thread_ = std::thread(&DigitalPlayback::Run, this);
    return 0;
  }

  void Stop() override {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    std::lock_guard lock(mutex_);
    if (playing_) {
      position_ = HeardLocked();
      playing_ = false;
    }
    output_->Clear();
  }

  Mode GetMode() override {
    std::lock_guard lock(mutex_);
    return playing_ ? Mode::Playing : Mode::Stopped;
  }

  std::uint32_t Position() override {
    std::lock_guard lock(mutex_);
    return playing_ ? HeardLocked() : position_;
  }

  void SetVolume(double volume) override {
    volume = std::clamp(volume, 0.0, 1.0);
    {
      std::lock_guard lock(mutex_);
      if (volume == volume_) return;
      volume_ = volume;
      requeue_ = playing_;
    }
    wake_.notify_all();
  }

 private:
  std::uint32_t HeardLocked() {
    std::uint64_t heard = queuedBytes_ - std::min<std::uint64_t>(queuedBytes_, output_->Queued());
    return from_ + static_cast<std::uint32_t>(heard / kBytesPerFrame);
  }

  // Ends the play from the thread: the state first, then the listener, with no lock held.
  void End(PlayEnd how) {
    std::uint64_t token = 0;
    {
      std::lock_guard lock(mutex_);
      position_ = how == PlayEnd::Finished ? to_ : HeardLocked();
      playing_ = false;
      token = token_;
    }
    if (how == PlayEnd::Failed) output_->Clear();
    ReportEnd(token, how);
  }

  void Run() {
    std::vector<std::uint8_t> buffer(std::size_t{kChunk} * kBytesPerFrame);
    std::uint32_t next = from_;
    std::uint32_t chunk = kFirstChunk;
    std::size_t skip = 0;   // bytes of frame next already heard
    bool refilling = true;  // reading on up to kAhead; else waiting for the output to reach kRefill
    std::unique_lock lock(mutex_);
    double gain = volume_;
    while (!stop_) {
      if (requeue_) {
        requeue_ = false;
        const std::size_t queued = output_->Clear();
        const std::uint64_t heard = queuedBytes_ - std::min<std::uint64_t>(queuedBytes_, queued);
        queuedBytes_ = heard;
        next = from_ + static_cast<std::uint32_t>(heard / kBytesPerFrame);
        skip = static_cast<std::size_t>(heard % kBytesPerFrame);
        chunk = kFirstChunk;
        refilling = true;
      }
      std::uint32_t to = to_;
      const double target = volume_;
      lock.unlock();
      std::size_t queued = output_->Queued();
      if (next < to && queued < (refilling ? kAhead : kRefill + kRefillMargin)) {
        std::uint32_t n = std::min(chunk, to - next);
        if (!disc_->Read(next, n, buffer.data())) {
          End(PlayEnd::Failed);
          return;
        }
        const std::size_t bytes = std::size_t{n} * kBytesPerFrame - skip;
        if (gain != 1.0 || target != 1.0) {
          Scale(buffer.data() + skip, bytes, gain, target, 1.0 / kRampSamples);
        }
        output_->Queue(buffer.data() + skip, bytes);
        skip = 0;
        next += n;
        chunk = kChunk;
        if (next >= to) output_->Finish();
        refilling = true;
        lock.lock();
        queuedBytes_ += bytes;
        continue;
      }
      refilling = false;
      if (next >= to && queued == 0) {
        End(PlayEnd::Finished);
        return;
      }
      // Asleep until a refill is due, the last samples have been heard or the volume changes.
      auto sleep = next >= to ? PlayTime(queued) : PlayTime(queued - std::min(queued, kRefill));
      sleep = std::clamp(sleep, kShortest, output_->LongestSleep());
      lock.lock();
      wake_.wait_for(lock, sleep, [this] { return stop_ || requeue_; });
    }
  }

  std::shared_ptr<CdioDisc> disc_;
  std::unique_ptr<AudioOutput> output_;
  bool outputOpen_ = false;
  std::thread thread_;

  std::mutex mutex_;  // guards the fields below
  std::condition_variable wake_;
  bool stop_ = false;
  bool playing_ = false;
  std::uint32_t from_ = 0;
  std::uint32_t to_ = 0;
  std::uint64_t token_ = 0;
  std::uint64_t queuedBytes_ = 0;
  std::uint32_t position_ = 0;
  double volume_ = 1.0;
  bool requeue_ = false;  // the volume changed while playing
};

}  // namespace

std::unique_ptr<Playback> MakeDigitalPlayback(std::shared_ptr<CdioDisc> disc,
                                              std::unique_ptr<AudioOutput> output) {
  return std::make_unique<DigitalPlayback>(std::move(disc), std::move(output));
}

}  // namespace cdaudio
