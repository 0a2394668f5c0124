// spindex-helpc IN OUT: checks the help source IN and writes its compiled form to OUT. Every
// fault is reported as "IN:LINE: what is wrong" and makes the run fail without writing OUT.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "help/compiled.h"
#include "help/source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: spindex-helpc SOURCE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read the file\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const help::ParseResult parsed = help::ParseSource(text);
  for (const help::Fault& f : parsed.faults) {
    std::fprintf(stderr, "%s:%d: %s\n", argv[1], f.line, f.what.c_str());
  }
  if (!parsed.faults.empty()) return 1;
  const std::string image = help::Compile(parsed.doc);
  // Written beside the output and renamed over it, so a failed write leaves no partial file.
  const std::string temporary = std::string(argv[2]) + ".tmp";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
  out.close();
  if (!out || std::rename(temporary.c_str(), argv[2]) != 0) {
    std::remove(temporary.c_str());
    std::fprintf(stderr, "%s: cannot write the file\n", argv[2]);
    return 1;
  }
  return 0;
}
