// The samples of one file a disc image is made of, read as CD frames: 2352 bytes each, 588
// stereo samples of 16 bits, little-endian, left first.
//
// A sample file is used from one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace cdaudio {

class SampleFile {
 public:
  virtual ~SampleFile() = default;
  // The frames the file holds; a partial last frame counts, the rest of it silence.
  virtual std::uint32_t Frames() const = 0;
  // Reads count frames from frame into out (count * 2352 bytes); false when the file cannot be
  // read there (cut short, damaged).
  virtual bool Read(std::uint32_t frame, std::uint32_t count, std::uint8_t* out) = 0;
};

// Both take the open descriptor of a regular file and close it. They answer nullptr, with why
// set to the reason in a few words ("is 48000 Hz, not 44100 Hz"), for a file that cannot be
// read as CD audio.

// Raw sectors, as a BIN holds them; bigEndian for samples stored high byte first. Sectors of
// another size than 2352 bytes (a data track's) count as frames but cannot be read.
std::unique_ptr<SampleFile> OpenRawSamples(int fd, bool bigEndian, std::uint32_t sectorBytes,
                                           std::string& why);

// A sound file (WAV, FLAC, AIFF, ...) of 44.1 kHz 16-bit stereo samples, read through libsndfile.
std::unique_ptr<SampleFile> OpenSoundFile(int fd, std::string& why);

}  // namespace cdaudio
