/*
 * Serves a file of headerless sectors as CD frames, using positioned reads so that none depends on
 * where the one before it stopped. OpenRawSamples measures the file once and hands the descriptor
 * and the size to a RawSamples, which closes the descriptor when destroyed; on failure the opener
 * closes it. Range checks and padding then go by that first size, not by the file's current one.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "cdaudio/device.h"
#include "cdaudio/source/sample_file.h"

namespace cdaudio {
namespace {

class RawSamples : public SampleFile {
 public:
  RawSamples(int fd, bool bigEndian, std::uint32_t sectorBytes, std::uint64_t bytes)
      : fd_(fd), bigEndian_(bigEndian), sectorBytes_(sectorBytes), bytes_(bytes) {}
  ~RawSamples() override { ::close(fd_); }
  RawSamples(const RawSamples&) = delete;
  RawSamples& operator=(const RawSamples&) = delete;

  std::uint32_t Frames() const override {
    // Rounds up: 5000 bytes in 2352-byte sectors are (5000 + 2351) / 2352 = 3 frames, the third
    // one partial.
    return static_cast<std::uint32_t>((bytes_ + sectorBytes_ - 1) / sectorBytes_);
  }

  bool Read(std::uint32_t frame, std::uint32_t count, std::uint8_t* out) override {
    if (sectorBytes_ != kBytesPerFrame) return false;
    const std::uint64_t from = std::uint64_t{frame} * kBytesPerFrame;
    const std::size_t size = std::size_t{count} * kBytesPerFrame;
    // The sum is 64-bit, so a huge frame number cannot wrap past the check. For a read of at least
    // one frame it also keeps from below bytes_, so the subtraction below cannot go under zero.
    if (from + size > std::uint64_t{Frames()} * kBytesPerFrame) return false;
    // The padding of a partial last frame; a file that has shrunk since fails the read below.
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, bytes_ - from));
    std::memset(out + wanted, 0, size - wanted);
    std::size_t done = 0;
    while (done < wanted) {
      // pread may return less than asked, so the loop goes on from done.
      ssize_t n = pread(fd_, out + done, wanted - done, static_cast<off_t>(from + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    if (bigEndian_) {
      for (std::size_t i = 0; i + 1 < size; i += 2) std::swap(out[i], out[i + 1]);
    }
    return true;
  }

 private:
  int fd_;
  bool bigEndian_;
  std::uint32_t sectorBytes_;
  std::uint64_t bytes_;
};

}  // namespace

std::unique_ptr<SampleFile> OpenRawSamples(int fd, bool bigEndian, std::uint32_t sectorBytes,
                                           std::string& why) {
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    ::close(fd);
    why = "cannot be read";
    return nullptr;
  }
  auto bytes = static_cast<std::uint64_t>(st.st_size);
  // More than any disc holds: no CD audio.
  if (bytes / sectorBytes > 100u * 60 * kFramesPerSecond) {
    ::close(fd);
    why = "is longer than a disc";
    return nullptr;
  }
  return std::make_unique<RawSamples>(fd, bigEndian, sectorBytes, bytes);
}

}  // namespace cdaudio
