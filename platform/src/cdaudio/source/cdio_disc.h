// A disc: a CD drive through libcdio, a CUE sheet with the files it names (sheet_image.h), or
// another image libcdio reads (cdrdao TOC, NRG). Table of contents, presence, tray, audio reads and
// a drive's own analog playback.
//
// Every call is safe from any thread. Calls that use the drive are serialised; reads may take
// long on a drive (retries), so Refresh skips its checks while one is in progress, and the
// questions about the disc (Present, TrayOpen, GetToc) never wait for the drive.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cdaudio/device.h"
#include "cdaudio/source/image_files.h"

namespace cdaudio {

struct DiscSource {
  std::string path;
  bool image = false;
  int paranoia = 1;   // drives: 0 plain reads, 1 verified overlapping reads, 2 full
  int readSpeed = 0;  // drives: read speed to ask for (0: leave the drive's)
  bool lock = true;   // take the holder's lock on the drive or image file
};

// What a drive's own playback reports.
struct AnalogStatus {
  Mode mode = Mode::Stopped;
  std::uint32_t address = 0;
  bool completed = false;  // the last play reached its end
  bool failed = false;
};

class CdioDisc {
 public:
  // The disc's CD-Text, the disc first and then each audio track: title, then performer.
  using CdText = std::vector<std::array<std::string, 2>>;

  // Opens the drive or image; exclusive unless shareable (without source.lock: neither, the
  // holders' locks are not looked at). Returns 0, or
  // MCIERR_CANNOT_LOAD_DRIVER (cannot be opened or read; why, when given, says what is wrong with
  // an image), MCIERR_MUST_USE_SHAREABLE (another holder refuses to share).
  static DWORD Open(const DiscSource& source, bool shareable, std::unique_ptr<CdioDisc>& disc,
                    std::string* why = nullptr);
  ~CdioDisc();
  CdioDisc(const CdioDisc&) = delete;
  CdioDisc& operator=(const CdioDisc&) = delete;

  // Looks for a disc change: the image file replaced or gone, a drive's tray or media changed.
  void Refresh();
  bool Present();
  bool TrayOpen();
  bool GetToc(Toc& toc);
  // Why an image that is there is no disc to play ("\"a.flac\" is 48000 Hz, not 44100 Hz"); empty
  // when it plays.
  std::string Problem();
  // The disc's CD-Text for 1-based track (0: the disc), as libcdio or the sheet gives it; empty
  // when none.
  std::string Text(int track, TextField field);
  DWORD SetTray(bool open);
  // An image: the files it was last loaded from (empty when they were not all there).
  DiscIdentity Identity();
  // Whether identity is that of the files last loaded (compared without a copy).
  bool HasIdentity(const DiscIdentity& identity);
  bool IsImage() const { return source_.image; }
  const DiscSource& Source() const { return source_; }

  // Reads count frames from address into out (count * kBytesPerFrame bytes).
  bool Read(std::uint32_t address, std::uint32_t count, std::uint8_t* out);

  // A drive's analog playback; images answer MCIERR_UNSUPPORTED_FUNCTION or an empty status.
  DWORD AnalogPlay(std::uint32_t from, std::uint32_t to);
  DWORD AnalogStop();
  AnalogStatus AnalogQuery();

 private:
  struct Handle;
  CdioDisc(DiscSource source, int lockFd);
  // Both need io_ held.
  bool Load();
  bool LoadSheet(std::unique_ptr<Handle> handle);
  void SetState(Toc toc, bool present, bool trayOpen, CdText text = {});
  void SetIdentity(DiscIdentity identity);
  void SetProblem(std::string why);

  DiscSource source_;
  int lockFd_ = -1;
  std::mutex io_;  // the libcdio handle
  std::unique_ptr<Handle> handle_;

  std::mutex state_;  // what is known of the disc
  Toc toc_;
  CdText text_;
  bool present_ = false;
  bool trayOpen_ = false;
  DiscIdentity identity_;
  std::string problem_;
};

}  // namespace cdaudio
