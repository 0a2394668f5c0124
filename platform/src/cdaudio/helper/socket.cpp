/*
 * Chooses the path of a Unix-domain socket, connects to it or listens on it, and carries
 * newline-framed text over the connection. Listen first uses Connect as a probe, so that a running
 * helper is not displaced. A Channel then owns a connected descriptor and two strings: received
 * bytes wait in one until a newline completes a line, and outgoing lines wait in the other until
 * the kernel takes them. The server's loop drives Fill, Take, Queue and Flush from its own poll;
 * Send, Receive and Ask build on the same four and wait, up to a deadline.
 */
#include "cdaudio/helper/socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "base/cache_folder.h"
#include "cdaudio/helper/protocol.h"

namespace cdaudio::helper {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSocketName = "spindex-cdplayd.sock";
// What one connection may hold: a little over two requests in, a few hundred answers out.
constexpr std::size_t kMaxInput = 2 * kMaxLine;
constexpr std::size_t kMaxOutput = 64 * 1024;

// Being readable by others is accepted, being writable is not: mode 0755 passes, 0775 fails.
bool Private(const struct stat& st) {
  return st.st_uid == getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// A folder of ours, itself and not a link to one, that no one else may write to.
bool SafeFolder(const std::string& dir) {
  struct stat st {};
  return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && Private(st);
}

// The path must fit with its terminating NUL, hence >=: a sun_path of 108 bytes takes 107
// characters. A longer one is refused, not cut, as a cut path would name another file.
bool Address(const std::string& path, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

int NewSocket() {
  return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// Clamped at 0 because poll takes a negative timeout as a wait without end.
int MsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

}  // namespace

// A relative or unset XDG_RUNTIME_DIR falls back to the cache folder; an absolute one that fails
// SafeFolder is an error, with no fallback.
std::string SocketPath(std::string& error) {
  std::string dir;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime == '/') {
    dir = runtime;
  } else {
    dir = base::CacheFolder(error);
    if (dir.empty()) {
      error = "no XDG_RUNTIME_DIR, and " + error;
      return "";
    }
  }
  if (!SafeFolder(dir)) {
    error = dir + " is not a private folder of this user";
    return "";
  }
  std::string path = dir + "/" + kSocketName;
  sockaddr_un address{};
  if (!Address(path, address)) {
    error = "socket path too long: " + path;
    return "";
  }
  return path;
}

bool PeerIsUs(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == getuid();
}

// fd stays -1 unless the result is Connected. The file's owner is checked before connecting and
// the peer's user after, since the process listening need not be the one the file's owner
// suggests.
ConnectResult Connect(const std::string& path, int timeoutMs, int& fd) {
  fd = -1;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return ConnectResult::NoOne;
  if (!S_ISSOCK(st.st_mode) || st.st_uid != getuid()) return ConnectResult::Refused;
  sockaddr_un address{};
  if (!Address(path, address)) return ConnectResult::Refused;
  int s = NewSocket();
  if (s < 0) return ConnectResult::NoOne;
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // A listener whose queue is full (it is stopped or busy) answers EAGAIN: try again a little
  // later, until the deadline.
  while (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (errno == EINTR) continue;
    if (errno != EAGAIN || Clock::now() >= deadline) {
      // Read before close, which may change errno.
      bool busy = errno == EAGAIN;
      ::close(s);
      return busy ? ConnectResult::Busy : ConnectResult::NoOne;
    }
    // With 2 ms left this sleeps 3, so the next attempt falls past the deadline and is the last.
    // The added 1 keeps the loop from spinning when under a millisecond remains.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(5, MsLeft(deadline) + 1)));
  }
  if (!PeerIsUs(s)) {
    ::close(s);
    return ConnectResult::Refused;
  }
  fd = s;
  return ConnectResult::Connected;
}

// Probe, unlink and bind are separate steps, so two callers could interleave; RunHelper holds its
// lock file across the call for that reason.
int Listen(const std::string& path) {
  sockaddr_un address{};
  if (!Address(path, address)) return -1;
  int probe = -1;
  ConnectResult found = Connect(path, 200, probe);
  if (probe >= 0) ::close(probe);
  // Someone listens, or the file is not a stale socket of ours: it is left alone.
  if (found != ConnectResult::NoOne) return -1;
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) unlink(path.c_str());
  int fd = NewSocket();
  if (fd < 0) return -1;
  // bind creates the file with the mode the umask leaves, so it is closed to others from the
  // start. The umask belongs to the whole process and is put back at once.
  mode_t old = umask(0177);
  int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  umask(old);
  if (bound != 0 || chmod(path.c_str(), 0600) != 0 || listen(fd, 16) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

Channel::Channel(int fd) : fd_(fd) {
  if (fd_ >= 0) fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

Channel::~Channel() {
  Close();
}

Channel::Channel(Channel&& other) noexcept
    : fd_(other.fd_), in_(std::move(other.in_)), out_(std::move(other.out_)) {
  // Gives up ownership, or the moved-from destructor would close the descriptor now in use here.
  other.fd_ = -1;
}

Channel& Channel::operator=(Channel&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    in_ = std::move(other.in_);
    out_ = std::move(other.out_);
    other.fd_ = -1;
  }
  return *this;
}

void Channel::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  in_.clear();
  out_.clear();
}

// Any poll result but 0 counts, waiting input and a failed poll included, so this suits a
// connection on which no answer is due.
bool Channel::Closed() const {
  if (fd_ < 0) return false;
  pollfd p{fd_, POLLIN, 0};
  return poll(&p, 1, 0) != 0;
}

bool Channel::PeerGone() const {
  if (fd_ < 0) return false;
  // POLLRDHUP is reported even while unread input is queued, where a read would still return data.
  pollfd p{fd_, POLLRDHUP, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

bool Channel::InputFull() const {
  return in_.size() >= kMaxInput;
}

// A false result can leave complete lines in the buffer, so callers take those before closing.
bool Channel::Fill() {
  if (fd_ < 0) return false;
  char chunk[kMaxInput];
  while (in_.size() < kMaxInput) {
    ssize_t n = recv(fd_, chunk, kMaxInput - in_.size(), MSG_DONTWAIT);
    if (n > 0) {
      in_.append(chunk, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    return false;
  }
  // What follows the last complete line is the start of a request: it must fit in one.
  std::size_t last = in_.rfind('\n');
  // For "ab\ncd" the newline is at 2 and the size is 5, leaving a partial line of 2 bytes.
  std::size_t partial = last == std::string::npos ? in_.size() : in_.size() - last - 1;
  return partial < kMaxLine;
}

bool Channel::Take(std::string& line) {
  std::size_t end = in_.find('\n');
  if (end == std::string::npos) return false;
  line.assign(in_, 0, end);
  in_.erase(0, end + 1);
  return true;
}

// A refused line leaves the output as it was, so a caller may Flush and queue it again, as the
// server does.
bool Channel::Queue(const std::string& line) {
  if (fd_ < 0 || out_.size() + line.size() + 1 > kMaxOutput) return false;
  out_ += line;
  out_ += '\n';
  return true;
}

// True does not mean all was sent: when the kernel's buffer is full the rest stays queued, and the
// caller polls for POLLOUT while HasOutput holds.
bool Channel::Flush() {
  while (fd_ >= 0 && !out_.empty()) {
    ssize_t n = send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      out_.erase(0, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;
  }
  return fd_ >= 0;
}

bool Channel::Send(const std::string& line, int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  if (!Queue(line)) {
    Close();
    return false;
  }
  while (HasOutput()) {
    pollfd p{fd_, POLLOUT, 0};
    if (!Flush() || (HasOutput() && poll(&p, 1, MsLeft(deadline)) <= 0)) {
      Close();
      return false;
    }
  }
  return true;
}

// A line left from an earlier read is returned without touching the socket; further lines stay
// buffered for the next call.
bool Channel::Receive(std::string& line, int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!Take(line)) {
    pollfd p{fd_, POLLIN, 0};
    if (fd_ < 0 || poll(&p, 1, MsLeft(deadline)) <= 0) {
      Close();
      return false;
    }
    // A peer that answered and then left: its answer still counts.
    bool alive = Fill();
    if (Take(line)) return true;
    if (!alive) {
      Close();
      return false;
    }
  }
  return true;
}

// One deadline covers both halves: if sending uses 30 of 100 ms, the answer has about 70 left.
bool Channel::Ask(const std::string& request, std::string& answer, int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  return Send(request, timeoutMs) && Receive(answer, MsLeft(deadline));
}

}  // namespace cdaudio::helper
