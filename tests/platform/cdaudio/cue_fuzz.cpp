// libFuzzer target: CUE sheet reading (libcue under our checks) on arbitrary bytes. A sheet that
// is accepted must hold what the image's layout relies on: at least one track, every place in a
// file the sheet names, tracks in order, every file inside the sheet's folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cdaudio/source/cue_sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cdaudio::CueSheet sheet;
  std::string why;
  if (!cdaudio::ParseCueSheet(std::string_view(reinterpret_cast<const char*>(data), size), sheet,
                              why)) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  if (sheet.tracks.empty() || sheet.tracks.size() > 99) __builtin_trap();
  const cdaudio::CuePlace* previous = nullptr;
  for (const cdaudio::CueTrack& t : sheet.tracks) {
    if (t.start.file >= sheet.files.size()) __builtin_trap();
    if (t.pregapStart && t.pregapStart->file > t.start.file) __builtin_trap();
    if (previous != nullptr && previous->file > t.start.file) __builtin_trap();
    if (previous != nullptr && previous->file == t.start.file &&
        previous->position >= t.start.position) {
      __builtin_trap();
    }
    previous = &t.start;
  }
  for (const cdaudio::CueFile& f : sheet.files) {
    const std::string path = "/" + f.name + "/";
    if (f.name.empty() || f.name.front() == '/' || path.find("/../") != std::string::npos) {
      __builtin_trap();
    }
  }
  return 0;
}
