// Starting a program on the desktop host.
#pragma once

namespace host {

// Installs the SDL host and calls the program's WinMain with the arguments joined by blanks as
// its command line. Returns WinMain's result (1 instead of 0 when a profile file could not be
// saved), or 1 when there is no display.
//
// No thread may be started before the display is open: opening it, Xlib reads its compose table
// one character at a time with getc, which takes a lock per character once the process has a
// second thread (about 5 ms more to the first frame). What would start threads of its own goes in
// `displayOpened`, called once the display is open and before WinMain.
int RunOnSdl(int argc, char** argv, void (*displayOpened)() = nullptr);

}  // namespace host
