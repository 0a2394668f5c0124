// The player's entry point: the informational options, the desktop additions, then the player on
// the SDL host.
#include <cstdio>

#include "app/info_options.h"
#include "desktop/mpris.h"
#include "host/sdl/run.h"

int main(int argc, char** argv) {
  if (app::AnswerInfoOption(argc, argv, stdout)) return 0;
  // On a thread of its own, started once the first window is on the screen: the window does not
  // wait for the bus.
  return host::RunOnSdl(argc, argv, desktop::StartMpris);
}
