/*
 * Converts between packed MCI times and disc addresses, which are frame counts from the start of
 * the disc. ToAddress first turns the value into such a count and then checks it once against the
 * range of the audio; FromAddress and FromLength go the other way. Divisions round down, so a trip
 * to milliseconds and back can lose a frame.
 */
#include "mci/time_format.h"

namespace mci {
namespace {

constexpr std::uint32_t kFramesPerMinute = 60 * cdaudio::kFramesPerSecond;

DWORD Msf(std::uint32_t frames) {
  return MCI_MAKE_MSF(frames / kFramesPerMinute, frames / cdaudio::kFramesPerSecond % 60,
                      frames % cdaudio::kFramesPerSecond);
}

bool MsfFrames(DWORD minutes, DWORD seconds, DWORD frames, std::uint32_t& out) {
  if (seconds >= 60 || frames >= cdaudio::kFramesPerSecond) return false;
  // At 75 frames a second, 2:03:10 gives 9000 + 225 + 10 = 9235.
  out = minutes * kFramesPerMinute + seconds * cdaudio::kFramesPerSecond + frames;
  return true;
}

}  // namespace

bool IsCdTimeFormat(DWORD format) {
  return format == MCI_FORMAT_MSF || format == MCI_FORMAT_TMSF || format == MCI_FORMAT_MILLISECONDS;
}

bool ToAddress(DWORD format, DWORD value, const cdaudio::Toc& toc, std::uint32_t& address) {
  std::uint32_t at = 0;
  switch (format) {
    case MCI_FORMAT_MSF:
      if (!MsfFrames(MCI_MSF_MINUTE(value), MCI_MSF_SECOND(value), MCI_MSF_FRAME(value), at)) {
        return false;
      }
      break;
    case MCI_FORMAT_TMSF: {
      DWORD track = MCI_TMSF_TRACK(value);
      std::uint32_t offset = 0;
      if (track < 1 || track > toc.tracks.size() ||
          !MsfFrames(MCI_TMSF_MINUTE(value), MCI_TMSF_SECOND(value), MCI_TMSF_FRAME(value),
                     offset)) {
        return false;
      }
      at = toc.tracks[track - 1].start + offset;
      break;
    }
    case MCI_FORMAT_MILLISECONDS:
      // The 64-bit product keeps large values from wrapping before the division.
      at = static_cast<std::uint32_t>(std::uint64_t{value} * cdaudio::kFramesPerSecond / 1000);
      break;
    default:
      return false;
  }
  if (toc.tracks.empty() || at < toc.tracks[0].start || at > toc.end) return false;
  address = at;
  return true;
}

DWORD FromAddress(DWORD format, std::uint32_t address, const cdaudio::Toc& toc) {
  switch (format) {
    case MCI_FORMAT_TMSF: {
      int track = cdaudio::TrackAt(toc, address);
      if (track == 0) return 0;
      std::uint32_t start = toc.tracks[track - 1].start;
      // An address before the track's start gives 0, as the unsigned difference would wrap.
      DWORD msf = Msf(address > start ? address - start : 0);
      // The track takes the low byte, then minute, second and frame: track 3 at 1:02:05 is
      // 0x05020103.
      return static_cast<DWORD>(track) | msf << 8;
    }
    case MCI_FORMAT_MILLISECONDS:
      // At 75 frames a second, address 151 becomes 2013 ms, which ToAddress turns into 150.
      return static_cast<DWORD>(std::uint64_t{address} * 1000 / cdaudio::kFramesPerSecond);
    default:
      return Msf(address);
  }
}

DWORD FromLength(DWORD format, std::uint32_t frames) {
  if (format == MCI_FORMAT_MILLISECONDS) {
    return static_cast<DWORD>(std::uint64_t{frames} * 1000 / cdaudio::kFramesPerSecond);
  }
  return Msf(frames);
}

}  // namespace mci
