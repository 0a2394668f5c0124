/*
 * Turns the helper's requests and status answers into single text lines and back. Both parsers
 * work through a line from the left: one step cuts off the next field, another converts it to a
 * number, and in a play or a status the text left after the fixed fields is the path. The order of
 * the reads is thus the wire format and must match the formatters.
 */
#include "cdaudio/helper/protocol.h"

#include <charconv>

namespace cdaudio::helper {
namespace {

// Splits off the next field (up to a space); false when none is left.
bool Next(std::string_view& rest, std::string_view& field) {
  if (rest.empty()) return false;
  std::size_t space = rest.find(' ');
  field = rest.substr(0, space);
  rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
  // An empty field fails too, so two spaces in a row are refused: " 5" gives an empty field, not
  // 5.
  return !field.empty();
}

// The whole field must be a number that fits T: "12x" stops before the end of the field, and an
// overflow sets ec. Only the upper bound is tested.
template <typename T>
bool Number(std::string_view& rest, T& value, T max) {
  std::string_view field;
  if (!Next(rest, field)) return false;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  return ec == std::errc{} && end == field.data() + field.size() && value <= max;
}

bool Printable(std::string_view text) {
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == '\0') return false;
  }
  return true;
}

// 100 minutes of 60 seconds at 75 frames, 450000 frames, counted from the lead-in.
constexpr std::uint32_t kMaxAddress = 100u * 60 * 75 + kLeadIn;

// ParseStatus compares against these same words, so both directions stay in step.
const char* StateName(PlayState state) {
  switch (state) {
    case PlayState::Playing:
      return "playing";
    case PlayState::Finished:
      return "finished";
    case PlayState::Failed:
      return "failed";
    case PlayState::Stopped:
      break;
  }
  return "stopped";
}

}  // namespace

bool ParseRequest(std::string_view line, Request& request, std::string& error) {
  request = Request{};
  // Stands for every failure that sets no reason of its own. It is also left set on success, so
  // only the return value tells.
  error = "bad request";
  // kMaxLine counts the newline, which is already gone here: the longest text is 4095 bytes.
  if (line.size() >= kMaxLine || !Printable(line)) return false;
  std::string_view rest = line;
  std::string_view verb;
  if (!Next(rest, verb)) return false;
  if (verb == "HELLO") {
    request.kind = Request::Kind::Hello;
    return Number(rest, request.version, 1 << 20) && rest.empty();
  }
  if (verb == "VOLUME") {
    request.kind = Request::Kind::Volume;
    // from_chars accepts a minus sign for an int, hence the separate test for negatives.
    return Number(rest, request.volume, 1000) && request.volume >= 0 && rest.empty();
  }
  if (verb == "STOP" || verb == "STATUS") {
    request.kind = verb == "STOP" ? Request::Kind::Stop : Request::Kind::Status;
    return rest.empty();
  }
  if (verb != "PLAY") {
    error = "unknown request";
    return false;
  }
  request.kind = Request::Kind::Play;
  int image = 0;
  if (!Number(rest, request.from, kMaxAddress) || !Number(rest, request.to, kMaxAddress) ||
      !Number(rest, image, 1) || !Number(rest, request.source.paranoia, 2) ||
      !Number(rest, request.source.readSpeed, 1000)) {
    return false;
  }
  std::string_view identity;
  if (!Next(rest, identity) || !ParseIdentity(std::string(identity), request.identity)) {
    error = "bad identity";
    return false;
  }
  // Equal ends are refused as well: a play covers at least one frame.
  if (request.from < kLeadIn || request.from >= request.to) {
    error = "bad range";
    return false;
  }
  if (rest.empty() || rest.front() != '/') {
    error = "bad path";
    return false;
  }
  request.source.image = image == 1;
  // Taken whole rather than through Next, so spaces in a path survive.
  request.source.path = std::string(rest);
  return true;
}

std::string FormatRequest(const Request& request) {
  switch (request.kind) {
    case Request::Kind::Hello:
      return "HELLO " + std::to_string(request.version);
    case Request::Kind::Stop:
      return "STOP";
    case Request::Kind::Status:
      return "STATUS";
    case Request::Kind::Volume:
      return "VOLUME " + std::to_string(request.volume);
    case Request::Kind::Play:
      break;
  }
  const DiscSource& s = request.source;
  if (!Printable(s.path)) return "";
  // The identity is read back up to the next space, so its text must contain none.
  std::string line = "PLAY " + std::to_string(request.from) + " " + std::to_string(request.to) +
                     (s.image ? " 1 " : " 0 ") + std::to_string(s.paranoia) + " " +
                     std::to_string(s.readSpeed) + " " + FormatIdentity(request.identity) + " " +
                     s.path;
  // An overlong path gives "" too, which the link's Carry settles as a failed play without asking
  // the helper.
  return line.size() < kMaxLine ? line : "";
}

// With no path the line ends in a space: a default Status gives "OK 0 stopped 0 0 0 ", which
// ParseStatus reads back with an empty path.
std::string FormatStatus(const Status& status) {
  return "OK " + std::to_string(status.serial) + " " + StateName(status.state) + " " +
         std::to_string(status.position) + " " + std::to_string(status.from) + " " +
         std::to_string(status.to) + " " + status.path;
}

bool ParseStatus(std::string_view line, Status& status) {
  status = Status{};
  std::string_view rest = line;
  std::string_view field;
  if (!Next(rest, field) || field != "OK") return false;
  if (!Number(rest, status.serial, ~std::uint64_t{0})) return false;
  if (!Next(rest, field)) return false;
  bool known = false;
  for (PlayState s :
       {PlayState::Stopped, PlayState::Playing, PlayState::Finished, PlayState::Failed}) {
    if (field == StateName(s)) {
      status.state = s;
      known = true;
    }
  }
  if (!known || !Number(rest, status.position, kMaxAddress) ||
      !Number(rest, status.from, kMaxAddress) || !Number(rest, status.to, kMaxAddress)) {
    return false;
  }
  status.path = std::string(rest);
  return true;
}

}  // namespace cdaudio::helper
