/*
 * Reads a table of contents from text and turns it into the two disc identities. ParseTocText
 * checks only the form and the number of starts; ComputeDiscIds checks ranges and order before
 * libdiscid sees the table. Both functions that need the library share one static object in
 * LoadLibdiscid.
 */
#include "discinfo/disc_id.h"

#include <discid/discid.h>

#include <memory>
#include <sstream>

#include "base/shared_library.h"

namespace discinfo {
namespace {

// libdiscid, opened when the first identity is worked out.
struct Libdiscid {
  decltype(&discid_new) create = nullptr;
  decltype(&discid_free) free = nullptr;
  decltype(&discid_put) put = nullptr;
  decltype(&discid_get_id) get_id = nullptr;
  decltype(&discid_get_freedb_id) get_freedb_id = nullptr;
};

const Libdiscid* LoadLibdiscid(std::string& why) {
  static base::SharedLibrary<Libdiscid> libdiscid(
      SPINDEX_LIBDISCID, "discs have no identities and cannot be looked up",
      [](base::SymbolFinder& find, Libdiscid& f) {
        return find("discid_new", f.create) && find("discid_free", f.free) &&
               find("discid_put", f.put) && find("discid_get_id", f.get_id) &&
               find("discid_get_freedb_id", f.get_freedb_id);
      });
  return libdiscid.Get(why);
}

}  // namespace

std::optional<DiscIds> ComputeDiscIds(const TableOfContents& toc) {
  const int count = static_cast<int>(toc.offsets.size());
  // A last track of at most 99 keeps the indexes inside offsets[100]. The count has its own test
  // because first 1 and last 0 agree with no tracks, and back() below needs one.
  if (toc.first < 1 || toc.last != toc.first + count - 1 || toc.last > 99 || count == 0) {
    return std::nullopt;
  }
  int offsets[100] = {};
  // Slot 0 takes the lead-out and slot n track n: starts 150 and 20000 with lead-out 45000 give
  // {45000, 150, 20000}.
  offsets[0] = toc.leadOut;
  for (int i = 0; i < count; ++i) {
    // libdiscid wants rising offsets that stay before the lead-out.
    if (toc.offsets[i] < 0 || (i > 0 && toc.offsets[i] <= toc.offsets[i - 1])) return std::nullopt;
    offsets[toc.first + i] = toc.offsets[i];
  }
  if (toc.leadOut <= toc.offsets.back()) return std::nullopt;
  std::string why;
  const Libdiscid* discid = LoadLibdiscid(why);
  if (discid == nullptr) return std::nullopt;
  std::unique_ptr<DiscId, void (*)(DiscId*)> disc(discid->create(), discid->free);
  if (!disc || discid->put(disc.get(), toc.first, toc.last, offsets) == 0) return std::nullopt;
  // The ids belong to disc, so they are copied into strings before it is freed.
  return DiscIds{discid->get_id(disc.get()), discid->get_freedb_id(disc.get())};
}

bool CanComputeDiscIds(std::string& why) {
  return LoadLibdiscid(why) != nullptr;
}

std::optional<TableOfContents> ParseTocText(const std::string& text) {
  std::istringstream in(text);
  TableOfContents toc;
  if (!(in >> toc.first >> toc.last >> toc.leadOut)) return std::nullopt;
  int offset = 0;
  while (in >> offset) toc.offsets.push_back(offset);
  // Only running out of text sets eof; a word that is no number does not. "1 2 45000 150 20000"
  // passes with 2 - 1 + 1 = 2 starts.
  if (!in.eof() || static_cast<int>(toc.offsets.size()) != toc.last - toc.first + 1) {
    return std::nullopt;
  }
  return toc;
}

}  // namespace discinfo
