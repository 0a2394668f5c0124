// libFuzzer target: what comes from outside the player, on arbitrary bytes. The first byte picks
// the reader: a MusicBrainz answer, a CDDB query answer, a CDDB read answer, or CD-Text. Whatever
// comes out must be clean: valid UTF-8 without control characters, within the title limit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "discinfo/cddb.h"
#include "discinfo/clean_text.h"
#include "discinfo/musicbrainz.h"

namespace {

void CheckClean(const std::string& text) {
  if (text.size() > discinfo::kTitleBytes || discinfo::CleanText(text, text.size()) != text) {
    __builtin_trap();
  }
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) __builtin_trap();
  }
}

void CheckRelease(const discinfo::Release& release) {
  CheckClean(release.title);
  CheckClean(release.artist);
  for (const std::string& track : release.tracks) CheckClean(track);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      if (auto releases = discinfo::ParseMusicBrainz(bytes, "3MNn5mVuBFIer.DXMn0F8x8vRa4-", 2)) {
        for (const auto& release : *releases) CheckRelease(release);
      }
      break;
    case 1:
      if (auto matches = discinfo::ParseCddbQuery(bytes)) {
        for (const auto& match : *matches) CheckClean(match.title);
      }
      break;
    case 2:
      if (auto release = discinfo::ParseCddbRead(bytes, 1 + data[0] / 4 % 99)) {
        CheckRelease(*release);
      }
      break;
    default:
      CheckClean(discinfo::CleanText(bytes, discinfo::kTitleBytes));
      break;
  }
  return 0;
}
