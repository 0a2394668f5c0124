// The libcdio driver's settings: its own section "[mcicda.drv]" of system.ini.
//   Image=PATH      a disc image to play (CUE/BIN or another format libcdio reads)
//   Device=PATH     a drive (default: the first drive found)
//   Playback=analog the drive's own audio output instead of digital playback
//   Paranoia=0|1|2  digital reads from a drive: plain, verified overlapping (default), full
//   ReadSpeed=N     read speed to ask of a drive (default 0: the drive's own)
#pragma once

#include <string>

namespace cdaudio {

struct Settings {
  std::string image;   // "" unless an image is chosen
  std::string device;  // "" for the first drive found
  bool analog = false;
  int paranoia = 1;
  int readSpeed = 0;
};

Settings ReadSettings();
// Writes every key; the keys of the choices not taken (Image, Device) are removed.
void WriteSettings(const Settings& settings);

}  // namespace cdaudio
