// Digital playback in the helper process.
//
// The program's thread never talks to the helper itself. A link thread of this engine connects
// (starting a helper when none listens), sends the requests and keeps the last status; the
// program's calls read that status and wait for the link at most kCallBound, and a command of
// the program waits at most once (see Await). No call on the program's thread waits on the
// helper for longer than 30 ms, well under the 50 ms that a window can take without looking
// stuck, whatever the helper does.
//
// When no helper can be reached or started (the socket's folder or file is refused, the helper
// program cannot run or never listens), the play runs in this process instead, and one line on
// standard error says why.

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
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

constexpr auto kCallBound = 40ms;   // longest wait of a play or stop on the program's thread
constexpr auto kStatusWait = 20ms;  // longest wait of a status question for a fresh answer
constexpr auto kFresh = 100ms;      // a cached status older than this is asked again
// How often a play of ours is checked for its end (and once just after its expected end); the
// helper's death shows at once as its connection closing.
constexpr auto kWatchTick = 1000ms;
constexpr auto kStartLimit = 3s;  // time a new helper has to start listening
constexpr auto kMaxBackOff = 2s;  // longest pause between attempts to reach a stalled helper
constexpr int kConnectMs = 200;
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
  explicit RemotePlayback(std::shared_ptr<CdioDisc> disc) : disc_(std::move(disc)) {
    source_ = disc_->Source();
    source_.path = Canonical(source_.path);
    // A play already running in the helper shows from the first question on.
    wantStatus_ = true;
    link_ = std::thread(&RemotePlayback::Link, this);
  }

  ~RemotePlayback() override {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    Wake();
    link_.join();
    local_.reset();
    if (wakeFd_ >= 0) ::close(wakeFd_);
  }

  DWORD Start(std::uint32_t from, std::uint32_t to, std::uint64_t token) override {
    std::unique_lock lock(mutex_);
    from = Resumed(from, to);
    if (local_) return local_->Start(from, to, token);
    Order order{true, from, to, disc_->Identity(), ++orders_};
    order_ = order;
    token_ = token;
    ownSerial_ = 0;
    ownPending_ = true;
    status_ = helper::Status{0, PlayState::Playing, from, from, to, source_.path};
    at_ = Clock::now();
    Wake();
    // The play stands unless the link refuses it in time; a later failure ends it instead.
    if (!Await(lock, kCallBound, [&] { return settled_ >= order.number; })) return 0;
    if (noHelper_) return FallBack();
    return result_;
  }

  void Stop() override {
    std::unique_lock lock(mutex_);
    resume_.reset();
    if (local_) {
      local_->Stop();
      return;
    }
    ownPending_ = false;
    ownSerial_ = 0;
    if (status_.state == PlayState::Playing) status_.state = PlayState::Stopped;
    Order order{false, 0, 0, {}, ++orders_};
    order_ = order;
    Wake();
    Await(lock, kCallBound, [&] { return settled_ >= order.number; });
  }

  Mode GetMode() override {
    std::unique_lock lock(mutex_);
    if (local_) return local_->GetMode();
    Fresh(lock);
    if (local_) return local_->GetMode();
    return OurDiscPlaying() ? Mode::Playing : Mode::Stopped;
  }

  std::uint32_t Position() override {
    std::unique_lock lock(mutex_);
    if (local_) return local_->Position();
    Fresh(lock);
    if (local_) return local_->Position();
    return OurDisc() ? Heard() : lastPosition_;
  }

  void Poll() override {
    std::unique_lock lock(mutex_);
    if (local_) return;
    if (noHelper_ && ownPending_) {
      FallBack();
      return;
    }
    if (Clock::now() - at_ >= kFresh) AskStatus();
  }

 private:
  struct Order {
    bool play = false;
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    DiscIdentity identity;
    std::uint64_t number = 0;
  };

  // Where the last play lost with its helper stood, to resume from on the next play of the disc.
  struct Resume {
    DiscIdentity identity;
    std::uint32_t position = 0;
  };

  bool OurDisc() const {
    return (ownPending_ || status_.serial != 0) && status_.path == source_.path;
  }
  bool OurDiscPlaying() const { return OurDisc() && status_.state == PlayState::Playing; }

  // The position now: the last answer's, moved on by the time since while playing.
  std::uint32_t Heard() const {
    if (status_.state != PlayState::Playing) return status_.position;
    auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - at_);
    auto frames = static_cast<std::uint64_t>(elapsed.count()) * kFramesPerSecond / 1000000;
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(status_.position + frames, status_.to));
  }

  // A play from the start of the track in which the last play was lost with its helper goes on
  // from where that play stood, when the disc is the same. Needs mutex_.
  std::uint32_t Resumed(std::uint32_t from, std::uint32_t to) {
    std::optional<Resume> resume = std::move(resume_);
    resume_.reset();
    Toc toc;
    if (!resume || resume->identity != disc_->Identity() || !disc_->GetToc(toc)) return from;
    int track = TrackAt(toc, resume->position);
    bool trackStart = track > 0 && toc.tracks[static_cast<std::size_t>(track) - 1].start == from;
    return trackStart && resume->position > from && resume->position < to ? resume->position : from;
  }

  // Plays the pending play in this process from where it would be by now. Needs mutex_.
  DWORD FallBack() {
    std::fprintf(stderr,
                 "spindex: playing in this process, the playback helper is not usable: %s\n",
                 noHelperWhy_.c_str());
    local_ = MakeDigitalPlayback(disc_, MakeAudioOutput());
    local_->SetEndListener([this](std::uint64_t token, PlayEnd how) { ReportEnd(token, how); });
    ownPending_ = false;
    std::uint32_t at = std::min(Heard(), status_.to - 1);
    return local_->Start(at, status_.to, token_);
  }

  void AskStatus() {
    wantStatus_ = true;
    Wake();
  }

  // Waits up to limit for done. Once a wait has run out, the helper counts as not answering and
  // later calls do not wait at all until the link hears from it again: one command of the
  // program, however many calls it makes here, waits at most one limit. Needs mutex_.
  template <typename Done>
  bool Await(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit, Done done) {
    if (unanswered_) return done();
    if (done_.wait_for(lock, limit, done)) return true;
    unanswered_ = true;
    return false;
  }

  // Waits a little for an answer newer than kFresh. Needs mutex_.
  void Fresh(std::unique_lock<std::mutex>& lock) {
    if (noHelper_ && ownPending_) FallBack();
    if (local_ || Clock::now() - at_ < kFresh) return;
    auto asked = Clock::now();
    AskStatus();
    // The first answer, which needs a connection, may take the longer wait.
    Await(lock, at_ == Clock::time_point{} ? kCallBound : kStatusWait,
          [&] { return at_ >= asked || local_; });
  }

  // The link thread's.
  // A connection to a helper that speaks our version; with start, one is started when none
  // listens. False with why set when there is no helper to be had, or busy when it is stalled.
  bool Connected(bool start, std::string& why, bool& busy) {
    busy = false;
    if (channel_.Open() && !channel_.Closed()) return true;
    channel_.Close();
    std::string path = helper::SocketPath(why);
    if (path.empty()) return false;
    int fd = -1;
    helper::ConnectResult result = helper::Connect(path, kConnectMs, fd);
    if (result == helper::ConnectResult::NoOne && start) {
      if (!helper::StartHelper(path)) {
        why = "cannot run " + helper::HelperProgram();
        return false;
      }
      auto until = Clock::now() + kStartLimit;
      while ((result = helper::Connect(path, kConnectMs, fd)) == helper::ConnectResult::NoOne &&
             Clock::now() < until) {
        std::this_thread::sleep_for(5ms);
      }
      if (result == helper::ConnectResult::NoOne) why = "the helper started but does not listen";
    }
    if (result == helper::ConnectResult::Refused) {
      why = path + " is not a socket of this user's helper";
    }
    if (result == helper::ConnectResult::Busy) busy = true;
    if (fd < 0) return false;
    channel_ = helper::Channel(fd);
    std::string answer;
    std::string hello = "HELLO " + std::to_string(helper::kVersion);
    if (!channel_.Ask(hello, answer, kAnswerMs)) {
      busy = true;
      return false;
    }
    if (answer.rfind("OK ", 0) != 0) {
      channel_.Close();
      why = "the helper speaks another version: " + answer;
      return false;
    }
    return true;
  }

  // After a failed attempt, the next question waits a little longer, up to kMaxBackOff.
  void BackOff() {
    backOff_ = std::clamp<Clock::duration>(backOff_ * 2, 100ms, kMaxBackOff);
    retryAt_ = Clock::now() + backOff_;
  }

  // Asks request over the connection, with start a new helper when none listens.
  enum class Outcome { Answered, NoHelper, Gone };
  Outcome Ask(const std::string& request, bool start, int timeoutMs, std::string& answer,
              std::string& why) {
    bool busy = false;
    if (!start && Clock::now() < retryAt_) return Outcome::Gone;
    if (!Connected(start, why, busy)) {
      if (!busy && start) return Outcome::NoHelper;
      BackOff();
      return Outcome::Gone;
    }
    if (!channel_.Ask(request, answer, timeoutMs)) {
      BackOff();
      return Outcome::Gone;
    }
    backOff_ = {};
    retryAt_ = {};
    return Outcome::Answered;
  }

  void Wake() {
    std::uint64_t one = 1;
    if (write(wakeFd_, &one, sizeof one) < 0) {
      // The counter is full: the link is woken already.
    }
  }

  // Waits for an order, a question, the connection closing (the helper died) or, while a play of
  // ours runs, the next look at it. Needs mutex_, which it releases while waiting.
  void Wait(std::unique_lock<std::mutex>& lock) {
    if (quit_ || order_ || wantStatus_) return;
    int timeout = -1;
    if (ownSerial_ != 0) {
      // A play of ours: looked at every tick, and just after its expected end.
      auto left = (status_.to - std::min(Heard(), status_.to)) * 1000 / kFramesPerSecond;
      timeout = static_cast<int>(std::clamp<std::int64_t>(left, 10, kWatchTick.count()));
    }
    pollfd fds[] = {{wakeFd_, POLLIN, 0}, {channel_.fd(), POLLIN, 0}};
    lock.unlock();
    int ready = poll(fds, channel_.Open() ? 2 : 1, timeout);
    std::uint64_t count = 0;
    if ((fds[0].revents & POLLIN) && read(wakeFd_, &count, sizeof count) < 0) count = 0;
    lock.lock();
    // A timeout while watching, or the helper closing the connection: ask where things stand.
    if (ready == 0 || fds[1].revents != 0) wantStatus_ = true;
  }

  void Link() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
      Wait(lock);
      if (quit_) break;
      if (!order_ && !wantStatus_) continue;
      std::optional<Order> order = std::move(order_);
      order_.reset();
      wantStatus_ = false;
      lock.unlock();
      if (order) {
        Carry(*order, lock);
      } else {
        Refresh(lock);
      }
    }
  }

  // Sends a play or a stop and settles it for the program's thread.
  void Carry(const Order& order, std::unique_lock<std::mutex>& lock) {
    helper::Request request;
    request.kind = order.play ? helper::Request::Kind::Play : helper::Request::Kind::Stop;
    request.source = source_;
    request.identity = order.identity;
    request.from = order.from;
    request.to = order.to;
    std::string line = helper::FormatRequest(request);
    std::string answer;
    std::string why;
    Outcome outcome =
        line.empty() ? Outcome::Gone
                     : Ask(line, order.play, order.play ? kPlayAnswerMs : kAnswerMs, answer, why);
    lock.lock();
    settled_ = order.number;
    if (outcome == Outcome::Answered) unanswered_ = false;
    if (!order.play || orders_ != order.number) {
      done_.notify_all();
      return;
    }
    std::uint64_t serial = 0;
    std::optional<PlayEnd> failed;
    if (outcome == Outcome::NoHelper) {
      noHelper_ = true;
      noHelperWhy_ = why;
    } else if (outcome == Outcome::Answered && AnswerNumber(answer, "OK ", serial) && serial != 0) {
      ownSerial_ = serial;
      status_.serial = serial;
      result_ = 0;
    } else {
      std::uint64_t code = 0;
      AnswerNumber(answer, "ERR ", code);
      result_ = code != 0 && code < 0x10000 ? static_cast<DWORD>(code) : MCIERR_HARDWARE;
      status_.state = PlayState::Stopped;
      failed = PlayEnd::Failed;
    }
    if (!noHelper_) ownPending_ = false;
    std::uint64_t token = token_;
    done_.notify_all();
    if (failed) {
      lock.unlock();
      ReportEnd(token, *failed);
      lock.lock();
    }
  }

  // Asks where things stand; notices the end of a play of ours and reports it.
  void Refresh(std::unique_lock<std::mutex>& lock) {
    std::string answer;
    std::string why;
    helper::Status status;
    bool answered = Ask("STATUS", false, kAnswerMs, answer, why) == Outcome::Answered &&
                    helper::ParseStatus(answer, status);
    lock.lock();
    at_ = Clock::now();
    if (answered) unanswered_ = false;
    std::optional<PlayEnd> how;
    if (ownPending_) {
      // A play on its way: the status to go by is the one it set.
    } else if (answered) {
      status_ = status;
    } else {
      // A helper that does not answer counts as gone: nothing plays.
      if (ownSerial_ != 0 && OurDisc()) resume_ = Resume{disc_->Identity(), status_.position};
      status_.state = PlayState::Stopped;
    }
    if (ownSerial_ != 0 && !ownPending_) {
      if (!answered) {
        how = PlayEnd::Failed;
        ownSerial_ = 0;
      } else if (status_.serial != ownSerial_) {
        ownSerial_ = 0;  // another program's play replaced ours
      } else if (status_.state != PlayState::Playing) {
        if (status_.state == PlayState::Finished) how = PlayEnd::Finished;
        if (status_.state == PlayState::Failed) how = PlayEnd::Failed;
        ownSerial_ = 0;
      }
    }
    if (OurDisc()) lastPosition_ = status_.position;
    std::uint64_t token = token_;
    done_.notify_all();
    if (how) {
      lock.unlock();
      ReportEnd(token, *how);
      lock.lock();
    }
  }

  std::shared_ptr<CdioDisc> disc_;
  DiscSource source_;
  int wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);  // the link thread: an order, a question
  std::thread link_;
  // The link thread's own.
  helper::Channel channel_;
  Clock::duration backOff_{};
  Clock::time_point retryAt_{};

  std::mutex mutex_;              // guards everything below
  std::condition_variable done_;  // the program's thread: an order settled, a status answered
  std::optional<Order> order_;
  std::uint64_t orders_ = 0;   // the number of the latest order
  std::uint64_t settled_ = 0;  // the number of the latest order carried out
  DWORD result_ = 0;           // of the latest play settled
  bool wantStatus_ = false;
  bool unanswered_ = false;  // a wait for the link ran out, and it has not answered since
  helper::Status status_;
  Clock::time_point at_{};  // when status_ was answered
  std::uint32_t lastPosition_ = 0;
  bool ownPending_ = false;      // a play of ours not yet answered
  std::uint64_t ownSerial_ = 0;  // the helper's serial of our play while it runs
  std::uint64_t token_ = 0;
  std::optional<Resume> resume_;
  bool noHelper_ = false;  // no helper can be had: plays run in this process
  std::string noHelperWhy_;
  std::unique_ptr<Playback> local_;
  bool quit_ = false;
};

}  // namespace

std::unique_ptr<Playback> MakeRemotePlayback(std::shared_ptr<CdioDisc> disc) {
  return std::make_unique<RemotePlayback>(std::move(disc));
}

}  // namespace cdaudio
