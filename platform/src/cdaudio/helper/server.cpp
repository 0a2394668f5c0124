// The playback helper's loop. One thread serves every connection and never waits on any of
// them: sockets are non-blocking, each client has bounded input and output buffers, and a
// client that lets its answers pile up, sends a line longer than any request or stays silent
// too long is dropped. Plays are started on a thread of their own (opening a disc may take a
// while on a drive), which also stops a play whose image is replaced or gone: the kernel says
// when the image's files may have changed, the loop passes it on, and the thread looks. The
// digital playback engine streams on its own thread.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "cdaudio/helper/helper.h"
#include "cdaudio/helper/image_watch.h"
#include "cdaudio/helper/protocol.h"
#include "cdaudio/helper/socket.h"
#include "cdaudio/playback.h"
#include "win/mmsystem.h"
#include "win/profile.h"

namespace cdaudio::helper {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::size_t kMaxClients = 64;
constexpr auto kClientIdle = 30s;    // a connection with no request for this long is closed
constexpr int kLoopWakeMs = 1000;    // the loop's longest sleep: idle time, socket file
constexpr auto kImageCheck = 250ms;  // how often a playing image's files are looked at unwatched
// How often they are looked at while watched: for the changes the watch does not see.
constexpr auto kImageBackstop = 2s;
constexpr int kMaxLinesPerWake = 64;  // requests of one client served before the others'

int IdleMs() {
  const char* text = std::getenv("SPINDEX_CDPLAYD_IDLE_MS");
  if (text == nullptr || *text == '\0') return 60000;
  char* end = nullptr;
  long ms = std::strtol(text, &end, 10);
  return *end == '\0' && ms > 0 && ms < 24L * 3600 * 1000 ? static_cast<int>(ms) : 60000;
}

bool SameSource(const DiscSource& a, const DiscSource& b) {
  return a.path == b.path && a.image == b.image && a.paranoia == b.paranoia &&
         a.readSpeed == b.readSpeed;
}

std::string Error(DWORD code, const char* text) {
  return "ERR " + std::to_string(code) + " " + text;
}

// The plays: what the loop asks is queued for the player's thread, which opens the disc and
// starts or stops the engine; the status is kept here for the loop to answer at once.
class Player {
 public:
  explicit Player(int wakeFd) : wakeFd_(wakeFd), thread_(&Player::Run, this) {}

  ~Player() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
    std::shared_ptr<Playback> playback;
    {
      std::lock_guard lock(mutex_);
      playback = std::move(playback_);
    }
    if (playback) playback->Stop();
  }

  // Accepts a play: the serial its status will carry once it starts. Its answer follows in Take.
  std::uint64_t Play(const Request& request) {
    std::lock_guard lock(mutex_);
    Supersede();
    job_ = Job{true, ++serials_, request};
    wake_.notify_all();
    return serials_;
  }

  void Stop() {
    std::lock_guard lock(mutex_);
    Supersede();
    job_ = Job{false, 0, {}};
    UpdateLocked();
    if (status_.state == PlayState::Playing) status_.state = PlayState::Stopped;
    wake_.notify_all();
  }

  Status Current() {
    std::lock_guard lock(mutex_);
    UpdateLocked();
    return status_;
  }

  void SetVolume(int perMille) {
    std::shared_ptr<Playback> playback;
    {
      std::lock_guard lock(mutex_);
      volume_ = perMille;
      playback = playback_;
    }
    if (playback) playback->SetVolume(perMille / 1000.0);
  }

  // Readable when the playing image's files may have changed; then FilesChanged.
  int ImageEvents() const { return watch_.fd(); }

  void FilesChanged() {
    if (!watch_.Drain()) return;
    {
      std::lock_guard lock(mutex_);
      look_ = true;
    }
    wake_.notify_all();
  }

  // The answer to a play whose start has been settled.
  bool Take(std::uint64_t& serial, std::string& answer) {
    std::lock_guard lock(mutex_);
    if (done_.empty()) return false;
    serial = done_.front().serial;
    answer = std::move(done_.front().answer);
    done_.erase(done_.begin());
    return true;
  }

 private:
  struct Job {
    bool play = false;
    std::uint64_t serial = 0;
    Request request;
  };
  struct Done {
    std::uint64_t serial;
    std::string answer;
  };

  // A play not yet started when another order comes is answered as accepted, and replaced, as
  // a drive's play is by the next. Needs mutex_.
  void Supersede() {
    if (job_ && job_->play) done_.push_back({job_->serial, "OK " + std::to_string(job_->serial)});
  }

  // Brings the status of the latest play up to date. Needs mutex_. A play stopped on request is
  // marked so where it is stopped; any other play that no longer runs has ended by itself, and
  // stays playing until the engine has said how, which it does only after it has stopped.
  void UpdateLocked() {
    if (status_.state != PlayState::Playing || status_.serial != started_ || !playback_) return;
    if (endedSerial_ == status_.serial) {
      status_.state = endedHow_ == PlayEnd::Finished ? PlayState::Finished : PlayState::Failed;
    }
    status_.position = playback_->Position();
  }

  void Settle(std::uint64_t serial, const std::string& answer) {
    {
      std::lock_guard lock(mutex_);
      done_.push_back({serial, answer});
    }
    std::uint64_t one = 1;
    if (write(wakeFd_, &one, sizeof one) < 0) {
      // The loop wakes within a second anyway.
    }
  }

  // Opens the disc unless the one open is the same, with the same files: "" or the error. A disc
  // that cannot be opened, or is not the one asked for, leaves the current play alone.
  std::string Prepare(const Request& request) {
    bool same = disc_ && SameSource(source_, request.source) &&
                (!request.source.image || (disc_->Identity() == request.identity &&
                                           ImageIdentity(request.source.path) == request.identity));
    if (same) return "";
    DiscSource source = request.source;
    // The programs that use the disc hold its lock; the helper plays for them.
    source.lock = false;
    std::unique_ptr<CdioDisc> disc;
    if (DWORD error = CdioDisc::Open(source, true, disc)) {
      return Error(error, "cannot open the disc");
    }
    // The program asked for the disc it shows; another disc at that path is not played.
    if (request.source.image && disc->Identity() != request.identity) {
      return Error(MCIERR_DEVICE_NOT_READY, "the image has changed");
    }
    std::shared_ptr<Playback> old;
    {
      std::lock_guard lock(mutex_);
      old = std::move(playback_);
      started_ = 0;
      if (status_.state == PlayState::Playing) status_.state = PlayState::Stopped;
    }
    old.reset();
    disc_ = std::move(disc);
    source_ = request.source;
    auto playback = std::shared_ptr<Playback>(MakeDigitalPlayback(disc_, MakeAudioOutput()));
    {
      std::lock_guard lock(mutex_);
      if (volume_ < 0) {
        volume_ =
            static_cast<int>(GetPrivateProfileInt(kVolumeSection, kVolumeKey, 1000, kVolumeFile));
        volume_ = std::clamp(volume_, 0, 1000);
      }
      playback->SetVolume(volume_ / 1000.0);
    }
    playback->SetEndListener([this](std::uint64_t token, PlayEnd how) {
      std::lock_guard lock(mutex_);
      endedSerial_ = token;
      endedHow_ = how;
    });
    std::lock_guard lock(mutex_);
    playback_ = std::move(playback);
    return "";
  }

  void Start(const Job& job) {
    std::string error = Prepare(job.request);
    if (error.empty()) {
      // Start waits for a running play's reader to end; the loop reads the status meanwhile.
      if (DWORD code = playback_->Start(job.request.from, job.request.to, job.serial)) {
        error = Error(code, "cannot play");
        // The play before, if any, was stopped to make way.
        std::lock_guard lock(mutex_);
        if (status_.state == PlayState::Playing) status_.state = PlayState::Stopped;
      }
    }
    if (error.empty()) {
      const Request& r = job.request;
      std::lock_guard lock(mutex_);
      status_ = Status{job.serial, PlayState::Playing, r.from, r.from, r.to, r.source.path};
      started_ = job.serial;
    }
    Settle(job.serial, error.empty() ? "OK " + std::to_string(job.serial) : error);
    if (error.empty() && disc_->IsImage()) {
      // Unwatched (no inotify, or a watch refused) the files are looked at often instead.
      watch_.Arm(ImageFiles(source_.path));
      // The files may have changed since the disc was opened, before the watch was set.
      CheckImage();
    }
  }

  // A play of an image stops when its files are replaced or gone.
  void CheckImage() {
    if (!disc_ || !disc_->IsImage() || ImageIdentity(source_.path) == disc_->Identity()) return;
    std::shared_ptr<Playback> playback;
    {
      std::lock_guard lock(mutex_);
      UpdateLocked();
      if (status_.state != PlayState::Playing || status_.serial != started_) return;
      status_.state = PlayState::Failed;
      playback = playback_;
    }
    playback->Stop();
  }

  void Run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
      if (Watching()) {
        wake_.wait_for(lock, watch_.Armed() ? kImageBackstop : kImageCheck,
                       [this] { return quit_ || job_.has_value() || look_; });
      } else {
        wake_.wait(lock, [this] { return quit_ || job_.has_value(); });
      }
      if (quit_) break;
      std::optional<Job> job = std::move(job_);
      job_.reset();
      look_ = false;
      std::shared_ptr<Playback> playback = playback_;
      lock.unlock();
      if (job && job->play) {
        Start(*job);
      } else if (job && playback) {
        playback->Stop();
      } else {
        CheckImage();
      }
      lock.lock();
      UpdateLocked();
      if (!Watching() && watch_.Armed()) {
        lock.unlock();
        watch_.Disarm();
        lock.lock();
      }
    }
  }

  // A play of an image is going on, whose files are to be looked at. Needs mutex_.
  bool Watching() const {
    return started_ != 0 && status_.state == PlayState::Playing && disc_->IsImage();
  }

  const int wakeFd_;
  // The player thread's own, but for ImageEvents and FilesChanged.
  DiscSource source_;
  std::shared_ptr<CdioDisc> disc_;
  ImageWatch watch_;

  std::mutex mutex_;  // guards the fields below
  std::condition_variable wake_;
  std::optional<Job> job_;
  std::vector<Done> done_;
  std::shared_ptr<Playback> playback_;  // replaced by the player thread only
  Status status_;
  int volume_ = -1;            // per mille; -1 until read from the settings file
  std::uint64_t serials_ = 0;  // the serial of the latest play accepted
  std::uint64_t started_ = 0;  // the serial the engine plays
  std::uint64_t endedSerial_ = 0;
  PlayEnd endedHow_ = PlayEnd::Finished;
  bool look_ = false;  // the image's files may have changed
  bool quit_ = false;
  std::thread thread_;
};

struct Client {
  Channel channel;
  Clock::time_point heard;
  std::uint64_t awaiting = 0;  // the serial of a play whose answer is pending
};

class Server {
 public:
  explicit Server(int wakeFd) : player_(wakeFd) {}

  bool Playing() { return player_.Current().state == PlayState::Playing; }

  int ImageEvents() const { return player_.ImageEvents(); }
  void FilesChanged() { player_.FilesChanged(); }

  void Accept(int fd) {
    if (!PeerIsUs(fd)) {
      ::close(fd);
      return;
    }
    // A full house makes room: the connection heard from least recently goes, so that held
    // connections cannot shut a new program out.
    if (clients_.size() >= kMaxClients) {
      auto oldest = clients_.begin();
      for (auto c = clients_.begin(); c != clients_.end(); ++c) {
        if (c->heard < oldest->heard) oldest = c;
      }
      clients_.erase(oldest);
    }
    clients_.push_back(Client{Channel(fd), Clock::now(), 0});
  }

  // Some client has requests waiting to be answered.
  bool Busy() const {
    for (const Client& c : clients_) {
      if (c.awaiting == 0 && c.channel.HasLine()) return true;
    }
    return false;
  }

  // The descriptors to wait on, after the first fixed ones.
  void Watch(std::vector<pollfd>& fds) const {
    for (const Client& c : clients_) {
      short events = c.awaiting == 0 && !c.channel.InputFull() ? POLLIN : 0;
      if (c.channel.HasOutput()) events |= POLLOUT;
      fds.push_back({c.channel.fd(), events, 0});
    }
  }

  void Serve(const pollfd* fds) {
    auto now = Clock::now();
    for (std::size_t i = 0; i < clients_.size(); ++i) {
      Client& c = clients_[i];
      short revents = fds[i].revents;
      if (c.channel.Open() && c.channel.PeerGone()) {
        Forsake(c);
        continue;
      }
      if (revents & (POLLERR | POLLNVAL)) {
        c.channel.Close();
        continue;
      }
      if (revents & POLLOUT && !c.channel.Flush()) c.channel.Close();
      if (revents & (POLLIN | POLLHUP) && c.channel.Open()) {
        c.heard = now;
        bool alive = c.channel.Fill();
        Answer(c);
        if (!alive) {
          // The peer has gone, or is sending a line longer than any request.
          c.channel.Queue("ERR 0 line too long");
          c.channel.Flush();
          c.channel.Close();
        }
      }
      // Requests left over from the last wake.
      if (c.awaiting == 0 && c.channel.Open()) Answer(c);
      if (c.awaiting == 0 && now - c.heard >= kClientIdle) c.channel.Close();
    }
    Settled();
    std::erase_if(clients_, [](const Client& c) { return !c.channel.Open(); });
  }

  // Answers to plays that have been started or refused.
  void Settled() {
    std::uint64_t serial = 0;
    std::string answer;
    while (player_.Take(serial, answer)) {
      for (Client& c : clients_) {
        if (c.awaiting != serial) continue;
        c.awaiting = 0;
        if (!c.channel.Queue(answer) || !c.channel.Flush()) c.channel.Close();
        Answer(c);
      }
    }
  }

 private:
  // A client that has gone has given up on the answers to what it asked, and the program behind
  // it shows such a play or stop as the drive stopped: either stops the drive, and a play it
  // asked for does not start. Its other requests change nothing worth doing for no one.
  void Forsake(Client& c) {
    c.channel.Fill();
    std::string line;
    Request request;
    std::string error;
    while (c.channel.Take(line)) {
      if (ParseRequest(line, request, error) &&
          (request.kind == Request::Kind::Play || request.kind == Request::Kind::Stop)) {
        player_.Stop();
      }
    }
    c.channel.Close();
  }

  // Answers the complete requests that have arrived, until one must wait for a play's start.
  void Answer(Client& c) {
    std::string line;
    for (int n = 0; n < kMaxLinesPerWake && c.awaiting == 0 && c.channel.Take(line); ++n) {
      std::string answer = AnswerTo(line, c);
      // A client that does not read its answers is dropped once its buffer is full.
      if (!answer.empty() && !c.channel.Queue(answer) &&
          (!c.channel.Flush() || !c.channel.Queue(answer))) {
        c.channel.Close();
        return;
      }
    }
    if (c.channel.HasOutput() && !c.channel.Flush()) c.channel.Close();
  }

  std::string AnswerTo(const std::string& line, Client& c) {
    Request request;
    std::string error;
    if (!ParseRequest(line, request, error)) return "ERR 0 " + error;
    switch (request.kind) {
      case Request::Kind::Hello:
        if (request.version != kVersion) return "ERR 0 version " + std::to_string(kVersion);
        return "OK " + std::to_string(kVersion) + " " + std::to_string(getpid());
      case Request::Kind::Play:
        c.awaiting = player_.Play(request);
        return "";
      case Request::Kind::Stop:
        player_.Stop();
        return "OK";
      case Request::Kind::Status:
        return FormatStatus(player_.Current());
      case Request::Kind::Volume:
        player_.SetVolume(request.volume);
        return "OK";
    }
    return "ERR 0 bad request";
  }

  Player player_;
  std::vector<Client> clients_;
};

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// SIGTERM, SIGINT and SIGHUP end the helper cleanly. They are blocked in every thread (those
// started later inherit the mask) and read from a descriptor by the loop, so that no library's
// handler can swallow them.
int SignalFd() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  return signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
}

}  // namespace

int RunHelper(int argc, char** argv) {
  std::string path;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--socket") == 0) path = argv[i + 1];
  }
  if (path.empty() || path.front() != '/') return 2;
  signal(SIGPIPE, SIG_IGN);
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  int signals = SignalFd();
  if (signals < 0) return 1;

  // Two helpers started at once: the second finds the first listening and leaves.
  int lock = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0 || flock(lock, LOCK_EX) != 0) return 1;
  int listener = Listen(path);
  ino_t inode = InodeOf(path);
  ::close(lock);
  if (listener < 0) return 0;

  int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake < 0) return 1;
  {
    Server server(wake);
    const int idleMs = IdleMs();
    Clock::time_point lastPlaying = Clock::now();
    for (;;) {
      std::vector<pollfd> fds{{listener, POLLIN, 0},
                              {signals, POLLIN, 0},
                              {wake, POLLIN, 0},
                              {server.ImageEvents(), POLLIN, 0}};
      server.Watch(fds);
      poll(fds.data(), fds.size(), server.Busy() ? 0 : kLoopWakeMs);
      if (fds[1].revents & POLLIN) break;
      if (fds[2].revents & POLLIN) {
        std::uint64_t count = 0;
        if (read(wake, &count, sizeof count) < 0) count = 0;
      }
      if (fds[3].revents & POLLIN) server.FilesChanged();
      server.Serve(fds.data() + 4);
      if (fds[0].revents & POLLIN) {
        for (int i = 0; i < 16; ++i) {
          int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
          if (fd < 0) break;
          server.Accept(fd);
        }
      }
      if (server.Playing()) lastPlaying = Clock::now();
      bool idle = Clock::now() - lastPlaying >= std::chrono::milliseconds(idleMs);
      if (idle || InodeOf(path) != inode) break;
    }
  }
  if (InodeOf(path) == inode) unlink(path.c_str());
  ::close(listener);
  ::close(wake);
  ::close(signals);
  return 0;
}

}  // namespace cdaudio::helper
