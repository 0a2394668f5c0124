/*
 * Finds the track at an address, and answers for drivers that have no dialog.
 */
#include "cdaudio/device.h"

namespace cdaudio {

int Device::CurrentTrack() {
  Toc toc;
  if (!GetToc(toc)) return 0;
  return TrackAt(toc, Position());
}

LRESULT Driver::Configure(HWND, const DRVCONFIGINFO&) {
  return DRVCNF_CANCEL;
}

int TrackAt(const Toc& toc, std::uint32_t address) {
  if (toc.tracks.empty()) return 0;
  // Searched from the end: with starts 150 and 5000, address 4999 takes i from 2 to 1.
  std::size_t i = toc.tracks.size();
  while (i > 1 && address < toc.tracks[i - 1].start) --i;
  return static_cast<int>(i);
}

}  // namespace cdaudio
