// Whether the kernel knows any CD drive, read from its CD layer's own list, which every drive
// libcdio can use is in: asking libcdio costs a look at some sixty device names and the mount
// tables, a start-up cost that a machine without a drive (most of them) need not pay.
#pragma once

#include <string>

namespace cdaudio {

// True when the kernel surely has no CD drive: its CD layer lists none in
// SYS_DEV/cdrom/info, or the layer is not loaded (SYS_DEV is there, SYS_DEV/cdrom is not).
// False when it has one or cannot tell (no SYS_DEV, an unreadable or unknown list).
bool KernelHasNoCdDrive(const std::string& sysDev = "/proc/sys/dev");

}  // namespace cdaudio
