// The local socket of the playback helper: where it is, and line-framed requests over it.
//
// The socket lives in $XDG_RUNTIME_DIR or, when that is not set, in spindex/ of the user's
// cache folder ($XDG_CACHE_HOME, else ~/.cache), made 0700. A folder or socket that belongs to
// another user, a symbolic link, or a folder others may write to is refused, and each end of a
// connection checks that the other runs as the same user.
//
// Nothing here blocks: sockets are non-blocking and every wait has a deadline.
#pragma once

#include <string>

namespace cdaudio::helper {

// The socket's path; "" (with the reason in error) when no safe place exists.
std::string SocketPath(std::string& error);

enum class ConnectResult {
  Connected,
  NoOne,    // no file, or a stale file no one listens on
  Refused,  // not a socket of ours, or a peer running as another user
  Busy,     // the listener does not take the connection in time (stalled)
};

// Connects to the helper listening at path within timeoutMs; the socket in fd.
ConnectResult Connect(const std::string& path, int timeoutMs, int& fd);

// Listens at path, replacing a stale socket file; -1 when another helper already listens there
// or the socket cannot be made. The file is made 0600; the socket is non-blocking.
int Listen(const std::string& path);

// Whether the process at the other end of a connected socket runs as this user.
bool PeerIsUs(int fd);

// One end of a connection: whole lines out, whole lines in, with bounded buffers.
class Channel {
 public:
  // Takes fd and makes it non-blocking.
  explicit Channel(int fd = -1);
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
  // The peer has closed its end, whatever it sent before (checked without waiting).
  bool PeerGone() const;

  // Reads what has arrived without waiting, at most up to a full input buffer; false when the
  // peer has gone or a line is longer than any request.
  bool Fill();
  // Takes the next complete line from what has arrived (without its newline).
  bool Take(std::string& line);
  // Adds line and a newline to the output; false when the output buffer would overflow.
  bool Queue(const std::string& line);
  // Sends what it can of the output without waiting; false when the peer has gone.
  bool Flush();
  bool HasOutput() const { return !out_.empty(); }
  bool HasLine() const { return in_.find('\n') != std::string::npos; }
  bool InputFull() const;

  // Sends line within timeoutMs; false (and closed) on timeout or failure.
  bool Send(const std::string& line, int timeoutMs);
  // Waits up to timeoutMs for a complete line; false (and closed) on timeout or failure.
  bool Receive(std::string& line, int timeoutMs);
  // Send then Receive, both within timeoutMs.
  bool Ask(const std::string& request, std::string& answer, int timeoutMs);

 private:
  int fd_ = -1;
  std::string in_;
  std::string out_;
};

}  // namespace cdaudio::helper
