// Starting a program on the desktop host.
#pragma once

namespace host {

// Installs the SDL host and calls the program's WinMain with the arguments joined by blanks as
// its command line. Returns WinMain's result (1 instead of 0 when a profile file could not be
// saved), or 1 when there is no display.
int RunOnSdl(int argc, char** argv);

}  // namespace host
