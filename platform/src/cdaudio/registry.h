// Which driver stands behind the driver file "mcicda.drv".
#pragma once

#include <memory>

#include "cdaudio/device.h"

namespace cdaudio {

// The installed driver; the libcdio driver until something else is installed.
std::shared_ptr<Driver> CurrentDriver();
// Installs a driver (tests and the scenario runner install the simulated drive); null puts the
// libcdio driver back. Devices already open keep the driver that opened them.
void InstallDriver(std::shared_ptr<Driver> driver);

}  // namespace cdaudio
