// The protocol between the libcdio driver and its playback helper: one request line, one answer
// line, plain ASCII numbers separated by single spaces, a path last (to the end of the line).
//
//   HELLO <version>                                  -> OK <version> <pid>
//   PLAY <from> <to> <image 0|1> <paranoia> <speed> <identity> <path>
//                                                    -> OK <serial> | ERR <code> <text>
//   STOP                                             -> OK
//   VOLUME <per mille 0-1000>                        -> OK
//   STATUS -> OK <serial> <state> <position> <from> <to> <path>
//
// Addresses are as in device.h; the identity is the image's files as the program found them
// (image_files.h), which the helper must find too before it plays. A play gets a new serial; the
// status describes the latest one (serial 0: nothing has been played). A line is at most kMaxLine
// bytes with its newline. Every request is checked: anything else is answered with ERR.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cdaudio/source/cdio_disc.h"

namespace cdaudio::helper {

constexpr int kVersion = 2;
constexpr std::size_t kMaxLine = 4096;

enum class PlayState { Stopped, Playing, Finished, Failed };

struct Status {
  std::uint64_t serial = 0;
  PlayState state = PlayState::Stopped;
  std::uint32_t position = 0;  // the address heard while playing, else where the play stands
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  std::string path;  // the drive or image of the play
};

struct Request {
  enum class Kind { Hello, Play, Stop, Status, Volume } kind = Kind::Status;
  int version = 0;    // Hello
  int volume = 0;     // Volume, per mille
  DiscSource source;  // Play
  DiscIdentity identity;
  std::uint32_t from = 0;
  std::uint32_t to = 0;
};

// False, with a short reason in error, for a line that is not a valid request.
bool ParseRequest(std::string_view line, Request& request, std::string& error);
// The request line, without its newline; "" when it cannot be sent (a path with a line break).
std::string FormatRequest(const Request& request);

std::string FormatStatus(const Status& status);
// Parses the answer to STATUS, "OK" included.
bool ParseStatus(std::string_view line, Status& status);

}  // namespace cdaudio::helper
