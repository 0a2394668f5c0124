// The SDL audio output, on SDL's "disk" driver, which writes exactly the samples played.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "cdaudio/output/audio_output.h"
#include "test_image.h"

namespace {

using namespace std::chrono_literals;

// Where `block` ends in `played` when it starts at `from` or after only silence; 0 if it does
// not. A paused SDL device plays silence, and so does one that has run dry.
std::size_t EndAfterSilence(const std::vector<std::uint8_t>& played, std::size_t from,
                            const std::uint8_t* block, std::size_t size) {
  auto begin = played.begin() + static_cast<std::ptrdiff_t>(from);
  auto found = std::search(begin, played.end(), block, block + size);
  if (found == played.end() || !std::all_of(begin, found, [](std::uint8_t b) { return b == 0; })) {
    return 0;
  }
  return static_cast<std::size_t>(found - played.begin()) + size;
}

TEST(SdlOutput, PlaysWhatIsQueuedAndReportsTheRest) {
  auto path = std::filesystem::temp_directory_path() / ("sdl-disk-" + std::to_string(getpid()));
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  std::vector<std::uint8_t> samples(cdaudio::kBytesPerSecond / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = PatternByte(i);
  const std::size_t half = samples.size() / 2;
  bool firstHalfLasted = false;
  {
    std::unique_ptr<cdaudio::AudioOutput> out = cdaudio::MakeSdlOutput();
    ASSERT_TRUE(out->Open());
    out->Queue(samples.data(), half);
    out->Queue(samples.data() + half, half);
    out->Finish();
    std::size_t first = out->Queued();
    EXPECT_LE(first, samples.size());
    // On a busy machine the first half may have played out before the second went in; the
    // device then rightly plays silence between them.
    firstHalfLasted = first > half;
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
  std::size_t afterFirst = EndAfterSilence(played, 0, samples.data(), half);
  ASSERT_NE(afterFirst, 0u) << "the device played something other than silence first";
  if (firstHalfLasted) {
    EXPECT_TRUE(played.size() >= afterFirst + half &&
                std::equal(samples.begin() + static_cast<std::ptrdiff_t>(half), samples.end(),
                           played.begin() + static_cast<std::ptrdiff_t>(afterFirst)))
        << "the second half does not follow the first at once";
  } else {
    EXPECT_NE(EndAfterSilence(played, afterFirst, samples.data() + half, half), 0u)
        << "the second half does not follow the first";
  }
}

}  // namespace
