// libFuzzer target: the BMP and ICO decoders on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "resource/image.h"

// Runs both decoders on the same input and traps when one reports success with buffers of the
// wrong size: width times height pixels for a BMP, 32 x 32 pixels and mask entries for an ICO.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const unsigned char> bytes(data, size);
  resource::Image image;
  std::string error;
  if (resource::DecodeBmp(bytes, image, error) &&
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    __builtin_trap();
  }
  if (resource::DecodeIco(bytes, image, error) &&
      (image.pixels.size() != 32 * 32 || image.mask.size() != 32 * 32)) {
    __builtin_trap();
  }
  return 0;
}
