// libFuzzer target: the resource compiler on arbitrary script text. A compile either succeeds
// or reports "FILE:LINE: what is wrong" for the script.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/rc_fuzz_" + std::to_string(getpid()) + ".rc";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  rc::Options options;
  options.input = path;
  rc::Output output;
  std::string error;
  if (!rc::Compile(options, output, error) && error.rfind(path + ":", 0) != 0) __builtin_trap();
  return 0;
}
