// The SDL audio output, on SDL's "disk" driver, which writes exactly the samples played.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "cdaudio/output/audio_output.h"
#include "test_image.h"

namespace {

using namespace std::chrono_literals;

TEST(SdlOutput, PlaysWhatIsQueuedAndReportsTheRest) {
  auto path = std::filesystem::temp_directory_path() / ("sdl-disk-" + std::to_string(getpid()));
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  std::vector<std::uint8_t> samples(cdaudio::kBytesPerSecond / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = PatternByte(i);
  {
    std::unique_ptr<cdaudio::AudioOutput> out = cdaudio::MakeSdlOutput();
    ASSERT_TRUE(out->Open());
    out->Queue(samples.data(), samples.size() / 2);
    out->Queue(samples.data() + samples.size() / 2, samples.size() / 2);
    out->Finish();
    std::size_t first = out->Queued();
    EXPECT_LE(first, samples.size());
    auto end = std::chrono::steady_clock::now() + 3s;
    while (out->Queued() > 0 && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(out->Queued(), 0u);
    EXPECT_EQ(out->Underruns(), 0) << "running dry after Finish is the end";
    out->Clear();
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> played((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(path);
  ASSERT_GE(played.size(), samples.size());
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), played.begin()))
      << "the device played something else first";
}

}  // namespace
