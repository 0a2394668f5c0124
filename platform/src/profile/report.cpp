/*
 * Prints failed saves to standard error and counts them; the count decides both whether a message
 * box is shown and what AnyWriteFailed answers.
 */
#include "profile/report.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "host/host.h"
#include "win/dialog.h"
#include "win/window.h"

namespace profile {

namespace {

int& Failures() {
  static int failures = 0;
  return failures;
}

}  // namespace

void ReportWriteFailure(const WriteFailure& failure, bool box) {
  std::fprintf(stderr, "%s: cannot save %s: %s\n", program_invocation_short_name,
               failure.path.c_str(), failure.reason.c_str());
  // The count rises before the other tests, so a first failure without a box still uses up the
  // only one.
  if (Failures()++ > 0 || !box || !host::Installed()) return;
  std::string text = "Changes could not be saved to\n" + failure.path + "\n\n" + failure.reason +
                     ".\n\nChanges made from now on may be lost too.";
  MessageBox(GetActiveWindow(), text.c_str(), "Cannot Save", MB_OK | MB_ICONEXCLAMATION);
}

bool AnyWriteFailed() {
  return Failures() > 0;
}

}  // namespace profile
