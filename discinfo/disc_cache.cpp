/*
 * Answers what is known of a device's disc, asking for its table-of-contents text each time and
 * reusing the facts while device and text stay the same.
 */
#include "discinfo/disc_cache.h"

#include "discinfo/clean_text.h"

namespace discinfo {
namespace {

// An MCI_INFO answer of the device; empty when the device gives none.
std::string Info(MCIDEVICEID device, DWORD item, int track) {
  char text[4096];
  MCI_CD_INFO_PARMS p{};
  p.lpstrReturn = text;
  p.dwRetSize = sizeof text;
  p.dwTrack = static_cast<DWORD>(track);
  DWORD flags = MCI_WAIT | item | (track > 0 ? MCI_TRACK : 0);
  if (mciSendCommand(device, MCI_INFO, flags, reinterpret_cast<DWORD_PTR>(&p)) != 0) return {};
  return text;
}

}  // namespace

const DiscFacts* DiscCache::Facts(MCIDEVICEID device) {
  if (device == 0) return nullptr;
  std::string tocText = Info(device, MCI_INFO_CD_TOC, 0);
  if (tocText.empty()) return nullptr;
  // The returned pointer holds only until a call finds another device or text. Text that did not
  // parse leaves facts_ empty and is parsed again.
  if (device == device_ && tocText == tocText_ && facts_) return &*facts_;
  device_ = device;
  tocText_ = tocText;
  facts_.reset();
  std::optional<TableOfContents> toc = ParseTocText(tocText);
  if (!toc) return nullptr;
  DiscFacts facts;
  facts.toc = *toc;
  facts.ids = ComputeDiscIds(*toc);
  const int tracks = static_cast<int>(toc->offsets.size());
  // Entry 0 is the disc and entry t is track t, so 12 tracks give 13 entries in both lists.
  for (int t = 0; t <= tracks; ++t) {
    facts.titles.push_back(CleanText(Info(device, MCI_INFO_CD_TITLE, t), kTitleBytes));
    facts.performers.push_back(CleanText(Info(device, MCI_INFO_CD_PERFORMER, t), kTitleBytes));
  }
  facts_ = std::move(facts);
  return &*facts_;
}

}  // namespace discinfo
