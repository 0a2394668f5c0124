// The CD-audio driver interface: what the MCI layer asks of a drive.
//
// Addresses are absolute frames (75 a second) as on a disc: LSN + 150, so the first track of a
// disc usually starts at address 150 (00:02:00). Ranges are half-open, [from, to).
//
// A driver provides Open; a device provides every pure virtual below. The MCI layer calls a
// device only from the program's thread, one call at a time, and calls Poll before each command.
// A device may run threads of its own; it reports the end of a play through the end listener,
// from any thread, and must not be called back from inside the listener.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win/driver.h"
#include "win/windef.h"

namespace cdaudio {

constexpr std::uint32_t kFramesPerSecond = 75;
constexpr std::uint32_t kBytesPerFrame = 2352;  // 588 stereo samples of 16 bits
constexpr std::uint32_t kLeadIn = 150;          // address of LSN 0

struct Track {
  std::uint32_t start = 0;   // address of the track's first frame
  std::uint32_t frames = 0;  // length
};

// The audio part of a disc. Tracks are numbered from 1 (tracks[0] is track 1); a data track is
// not listed, and end is where the audio ends.
struct Toc {
  std::vector<Track> tracks;
  std::uint32_t end = 0;
};

// The CD-Text fields a device may know.
enum class TextField { Title, Performer };

enum class Mode { NotReady, Open, Stopped, Playing, Paused, Seeking };

enum class PlayEnd {
  Finished,  // the last frame of the range has been heard
  Failed,    // the device could not go on (unreadable disc, disc removed)
};

// Told of a play that ended by itself; token is the one given to Play.
using EndListener = std::function<void(std::uint64_t token, PlayEnd how)>;

// The end of a play passed on to the listener set, for the devices and the playback engines.
class EndReporter {
 public:
  // Told when a play ends by itself, from any thread.
  void SetEndListener(EndListener listener) { listener_ = std::move(listener); }

 protected:
  void ReportEnd(std::uint64_t token, PlayEnd how) const {
    if (listener_) listener_(token, how);
  }

 private:
  EndListener listener_;
};

class Device : public EndReporter {
 public:
  virtual ~Device() = default;

  // Lets time-driven events happen now (a play reaching its end, a disc change).
  virtual void Poll() {}
  virtual bool MediaPresent() = 0;
  // The table of contents; false when no disc is ready.
  virtual bool GetToc(Toc& toc) = 0;
  virtual Mode GetMode() = 0;
  // The address being heard while playing, else where playback stands.
  virtual std::uint32_t Position() = 0;
  // The 1-based number of the track at Position; 0 without a disc.
  virtual int CurrentTrack();
  // Plays [from, to) of the audio, replacing any play in progress; returns 0 or an MCIERR_ code.
  // The MCI layer has checked the range against the table of contents.
  virtual DWORD Play(std::uint32_t from, std::uint32_t to, std::uint64_t token) = 0;
  // Stops; the position stays where playback was.
  virtual DWORD Stop() = 0;
  virtual DWORD SetDoor(bool open) = 0;
  // The CD-Text of 1-based track (0: the disc) as the disc holds it; empty when there is none.
  virtual std::string Text(int /*track*/, TextField /*field*/) { return {}; }
};

class Driver {
 public:
  virtual ~Driver() = default;

  // Opens the drive; exclusive when shareable is false. Returns 0 and the device, or an MCIERR_
  // code: MCIERR_CANNOT_LOAD_DRIVER when there is no drive or image to use,
  // MCIERR_MUST_USE_SHAREABLE when another holder refuses to share.
  virtual DWORD Open(bool shareable, std::unique_ptr<Device>& device) = 0;

  // The configuration dialog: CanConfigure answers DRV_QUERYCONFIGURE, Configure DRV_CONFIGURE
  // with a DRVCNF_ code. A driver without a dialog keeps these defaults.
  virtual bool CanConfigure() { return false; }
  virtual LRESULT Configure(HWND owner, const DRVCONFIGINFO& info);
};

// The 1-based number of the last track of toc that starts at or before address (track 1 for an
// address before it); 0 for a disc without tracks.
int TrackAt(const Toc& toc, std::uint32_t address);

}  // namespace cdaudio
