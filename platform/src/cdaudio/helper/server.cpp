// The playback helper's loop: one thread serves every connection; the digital playback engine
// streams on its own thread.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "cdaudio/helper/helper.h"
#include "cdaudio/helper/protocol.h"
#include "cdaudio/helper/socket.h"
#include "cdaudio/playback.h"

namespace cdaudio::helper {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxClients = 64;
constexpr int kTickMs = 200;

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

class Server {
 public:
  std::string Answer(const std::string& line) {
    Request request;
    std::string error;
    if (!ParseRequest(line, request, error)) return "ERR 0 " + error;
    switch (request.kind) {
      case Request::Kind::Hello:
        if (request.version != kVersion) return "ERR 0 version " + std::to_string(kVersion);
        return "OK " + std::to_string(kVersion) + " " + std::to_string(getpid());
      case Request::Kind::Play:
        return Play(request);
      case Request::Kind::Stop:
        if (playback_) playback_->Stop();
        Update();
        if (status_.state == PlayState::Playing) status_.state = PlayState::Stopped;
        return "OK";
      case Request::Kind::Status:
        Update();
        return FormatStatus(status_);
    }
    return "ERR 0 bad request";
  }

  bool Playing() {
    Update();
    return status_.state == PlayState::Playing;
  }

 private:
  std::string Play(const Request& request) {
    Update();
    if (!playback_ || !SameSource(source_, request.source) || status_.state == PlayState::Failed) {
      DiscSource source = request.source;
      // The programs that use the disc hold its lock; the helper plays for them.
      source.lock = false;
      std::unique_ptr<CdioDisc> disc;
      if (DWORD error = CdioDisc::Open(source, true, disc)) {
        return "ERR " + std::to_string(error) + " cannot open the disc";
      }
      playback_.reset();
      source_ = request.source;
      playback_ = MakeDigitalPlayback(std::move(disc), MakeAudioOutput());
      playback_->SetEndListener([this](std::uint64_t token, PlayEnd how) {
        std::lock_guard lock(endMutex_);
        endedSerial_ = token;
        endedHow_ = how;
      });
    }
    std::uint64_t serial = status_.serial + 1;
    if (DWORD error = playback_->Start(request.from, request.to, serial)) {
      // The play before, if any, was stopped to make way.
      if (status_.state == PlayState::Playing) status_.state = PlayState::Stopped;
      return "ERR " + std::to_string(error) + " cannot play";
    }
    status_ = Status{serial,       PlayState::Playing, request.from,
                     request.from, request.to,         request.source.path};
    return "OK " + std::to_string(serial);
  }

  // Brings the status of the latest play up to date. A play stopped on request is marked so
  // where it is stopped; any other play that no longer runs has ended by itself, and stays
  // playing until the engine has said how, which it does only after it has stopped.
  void Update() {
    if (!playback_ || status_.state != PlayState::Playing) return;
    {
      std::lock_guard lock(endMutex_);
      if (endedSerial_ == status_.serial) {
        status_.state = endedHow_ == PlayEnd::Finished ? PlayState::Finished : PlayState::Failed;
      }
    }
    status_.position = playback_->Position();
  }

  DiscSource source_;
  std::unique_ptr<Playback> playback_;
  Status status_;
  std::mutex endMutex_;  // guards the two fields below, written by the engine's thread
  std::uint64_t endedSerial_ = 0;
  PlayEnd endedHow_ = PlayEnd::Finished;
};

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

int RunHelper(int argc, char** argv) {
  std::string path;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--socket") == 0) path = argv[i + 1];
  }
  if (path.empty() || path.front() != '/') return 2;
  signal(SIGPIPE, SIG_IGN);

  // Two helpers started at once: the second finds the first listening and leaves.
  int lock = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0 || flock(lock, LOCK_EX) != 0) return 1;
  int listener = Listen(path);
  ino_t inode = InodeOf(path);
  ::close(lock);
  if (listener < 0) return 0;

  Server server;
  std::vector<Channel> clients;
  const int idleMs = IdleMs();
  Clock::time_point lastPlaying = Clock::now();
  for (;;) {
    std::vector<pollfd> fds{{listener, POLLIN, 0}};
    for (const Channel& c : clients) fds.push_back({c.fd(), POLLIN, 0});
    auto left =
        idleMs -
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastPlaying).count();
    int wait = static_cast<int>(std::max<long long>(1, std::min<long long>(kTickMs, left)));
    poll(fds.data(), fds.size(), wait);

    for (std::size_t i = 1; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      Channel& client = clients[i - 1];
      bool alive = client.Fill();
      std::string line;
      while (client.Open() && client.Take(line)) client.Send(server.Answer(line));
      if (!alive) {
        // The peer has gone, or sent a line longer than any request.
        client.Send("ERR 0 line too long");
        client.Close();
      }
    }
    std::erase_if(clients, [](const Channel& c) { return !c.Open(); });
    if (fds[0].revents & POLLIN) {
      int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0 && clients.size() < kMaxClients) {
        clients.emplace_back(fd);
      } else if (fd >= 0) {
        ::close(fd);
      }
    }

    if (server.Playing()) lastPlaying = Clock::now();
    bool idle = Clock::now() - lastPlaying >= std::chrono::milliseconds(idleMs);
    if (idle || InodeOf(path) != inode) break;
  }
  if (InodeOf(path) == inode) unlink(path.c_str());
  ::close(listener);
  return 0;
}

}  // namespace cdaudio::helper
