// A disc laid out from a CUE sheet and the files it names: each file's frames one after the
// other in the sheet's order, with the silence of PREGAP and POSTGAP lines where they stand.
// Tracks start at their INDEX 01; a pregap held in a file (INDEX 00) is part of the disc before
// its track, so the table of contents reads as a drive would give it for the same disc.
//
// Used from one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cdaudio/source/cue_sheet.h"
#include "cdaudio/source/sample_file.h"

namespace cdaudio {

class SheetImage {
 public:
  struct Track {
    std::uint32_t lsn = 0;  // where its INDEX 01 lies on the disc
    bool audio = true;
  };

  // Reads the sheet and opens every file it names (only regular files, looked up from the
  // sheet's folder; a file that starts as a WAV, FLAC or AIFF file does is read as one, whatever
  // its FILE line's type). nullptr, with why set to a sentence for the user, when the sheet cannot
  // be read, a file is missing or not CD audio, or a track lies beyond the end of its file.
  static std::unique_ptr<SheetImage> Open(const std::string& sheetPath, std::string& why);

  const CueSheet& Sheet() const { return sheet_; }
  const std::vector<Track>& Tracks() const { return tracks_; }
  // The disc's length in frames: where its last track ends.
  std::uint32_t Frames() const { return frames_; }

  // Reads count frames from lsn; silence where no file holds them.
  bool Read(std::uint32_t lsn, std::uint32_t count, std::uint8_t* out);

 private:
  // A run of the disc: frames of one file, or silence.
  struct Piece {
    std::uint32_t lsn = 0;
    std::uint32_t frames = 0;
    int file = -1;  // -1: silence
    std::uint32_t position = 0;
  };

  SheetImage() = default;
  bool Lay(std::string& why);

  CueSheet sheet_;
  std::vector<std::unique_ptr<SampleFile>> files_;
  std::vector<Piece> pieces_;
  std::vector<Track> tracks_;
  std::uint32_t frames_ = 0;
};

}  // namespace cdaudio
