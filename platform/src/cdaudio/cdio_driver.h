// The libcdio driver: a CD drive or a disc image, played digitally through the audio output or,
// on a drive that offers it, through the drive's own analog output.
//
// Settings come from the driver's own section of system.ini, "[mcicda.drv]":
//   Image=PATH      a disc image to play (CUE/BIN or another format libcdio reads)
//   Device=PATH     a drive (default: the first drive found)
//   Playback=analog the drive's own audio output instead of digital playback
//   Paranoia=0|1|2  digital reads from a drive: plain, verified overlapping (default), full
//   ReadSpeed=N     read speed to ask of a drive (default: the drive's own)
// With nothing configured and no drive, the demo disc is played: $SPINDEX_DEMO_DISC when set,
// else the one installed beside the driver, else the one of the build tree.
#pragma once

#include <memory>
#include <string>

#include "cdaudio/device.h"

namespace cdaudio {

std::shared_ptr<Driver> MakeCdioDriver();

// Where the demo disc is looked for (the first of the places above that is set or exists).
std::string DemoDiscPath();

}  // namespace cdaudio
