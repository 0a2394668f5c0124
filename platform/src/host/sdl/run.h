// Starting a program on the desktop host.
#pragma once

namespace host {

// Installs the SDL host and calls the program's WinMain with the arguments joined by blanks as
// its command line. Returns WinMain's result (1 instead of 0 when a profile file could not be
// saved), or 1 when there is no display.
//
// No thread may be started before the display is open: opening it, Xlib reads its compose table
// one character at a time with getc, which takes a lock per character once the process has a
// second thread (about 5 ms more to the first frame). What the first window does not need goes in
// `startedUp`, called on the program's thread when it first waits for input, its first window on
// the screen.
int RunOnSdl(int argc, char** argv, void (*startedUp)() = nullptr);

}  // namespace host
