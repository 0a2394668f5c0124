// Writes small CUE/BIN disc images with known samples for the libcdio driver's tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The sample byte at offset i of the BIN: a pattern that differs from its neighbours, so that a
// misplaced, dropped or repeated sample shows.
std::uint8_t PatternByte(std::size_t i);

struct TestImage {
  std::filesystem::path cue;
  std::filesystem::path bin;
  std::vector<std::uint8_t> samples;  // the BIN's contents
};

// A copy of the image folder from (one of those make_images.sh writes) at to: the sheets copied,
// since the driver locks the sheet, the sample files linked.
void CopyImageFolder(const std::filesystem::path& from, const std::filesystem::path& to);

// Writes dir/name.cue and dir/name.bin: one audio track per entry of trackFrames, then, when
// dataFrames is not 0, a data track of that many frames.
TestImage WriteImage(const std::filesystem::path& dir, const std::string& name,
                     const std::vector<std::uint32_t>& trackFrames, std::uint32_t dataFrames = 0);
