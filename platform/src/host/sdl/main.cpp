// The entry point of the desktop programs: the SDL host, then the program's WinMain.
#include <string>
#include <vector>

#include "host/sdl/sdl_host.h"
#include "win/windows.h"

int main(int argc, char** argv) {
  if (!host::InstallSdl()) return 1;
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  // WinMain may write into its command line, so it gets a buffer of its own.
  std::vector<char> commandLine(line.begin(), line.end());
  commandLine.push_back('\0');
  return WinMain(1, 0, commandLine.data(), SW_SHOWNORMAL);
}
