// The local socket of the playback helper: where it is, and line-framed requests over it.
//
// The socket lives in $XDG_RUNTIME_DIR, or in /tmp/spindex-<uid>/ (made 0700) when that is not
// set; a folder or socket that belongs to another user, or a folder others may write to, is
// refused.
#pragma once

#include <string>

namespace cdaudio::helper {

// The socket's path; "" (with the reason in error) when no safe place exists.
std::string SocketPath(std::string& error);

// Connects to the helper listening at path: the socket, or -1 when no one listens there (no
// file, a stale file, or a file of another user: then refused is set).
int Connect(const std::string& path, bool* refused = nullptr);

// Listens at path, replacing a stale socket file; -1 when another helper already listens there
// or the socket cannot be made. The file is made 0600.
int Listen(const std::string& path);

// One end of a connection: whole lines out, whole lines in.
class Channel {
 public:
  explicit Channel(int fd = -1) : fd_(fd) {}
  ~Channel();
  Channel(Channel&& other) noexcept;
  Channel& operator=(Channel&& other) noexcept;
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  int fd() const { return fd_; }
  bool Open() const { return fd_ >= 0; }
  void Close();
  // The peer has closed its end or sent something unasked (checked without waiting).
  bool Closed() const;
  // Sends line and a newline; false (and closed) on failure.
  bool Send(const std::string& line);
  // Reads what has arrived without waiting; false when the peer has gone or sent a line that is
  // too long.
  bool Fill();
  // Takes the next complete line from what has arrived (without its newline).
  bool Take(std::string& line);
  // Waits up to timeoutMs for a complete line; false (and closed) on timeout or failure.
  bool Receive(std::string& line, int timeoutMs);
  // Send then Receive.
  bool Ask(const std::string& request, std::string& answer, int timeoutMs);

 private:
  int fd_ = -1;
  std::string buffer_;
};

}  // namespace cdaudio::helper
