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

#include "cdaudio/helper/protocol.h"

namespace cdaudio::helper {
namespace {

constexpr const char* kSocketName = "spindex-cdplayd.sock";

// A folder of ours that no one else may write to.
bool SafeFolder(const std::string& dir) {
  struct stat st {};
  return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool Address(const std::string& path, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

int NewSocket() {
  return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

}  // namespace

std::string SocketPath(std::string& error) {
  std::string dir;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime == '/') {
    dir = runtime;
  } else {
    dir = "/tmp/spindex-" + std::to_string(getuid());
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot make " + dir;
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

int Connect(const std::string& path, bool* refused) {
  if (refused != nullptr) *refused = false;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return -1;
  if (!S_ISSOCK(st.st_mode) || st.st_uid != getuid()) {
    if (refused != nullptr) *refused = true;
    return -1;
  }
  sockaddr_un address{};
  if (!Address(path, address)) return -1;
  int fd = NewSocket();
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int Listen(const std::string& path) {
  sockaddr_un address{};
  if (!Address(path, address)) return -1;
  int probe = Connect(path);
  if (probe >= 0) {
    ::close(probe);
    return -1;
  }
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) {
    // Only a stale socket of ours is replaced.
    if (!S_ISSOCK(st.st_mode) || st.st_uid != getuid()) return -1;
    unlink(path.c_str());
  }
  int fd = NewSocket();
  if (fd < 0) return -1;
  mode_t old = umask(0177);
  int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  umask(old);
  if (bound != 0 || chmod(path.c_str(), 0600) != 0 || listen(fd, 16) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

Channel::~Channel() {
  Close();
}

Channel::Channel(Channel&& other) noexcept : fd_(other.fd_), buffer_(std::move(other.buffer_)) {
  other.fd_ = -1;
}

Channel& Channel::operator=(Channel&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    buffer_ = std::move(other.buffer_);
    other.fd_ = -1;
  }
  return *this;
}

void Channel::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
}

bool Channel::Closed() const {
  if (fd_ < 0) return false;
  pollfd p{fd_, POLLIN, 0};
  return poll(&p, 1, 0) != 0;
}

bool Channel::Send(const std::string& line) {
  if (fd_ < 0) return false;
  std::string out = line + "\n";
  std::size_t sent = 0;
  while (sent < out.size()) {
    ssize_t n = send(fd_, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Close();
      return false;
    }
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

bool Channel::Fill() {
  if (fd_ < 0) return false;
  char chunk[1024];
  for (;;) {
    ssize_t n = recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      buffer_.append(chunk, static_cast<std::size_t>(n));
      if (buffer_.size() > 2 * kMaxLine && buffer_.find('\n') == std::string::npos) return false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;
  }
}

bool Channel::Take(std::string& line) {
  std::size_t end = buffer_.find('\n');
  if (end == std::string::npos) return false;
  line = buffer_.substr(0, end);
  buffer_.erase(0, end + 1);
  return true;
}

bool Channel::Receive(std::string& line, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!Take(line)) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    pollfd p{fd_, POLLIN, 0};
    if (fd_ < 0 || left < 0 || poll(&p, 1, static_cast<int>(left)) <= 0) {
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

bool Channel::Ask(const std::string& request, std::string& answer, int timeoutMs) {
  return Send(request) && Receive(answer, timeoutMs);
}

}  // namespace cdaudio::helper
