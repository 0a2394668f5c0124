// The entry point of the desktop programs that need nothing before the host: the SDL host, then
// the program's WinMain.
#include "host/sdl/run.h"

int main(int argc, char** argv) {
  return host::RunOnSdl(argc, argv);
}
