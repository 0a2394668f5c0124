// The CD-audio driver's playback helper: started by the driver, see cdaudio/helper/helper.h.
#include "cdaudio/helper/helper.h"

int main(int argc, char** argv) {
  return cdaudio::helper::RunHelper(argc, argv);
}
