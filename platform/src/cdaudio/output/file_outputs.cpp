// The null output and the WAV-file output, both on the real-time clock.

#include <cstdio>

#include "cdaudio/output/clocked_output.h"

namespace cdaudio {
namespace {

// Appends each stretch as it is heard, so the file grows with the clock, and samples that Clear
// drops are not written.
class WavOutput : public ClockedOutput {
 public:
  WavOutput(std::string path, double speed) : ClockedOutput(speed), path_(std::move(path)) {}
  ~WavOutput() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  bool Open() override {
    if (file_ == nullptr) file_ = std::fopen(path_.c_str(), "wb");
    if (file_ == nullptr) return false;
    WriteHeader();
    return true;
  }

 protected:
  void Heard(const std::uint8_t* data, std::size_t bytes) override {
    if (file_ == nullptr) return;
    // WriteHeader leaves the file position just past the header, so an append must first go back
    // to the end.
    std::fseek(file_, 0, SEEK_END);
    // Counts what fwrite accepted rather than what was asked, so the sizes in the header match the
    // data even after a short write.
    dataBytes_ += static_cast<std::uint32_t>(std::fwrite(data, 1, bytes, file_));
    WriteHeader();
  }

 private:
  // Stores the low byte first whatever the host's byte order, as WAV requires: 44100 (0xAC44)
  // becomes 44 AC 00 00.
  static void Put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
  }

  // A canonical 44-byte header; the sizes are rewritten after every write so the file is
  // complete at any moment.
  void WriteHeader() {
    std::uint8_t h[44] = {'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A', 'V', 'E', 'f', 'm', 't',
                          ' ', 16,  0,   0,   0,  1, 0,   2,   0,   0,   0,   0,   0,   0,   0,
                          0,   0,   4,   0,   16, 0, 'd', 'a', 't', 'a', 0,   0,   0,   0};
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the samples.
    Put32(h + 4, 36 + dataBytes_);
    Put32(h + 24, kSampleRate);
    Put32(h + 28, kBytesPerSecond);
    Put32(h + 40, dataBytes_);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, file_);
    std::fflush(file_);
  }

  std::string path_;
  std::FILE* file_ = nullptr;
  std::uint32_t dataBytes_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> MakeNullOutput(double speed) {
  return std::make_unique<ClockedOutput>(speed);
}

std::unique_ptr<AudioOutput> MakeWavOutput(const std::string& path, double speed) {
  return std::make_unique<WavOutput>(path, speed);
}

}  // namespace cdaudio
