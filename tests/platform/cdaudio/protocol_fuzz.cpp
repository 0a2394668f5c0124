// libFuzzer target: the helper protocol's request and status parsers on arbitrary lines. What
// parses must format to a line that parses to the same thing, and a formatted request must fit
// the protocol's line limit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cdaudio/helper/protocol.h"

namespace {

namespace helper = cdaudio::helper;

bool Same(const helper::Request& a, const helper::Request& b) {
  return a.kind == b.kind && a.version == b.version && a.volume == b.volume && a.from == b.from &&
         a.to == b.to && a.identity == b.identity && a.source.path == b.source.path &&
         a.source.image == b.source.image && a.source.paranoia == b.source.paranoia &&
         a.source.readSpeed == b.source.readSpeed;
}

bool Same(const helper::Status& a, const helper::Status& b) {
  return a.serial == b.serial && a.state == b.state && a.position == b.position &&
         a.from == b.from && a.to == b.to && a.path == b.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  helper::Request request;
  std::string error;
  if (helper::ParseRequest(line, request, error)) {
    std::string again = helper::FormatRequest(request);
    helper::Request reparsed;
    if (again.empty() || again.size() >= helper::kMaxLine ||
        !helper::ParseRequest(again, reparsed, error) || !Same(request, reparsed)) {
      __builtin_trap();
    }
  } else if (error.empty()) {
    __builtin_trap();
  }
  helper::Status status;
  if (helper::ParseStatus(line, status)) {
    helper::Status reparsed;
    if (!helper::ParseStatus(helper::FormatStatus(status), reparsed) || !Same(status, reparsed)) {
      __builtin_trap();
    }
  }
  return 0;
}
