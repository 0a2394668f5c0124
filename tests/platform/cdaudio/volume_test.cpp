// The software volume of digital playback: a change is heard at once, from the sample being
// heard, reaches the new gain over a few milliseconds, and leaves every sample in its place.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "cdaudio/output/audio_output.h"
#include "cdaudio/playback.h"
#include "fixture.h"
#include "test_image.h"

namespace {

using namespace std::chrono_literals;

class VolumeTest : public MciTest {};

std::int16_t SampleAt(const std::vector<std::uint8_t>& bytes, std::size_t i) {
  return static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
}

TEST_F(VolumeTest, AChangeIsHeardAtOnceRampedAndInPlace) {
  const TestImage image = WriteImage(dir_, "tone", {600});
  cdaudio::DiscSource source;
  source.path = image.cue.string();
  source.image = true;
  std::unique_ptr<cdaudio::CdioDisc> opened;
  ASSERT_EQ(cdaudio::CdioDisc::Open(source, true, opened), 0u);
  std::shared_ptr<cdaudio::CdioDisc> disc(std::move(opened));
  const std::string wav = (dir_ / "heard.wav").string();
  // Four times real time: the 8 s track in 2 s.
  auto playback = cdaudio::MakeDigitalPlayback(disc, cdaudio::MakeWavOutput(wav, 4.0));
  const std::uint32_t from = cdaudio::kLeadIn;
  ASSERT_EQ(playback->Start(from, from + 600, 1), 0u);

  auto waitFor = [&](std::uint32_t address) {
    auto end = std::chrono::steady_clock::now() + 10s;
    while (playback->Position() < address && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(2ms);
    }
    return playback->Position() >= address;
  };
  ASSERT_TRUE(waitFor(from + 150));
  const std::uint32_t changedAt = playback->Position();
  playback->SetVolume(0.5);
  ASSERT_TRUE(waitFor(from + 450));
  playback->Stop();

  std::ifstream in(wav, std::ios::binary);
  std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  ASSERT_GT(file.size(), 44u);
  const std::vector<std::uint8_t> heard(file.begin() + 44, file.end());
  const std::size_t samples = heard.size() / 2;
  ASSERT_GE(samples, std::size_t{450} * 588 * 2) << "the play was heard past the change";

  // Every sample is the disc's at its own place: before the change exactly, after the ramp
  // halved; in between no larger than the disc's.
  std::size_t firstChanged = samples;
  for (std::size_t i = 0; i < samples; ++i) {
    if (SampleAt(heard, i) != SampleAt(image.samples, i)) {
      firstChanged = i;
      break;
    }
  }
  ASSERT_LT(firstChanged, samples) << "the volume change was never heard";
  const std::size_t changeSample = std::size_t{changedAt - from} * 588 * 2;
  // Heard at once, not after the 2.5 s queued ahead: within half a second of sound (a quarter of
  // that in time here), which a busy machine's scheduling does not exceed.
  EXPECT_LE(firstChanged, changeSample + 2 * 44100 / 2) << "changed at " << changeSample;
  const std::size_t ramp = 2 * 44100 * 5 / 1000;
  for (std::size_t i = firstChanged; i < samples; ++i) {
    const int disc = SampleAt(image.samples, i);
    const int out = SampleAt(heard, i);
    if (i >= firstChanged + ramp + 2) {
      ASSERT_EQ(out, std::lround(disc * 0.5)) << "sample " << i;
    } else {
      ASSERT_LE(std::abs(out), std::abs(disc)) << "sample " << i;
    }
  }
}

}  // namespace
