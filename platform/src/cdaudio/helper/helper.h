// The playback helper: a small process of the libcdio driver that reads the disc and feeds the
// audio output, so that a digital play goes on after the program that started it has closed the
// device, as a drive's own playback does. Programs reach it through the socket of
// helper/socket.h with the protocol of helper/protocol.h.
#pragma once

#include <string>

namespace cdaudio::helper {

// Where the volume of digital playback is kept, in per mille: the helper starts its plays at it,
// the desktop's media controls write it.
inline constexpr char kVolumeFile[] = "SPINDEX.INI";
inline constexpr char kVolumeSection[] = "Desktop";
inline constexpr char kVolumeKey[] = "Volume";

// The helper's main: "--socket PATH". Serves until nothing has played for the idle time
// (SPINDEX_CDPLAYD_IDLE_MS, default 60 s) or its socket file is removed or replaced. Returns 0
// also when another helper already listens there.
int RunHelper(int argc, char** argv);

// The helper program: beside the driver file in the system directory, else the build tree's.
std::string HelperProgram();

// Starts a helper for path in a process of its own (not a child of this one) and returns once
// it was started; false when the program cannot be run.
bool StartHelper(const std::string& socketPath);

}  // namespace cdaudio::helper
