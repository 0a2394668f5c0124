// The libcdio driver: a CD drive or a disc image, played digitally through the audio output or,
// on a drive that offers it, through the drive's own analog output.
//
// Settings come from the driver's own section of system.ini (settings.h); its configuration
// dialog (config_dialog.h) changes them. With nothing configured and no drive, the demo disc is
// played: $SPINDEX_DEMO_DISC when set, else the one installed beside the driver, else the one of
// the build tree. Digital playback runs in the driver's helper process (helper.h), unless an
// audio output factory is installed (output/audio_output.h): then it runs in this process.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cdaudio/device.h"

namespace cdaudio {

std::shared_ptr<Driver> MakeCdioDriver();

// The drives libcdio finds; none, without asking it, when the kernel knows none.
std::vector<std::string> Drives();

// Where the demo disc is looked for (the first of the places above that is set or exists).
std::string DemoDiscPath();

}  // namespace cdaudio
