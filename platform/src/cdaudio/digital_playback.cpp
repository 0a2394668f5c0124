// Digital playback: a reader thread keeps the output a little over 2 s ahead of what is heard.

#include <algorithm>
#include <chrono>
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
constexpr std::size_t kAhead = kBytesPerSecond * 5 / 2;  // kept queued: 2.5 s
constexpr auto kTick = std::chrono::milliseconds(20);    // how often the thread looks again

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
    std::unique_lock lock(mutex_);
    while (!stop_) {
      std::uint32_t to = to_;
      lock.unlock();
      std::size_t queued = output_->Queued();
      if (next < to && queued < kAhead) {
        std::uint32_t n = std::min(chunk, to - next);
        if (!disc_->Read(next, n, buffer.data())) {
          End(PlayEnd::Failed);
          return;
        }
        output_->Queue(buffer.data(), std::size_t{n} * kBytesPerFrame);
        next += n;
        chunk = kChunk;
        if (next >= to) output_->Finish();
        lock.lock();
        queuedBytes_ += std::size_t{n} * kBytesPerFrame;
        continue;
      }
      if (next >= to && queued == 0) {
        End(PlayEnd::Finished);
        return;
      }
      lock.lock();
      wake_.wait_for(lock, kTick, [this] { return stop_; });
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
};

}  // namespace

std::unique_ptr<Playback> MakeDigitalPlayback(std::shared_ptr<CdioDisc> disc,
                                              std::unique_ptr<AudioOutput> output) {
  return std::make_unique<DigitalPlayback>(std::move(disc), std::move(output));
}

}  // namespace cdaudio
