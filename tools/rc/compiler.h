// The resource compiler as functions: a script in, the compiled tables or a C++ source out.
#pragma once

#include <string>
#include <vector>

#include "script.h"

namespace rc {

struct Options {
  std::string input;                     // the script
  std::vector<std::string> includeDirs;  // searched for #include after the including file's folder
  unsigned instance = 1;                 // the instance handle the resources register under
};

struct Output {
  std::string source;                     // the generated C++ source
  std::vector<std::string> dependencies;  // every file read: script, includes, bitmaps, icons
};

// Reads and checks the script. On a fault returns false with error "FILE:LINE: what is wrong".
bool ReadScript(const Options& options, Script& script, std::vector<std::string>& dependencies,
                std::string& error);

// ReadScript, then the C++ source of the script.
bool Compile(const Options& options, Output& output, std::string& error);

}  // namespace rc
