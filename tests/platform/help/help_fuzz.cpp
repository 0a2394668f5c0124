// libFuzzer target: the compiled help file decoder on arbitrary bytes, once as they are and once
// with the header made right for the rest, so that mutated payloads get past the checksum. A
// decoded document must pass the help file checks and compile back to the image it came from.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "help/compiled.h"

namespace {

void DecodeAndCheck(std::string_view image) {
  help::Document doc;
  std::string error;
  if (help::Decode(image, doc, error) &&
      (!help::Check(doc).empty() || help::Compile(doc) != image)) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  DecodeAndCheck(bytes);
  DecodeAndCheck(help::ImageOf(bytes.substr(std::min(size, help::kImageHeaderSize))));
  return 0;
}
