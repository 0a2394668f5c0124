/*
 * Formats the first fault into message_, whose being non-empty is itself the flag that blocks
 * later reports.
 */
#include "diagnostics.h"

namespace rc {

void Diagnostics::Fail(const Location& where, const std::string& what) {
  if (!ok()) return;
  message_ = (where.file != nullptr ? *where.file : std::string("?")) + ":" +
             std::to_string(where.line) + ": " + what;
}

void Diagnostics::Fail(const std::string& what) {
  if (ok()) message_ = what;
}

}  // namespace rc
