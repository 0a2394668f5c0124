// spindex-rc IN.rc OUT.cpp [--include DIR]... [--instance N] [--depfile FILE]
//
// Compiles a resource script into a C++ source. A fault in the script is reported on stderr as
// "FILE:LINE: what is wrong" with exit status 1; nothing is written then.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "compiler.h"

namespace {

constexpr const char* kUsage =
    "usage: spindex-rc IN.rc OUT.cpp [--include DIR]... [--instance N] [--depfile FILE]\n";

// Writes text to path through a temporary file, so a failed run never leaves half a file.
bool WriteFile(const std::string& path, const std::string& text) {
  std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

std::string EscapeForMake(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#' || c == '\\') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  rc::Options options;
  std::vector<std::string> positional;
  std::string depfile;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if ((arg == "--include" || arg == "--instance" || arg == "--depfile") && i + 1 < argc) {
      std::string value = argv[++i];
      if (arg == "--include") {
        options.includeDirs.push_back(value);
      } else if (arg == "--depfile") {
        depfile = value;
      } else {
        char* end = nullptr;
        unsigned long instance = std::strtoul(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || instance == 0 || instance > 0xFFFF) {
          std::fprintf(stderr, "spindex-rc: bad instance '%s'\n", value.c_str());
          return 2;
        }
        options.instance = static_cast<unsigned>(instance);
      }
    } else if (!arg.empty() && arg[0] == '-') {
      std::fputs(kUsage, stderr);
      return 2;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  options.input = positional[0];
  const std::string& outPath = positional[1];

  rc::Output output;
  std::string error;
  if (!rc::Compile(options, output, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (!WriteFile(outPath, output.source)) {
    std::fprintf(stderr, "spindex-rc: cannot write '%s'\n", outPath.c_str());
    return 1;
  }
  if (!depfile.empty()) {
    std::string rule = EscapeForMake(outPath) + ":";
    for (const std::string& dep : output.dependencies) rule.append(" ").append(EscapeForMake(dep));
    if (!WriteFile(depfile, rule + "\n")) {
      std::fprintf(stderr, "spindex-rc: cannot write '%s'\n", depfile.c_str());
      return 1;
    }
  }
  return 0;
}
