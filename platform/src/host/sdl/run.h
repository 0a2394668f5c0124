// Starting a program on the desktop host.
#pragma once

namespace host {

// Installs the SDL host and calls the program's WinMain with the arguments joined by blanks as
// its command line. Returns WinMain's result, or 1 when there is no display.
int RunOnSdl(int argc, char** argv);

}  // namespace host
