// Conversions between disc addresses and the device's time formats (MSF, TMSF, milliseconds).
//
// MSF and milliseconds count from the start of the disc (track 1 usually at 00:02:00); TMSF
// counts from the start of its track. Lengths are MSF in the TMSF format.
#pragma once

#include <cstdint>

#include "cdaudio/device.h"
#include "win/mmsystem.h"

namespace mci {

bool IsCdTimeFormat(DWORD format);
// The address of a position given in format; false when it names no place on the disc (a track
// that does not exist, seconds or frames out of range, beyond the end of the audio).
bool ToAddress(DWORD format, DWORD value, const cdaudio::Toc& toc, std::uint32_t& address);
DWORD FromAddress(DWORD format, std::uint32_t address, const cdaudio::Toc& toc);
DWORD FromLength(DWORD format, std::uint32_t frames);

}  // namespace mci
