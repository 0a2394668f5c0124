/*
 * Builds disc images whose contents can be predicted, and copies image folders for tests to work
 * on. WriteImage lays tracks end to end in one BIN and fills it from PatternByte, so a test can
 * work out the byte expected at an offset without reading the file back.
 */
#include "test_image.h"

#include <cstdio>
#include <fstream>

std::uint8_t PatternByte(std::size_t i) {
  // The shift binds tighter than the xor, and the cast keeps the low 8 bits: i = 1 gives 187 ^ 1 =
  // 186.
  return static_cast<std::uint8_t>((i * 2654435761u) >> 13 ^ i);
}

void CopyImageFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    fs::path target = to / fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(target);
      continue;
    }
    // The iterator does not yield the top folder itself, so the target folder may not exist yet.
    fs::create_directories(target.parent_path());
    std::error_code error;
    // Linking can fail, for instance across file systems; the file is then copied like a sheet.
    if (entry.path().extension() != ".cue") fs::create_hard_link(entry.path(), target, error);
    if (entry.path().extension() == ".cue" || error) fs::copy_file(entry.path(), target);
  }
}

TestImage WriteImage(const std::filesystem::path& dir, const std::string& name,
                     const std::vector<std::uint32_t>& trackFrames, std::uint32_t dataFrames) {
  TestImage image;
  image.cue = dir / (name + ".cue");
  image.bin = dir / (name + ".bin");
  std::string cue = "FILE \"" + name + ".bin\" BINARY\n";
  std::uint32_t frame = 0;
  // Reads the running frame count by reference, so each call gives the start of the track about to
  // be added: frame 600 becomes 00:08:00.
  auto index = [&frame] {
    char text[64];
    std::snprintf(text, sizeof text, "    INDEX 01 %02u:%02u:%02u\n", frame / 4500, frame / 75 % 60,
                  frame % 75);
    return std::string(text);
  };
  for (std::size_t t = 0; t < trackFrames.size(); ++t) {
    char line[64];
    std::snprintf(line, sizeof line, "  TRACK %02zu AUDIO\n", t + 1);
    cue += line + index();
    frame += trackFrames[t];
  }
  if (dataFrames != 0) {
    char line[64];
    std::snprintf(line, sizeof line, "  TRACK %02zu MODE1/2352\n", trackFrames.size() + 1);
    cue += line + index();
    frame += dataFrames;
  }
  // Widened before multiplying, since the byte count could overflow 32 bits.
  image.samples.resize(std::size_t{frame} * 2352);
  for (std::size_t i = 0; i < image.samples.size(); ++i) image.samples[i] = PatternByte(i);
  std::ofstream(image.cue, std::ios::binary) << cue;
  std::ofstream(image.bin, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.samples.data()),
             static_cast<std::streamsize>(image.samples.size()));
  return image;
}
