#include "host/sdl/run.h"

#include <string>
#include <vector>

#include "gdi/objects.h"
#include "host/sdl/sdl_host.h"
#include "profile/report.h"
#include "profile/store.h"
#include "win/windows.h"

namespace host {

int RunOnSdl(int argc, char** argv, void (*startedUp)()) {
  // What the first frame does not need waits until the program first waits for input: its
  // threads would take the loader's lock and the processor from the way to the first frame.
  auto firstWait = [startedUp] {
    gdi::SettleStockFontFaces();
    if (startedUp != nullptr) startedUp();
  };
  if (!InstallSdl(firstWait)) return 1;
  // The fonts are loaded on a thread of their own while WinMain opens the device and reads the
  // settings: the first window's text needs them.
  gdi::StartLoadingStockFonts();
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  // WinMain may write into its command line, so it gets a buffer of its own.
  std::vector<char> commandLine(line.begin(), line.end());
  commandLine.push_back('\0');
  int status = WinMain(1, 0, commandLine.data(), SW_SHOWNORMAL);
  profile::CommitPending();  // the writes made after the last message, at shutdown
  // A run that could not save what it was told to save does not end as a clean one.
  if (status == 0 && profile::AnyWriteFailed()) status = 1;
  return status;
}

}  // namespace host
