// The playback engine of a libcdio device: plays ranges of a disc and reports where it stands.
//
// An engine must provide every pure virtual below; the device calls them on the program's
// thread. Digital playback normally runs in the driver's helper process, so that it goes on
// after the device is closed.
#pragma once

#include <cstdint>
#include <memory>

#include "cdaudio/device.h"
#include "cdaudio/output/audio_output.h"
#include "cdaudio/source/cdio_disc.h"

namespace cdaudio {

class Playback : public EndReporter {
 public:
  virtual ~Playback() = default;

  // Plays [from, to), replacing any play in progress. 0 or an MCIERR_ code.
  virtual DWORD Start(std::uint32_t from, std::uint32_t to, std::uint64_t token) = 0;
  // Stops; a stopped play reports no end.
  virtual void Stop() = 0;
  virtual Mode GetMode() = 0;
  // The address being heard while playing, else where playback stopped or ended (0 before the
  // first play).
  virtual std::uint32_t Position() = 0;
  // Lets the engine notice what happened since the last call.
  virtual void Poll() {}
  // The software volume, 0.0 to 1.0, of an engine that makes the samples itself; an engine whose
  // sound comes from the drive ignores it.
  virtual void SetVolume(double) {}
};

// Reads the samples on a thread of its own, 1.5 to 2.5 s ahead, and sends them to output.
// Positions come from what the output has played.
std::unique_ptr<Playback> MakeDigitalPlayback(std::shared_ptr<CdioDisc> disc,
                                              std::unique_ptr<AudioOutput> output);
// Plays digitally in the driver's helper process (helper.h), which goes on after this engine is
// gone; the status is the helper's, asked at most every 100 ms and extrapolated in between.
// Calls wait on the helper for at most 30 ms; without a usable helper the play runs in this
// process (on disc, which must be open).
std::unique_ptr<Playback> MakeRemotePlayback(std::shared_ptr<CdioDisc> disc);
// Lets the drive play through its own audio output; the end is noticed at Poll.
std::unique_ptr<Playback> MakeAnalogPlayback(std::shared_ptr<CdioDisc> disc);

}  // namespace cdaudio
