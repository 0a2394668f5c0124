/*
 * Reads 16-bit stereo sound files as CD frames through libsndfile, whose functions are looked up
 * at run time. OpenSoundFile loads the library, opens the descriptor and checks the format before
 * it builds a SoundFile, which then owns both the SNDFILE and the descriptor. Positions are
 * counted in samples per channel, what libsndfile calls frames, and converted at the edges. The
 * decoder's position is remembered between reads, so consecutive ones need no seek.
 */
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "base/shared_library.h"
#include "cdaudio/device.h"
#include "cdaudio/source/sample_file.h"

namespace cdaudio {
namespace {

// A stereo sample takes 4 bytes, two channels of 16 bits: 2352 / 4 = 588.
constexpr sf_count_t kSamplesPerFrame = kBytesPerFrame / 4;

// libsndfile, opened when the first sound file is.
struct Libsndfile {
  decltype(&sf_open_fd) open_fd = nullptr;
  decltype(&sf_close) close = nullptr;
  decltype(&sf_seek) seek = nullptr;
  decltype(&sf_readf_short) readf_short = nullptr;
};

const Libsndfile* LoadLibsndfile(std::string& why) {
  static base::SharedLibrary<Libsndfile> libsndfile(
      SPINDEX_LIBSNDFILE, "images made of WAV or FLAC files cannot be played",
      [](base::SymbolFinder& find, Libsndfile& f) {
        return find("sf_open_fd", f.open_fd) && find("sf_close", f.close) &&
               find("sf_seek", f.seek) && find("sf_readf_short", f.readf_short);
      });
  return libsndfile.Get(why);
}

class SoundFile : public SampleFile {
 public:
  SoundFile(const Libsndfile& sf, int fd, SNDFILE* file, sf_count_t samples)
      : sf_(sf), fd_(fd), file_(file), samples_(samples) {}
  ~SoundFile() override {
    // The SNDFILE goes first, while the descriptor it reads from is still open.
    sf_.close(file_);
    ::close(fd_);
  }
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;

  std::uint32_t Frames() const override {
    return static_cast<std::uint32_t>((samples_ + kSamplesPerFrame - 1) / kSamplesPerFrame);
  }

  bool Read(std::uint32_t frame, std::uint32_t count, std::uint8_t* out) override {
    const sf_count_t from = sf_count_t{frame} * kSamplesPerFrame;
    const sf_count_t size = sf_count_t{count} * kSamplesPerFrame;
    if (from + size > sf_count_t{Frames()} * kSamplesPerFrame) return false;
    // Decoders seek slowly (FLAC looks for a frame and decodes up to the sample): only on a jump.
    if (from != next_ && sf_.seek(file_, from, SEEK_SET) != from) {
      // The decoder's position is unknown after a failure; -1 matches no from, so the next read
      // has to seek.
      next_ = -1;
      return false;
    }
    // Only the last frame can be short: of 1000 samples, frame 1 starts at 588, so 412 are read
    // and 176 padded.
    const sf_count_t wanted = std::min(size, samples_ - from);
    buffer_.resize(static_cast<std::size_t>(size) * 2);
    if (sf_.readf_short(file_, buffer_.data(), wanted) != wanted) {
      next_ = -1;
      return false;
    }
    next_ = from + wanted;
    // buffer_ is reused and resize keeps old values, so the tail would otherwise repeat samples of
    // an earlier read.
    std::fill(buffer_.begin() + wanted * 2, buffer_.end(), 0);
    // libsndfile delivers shorts in the machine's byte order, while out must be little-endian.
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(out, buffer_.data(), buffer_.size() * 2);
    } else {
      for (std::size_t i = 0; i < buffer_.size(); ++i) {
        auto sample = static_cast<std::uint16_t>(buffer_[i]);
        out[2 * i] = static_cast<std::uint8_t>(sample & 0xff);
        out[2 * i + 1] = static_cast<std::uint8_t>(sample >> 8);
      }
    }
    return true;
  }

 private:
  const Libsndfile& sf_;
  int fd_;
  SNDFILE* file_;
  sf_count_t samples_;  // a channel's
  // The sample the decoder would deliver next: 0 after opening, -1 when unknown.
  sf_count_t next_ = 0;
  std::vector<short> buffer_;
};

}  // namespace

std::unique_ptr<SampleFile> OpenSoundFile(int fd, std::string& why) {
  std::string missing;
  const Libsndfile* sf = LoadLibsndfile(missing);
  if (sf == nullptr) {
    ::close(fd);
    why = "cannot be read: " + missing;
    return nullptr;
  }
  SF_INFO info{};
  // SF_FALSE keeps sf_close from closing fd, so whoever closes the SNDFILE must close fd too.
  SNDFILE* file = sf->open_fd(fd, SFM_READ, &info, SF_FALSE);
  if (file == nullptr) {
    ::close(fd);
    why = "is not a sound file that can be read";
    return nullptr;
  }
  // The mask drops the container type, so 16-bit WAV, FLAC and AIFF files compare equal below.
  const int subtype = info.format & SF_FORMAT_SUBMASK;
  if (info.samplerate != 44100) {
    why = "is " + std::to_string(info.samplerate) + " Hz, not 44100 Hz";
  } else if (info.channels != 2) {
    why = "has " + std::to_string(info.channels) + " channels, not 2";
  } else if (subtype != SF_FORMAT_PCM_16) {
    why = "does not hold 16-bit samples";
  } else if (info.frames / kSamplesPerFrame > sf_count_t{100} * 60 * kFramesPerSecond) {
    why = "is longer than a disc";
  } else {
    return std::make_unique<SoundFile>(*sf, fd, file, info.frames);
  }
  sf->close(file);
  ::close(fd);
  return nullptr;
}

}  // namespace cdaudio
