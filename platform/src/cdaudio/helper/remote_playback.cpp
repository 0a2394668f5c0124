// Digital playback in the helper process: requests over its socket, and a cached status so
// that the program's frequent questions cost no round trip.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "cdaudio/helper/helper.h"
#include "cdaudio/helper/protocol.h"
#include "cdaudio/helper/socket.h"
#include "cdaudio/playback.h"
#include "win/mmsystem.h"

namespace cdaudio {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using helper::PlayState;

constexpr auto kFresh = 100ms;      // a cached status older than this is asked again
constexpr auto kWatchTick = 250ms;  // how often a play of ours is checked for its end
constexpr auto kStartLimit = 3s;    // time a new helper has to start listening
constexpr int kAnswerMs = 1000;
constexpr int kPlayAnswerMs = 5000;  // opening a drive may take a while

std::string Canonical(const std::string& path) {
  std::error_code ignored;
  std::filesystem::path canonical =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
  return canonical.empty() ? path : canonical.string();
}

// The number after prefix at the start of answer.
bool AnswerNumber(const std::string& answer, const char* prefix, std::uint64_t& value) {
  std::size_t n = std::strlen(prefix);
  if (answer.compare(0, n, prefix) != 0) return false;
  const char* begin = answer.c_str() + n;
  auto [end, ec] = std::from_chars(begin, answer.c_str() + answer.size(), value);
  return ec == std::errc{} && end != begin;
}

class RemotePlayback : public Playback {
 public:
  explicit RemotePlayback(DiscSource source) : source_(std::move(source)) {
    source_.path = Canonical(source_.path);
  }

  ~RemotePlayback() override {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    if (watcher_.joinable()) watcher_.join();
  }

  DWORD Start(std::uint32_t from, std::uint32_t to, std::uint64_t token) override {
    std::unique_lock lock(mutex_);
    ownSerial_ = 0;
    if (!Connected(true)) return MCIERR_HARDWARE;
    helper::Request request;
    request.kind = helper::Request::Kind::Play;
    request.source = source_;
    request.from = from;
    request.to = to;
    std::string line = helper::FormatRequest(request);
    if (line.empty()) return MCIERR_HARDWARE;
    std::string answer;
    if (!channel_.Ask(line, answer, kPlayAnswerMs)) {
      // The helper went away since we last spoke: once more with a new one.
      if (!Connected(true) || !channel_.Ask(line, answer, kPlayAnswerMs)) return MCIERR_HARDWARE;
    }
    std::uint64_t serial = 0;
    if (!AnswerNumber(answer, "OK ", serial) || serial == 0) {
      std::uint64_t code = 0;
      AnswerNumber(answer, "ERR ", code);
      return code != 0 && code < 0x10000 ? static_cast<DWORD>(code) : MCIERR_HARDWARE;
    }
    status_ = helper::Status{serial, PlayState::Playing, from, from, to, source_.path};
    at_ = Clock::now();
    ownSerial_ = serial;
    token_ = token;
    if (!watcher_.joinable()) watcher_ = std::thread(&RemotePlayback::Watch, this);
    lock.unlock();
    wake_.notify_all();
    return 0;
  }

  void Stop() override {
    std::lock_guard lock(mutex_);
    ownSerial_ = 0;
    if (!Connected(false)) return;
    std::string answer;
    if (channel_.Ask("STOP", answer, kAnswerMs)) Refresh();
  }

  Mode GetMode() override {
    std::lock_guard lock(mutex_);
    RefreshIfStale();
    return OurDiscPlaying() ? Mode::Playing : Mode::Stopped;
  }

  std::uint32_t Position() override {
    std::lock_guard lock(mutex_);
    RefreshIfStale();
    if (!OurDisc()) return lastPosition_;
    return Heard();
  }

  void Poll() override {
    std::lock_guard lock(mutex_);
    RefreshIfStale();
  }

 private:
  bool OurDisc() const { return status_.serial != 0 && status_.path == source_.path; }
  bool OurDiscPlaying() const { return OurDisc() && status_.state == PlayState::Playing; }

  // The position now: the last answer's, moved on by the time since while playing.
  std::uint32_t Heard() const {
    if (status_.state != PlayState::Playing) return status_.position;
    auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - at_);
    auto frames = static_cast<std::uint64_t>(elapsed.count()) * kFramesPerSecond / 1000000;
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(status_.position + frames, status_.to));
  }

  // A connection to a helper that speaks our version; with start, one is started when none
  // listens. Needs mutex_.
  bool Connected(bool start) {
    if (channel_.Open()) return true;
    std::string error;
    std::string path = helper::SocketPath(error);
    if (path.empty()) return false;
    bool refused = false;
    int fd = helper::Connect(path, &refused);
    if (fd < 0 && start && !refused && helper::StartHelper(path)) {
      auto until = Clock::now() + kStartLimit;
      while ((fd = helper::Connect(path)) < 0 && Clock::now() < until) {
        std::this_thread::sleep_for(5ms);
      }
    }
    if (fd < 0) return false;
    channel_ = helper::Channel(fd);
    std::string answer;
    std::string hello = "HELLO " + std::to_string(helper::kVersion);
    if (!channel_.Ask(hello, answer, kAnswerMs) || answer.rfind("OK ", 0) != 0) {
      channel_.Close();
      return false;
    }
    return true;
  }

  // Asks the helper where things stand; without one, nothing plays. Needs mutex_.
  void Refresh() {
    at_ = Clock::now();
    std::string answer;
    helper::Status status;
    if (Connected(false) && channel_.Ask("STATUS", answer, kAnswerMs) &&
        helper::ParseStatus(answer, status)) {
      status_ = status;
      lost_ = false;
    } else {
      channel_.Close();
      status_.state = PlayState::Stopped;
      lost_ = true;
    }
    if (OurDisc()) lastPosition_ = status_.position;
  }

  // Also at once when the helper has closed the connection (it died).
  void RefreshIfStale() {
    if (Clock::now() - at_ >= kFresh || channel_.Closed()) Refresh();
  }

  // While a play of ours runs: notices its end and reports it.
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
      if (ownSerial_ == 0) {
        wake_.wait(lock, [this] { return quit_ || ownSerial_ != 0; });
        continue;
      }
      auto left = std::chrono::milliseconds((status_.to - std::min(Heard(), status_.to)) * 1000 /
                                            kFramesPerSecond);
      wake_.wait_for(lock, std::clamp<std::chrono::milliseconds>(left, 10ms, kWatchTick));
      if (quit_ || ownSerial_ == 0) continue;
      Refresh();
      std::uint64_t token = token_;
      std::optional<PlayEnd> how;
      if (lost_) {
        how = PlayEnd::Failed;  // the helper is gone
        ownSerial_ = 0;
      } else if (status_.serial != ownSerial_) {
        ownSerial_ = 0;  // another program's play replaced ours
      } else if (status_.state != PlayState::Playing) {
        if (status_.state == PlayState::Finished) how = PlayEnd::Finished;
        if (status_.state == PlayState::Failed) how = PlayEnd::Failed;
        ownSerial_ = 0;
      }
      if (how) {
        lock.unlock();
        ReportEnd(token, *how);
        lock.lock();
      }
    }
  }

  DiscSource source_;
  std::mutex mutex_;  // guards everything below
  std::condition_variable wake_;
  helper::Channel channel_;
  helper::Status status_;
  Clock::time_point at_{};  // when status_ was answered
  bool lost_ = false;       // the last question found no helper
  std::uint32_t lastPosition_ = 0;
  std::uint64_t ownSerial_ = 0;  // the helper's serial of our play while it runs
  std::uint64_t token_ = 0;
  bool quit_ = false;
  std::thread watcher_;
};

}  // namespace

std::unique_ptr<Playback> MakeRemotePlayback(DiscSource source) {
  return std::make_unique<RemotePlayback>(std::move(source));
}

}  // namespace cdaudio
