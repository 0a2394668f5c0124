// Finding the CD-audio driver the way the platform installs it: section "mci" of system.ini
// names a driver file, which must be in the system directory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cdaudio/device.h"

namespace mci {

// The driver behind key of section in system.ini (def when the key is missing). Returns 0 and
// the driver, or MCIERR_INVALID_DEVICE_NAME (the entry names no driver we know) or
// MCIERR_FILE_NOT_FOUND (the driver file is not in the system directory).
DWORD LoadDriver(const char* section, const char* key, const char* def,
                 std::shared_ptr<cdaudio::Driver>& driver);

// The CD-audio device's driver: key "CDAudio" of section "mci", taken as "mcicda.drv" when it is
// missing. A system.ini that does not exist is first made with that entry; one that exists is
// never added to. Errors as LoadDriver.
DWORD LoadCdAudioDriver(std::shared_ptr<cdaudio::Driver>& driver);

// The names of the installed CD-audio devices: the keys of section "mci" that name one
// ("CDAudio", "CDAudio1", ...), as written in the file.
std::vector<std::string> InstalledCdAudioDevices();

}  // namespace mci
