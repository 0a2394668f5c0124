// Source locations and the first fault of a compilation.
#pragma once

#include <string>

namespace rc {

struct Location {
  const std::string* file = nullptr;  // owned by the preprocessor; lives for the compilation
  int line = 0;
};

// Keeps the first fault reported; later reports are dropped, so a parser can go on returning
// empty results after a fault and stop at its next check.
class Diagnostics {
 public:
  void Fail(const Location& where, const std::string& what);
  void Fail(const std::string& what);  // a fault that belongs to no line
  bool ok() const { return message_.empty(); }
  // "FILE:LINE: what is wrong", or "" while there is no fault.
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

}  // namespace rc
