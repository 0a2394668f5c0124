#include "discinfo/disc_id.h"

#include <discid/discid.h>

#include <memory>
#include <sstream>

namespace discinfo {

std::optional<DiscIds> ComputeDiscIds(const TableOfContents& toc) {
  const int count = static_cast<int>(toc.offsets.size());
  if (toc.first < 1 || toc.last != toc.first + count - 1 || toc.last > 99 || count == 0) {
    return std::nullopt;
  }
  int offsets[100] = {};
  offsets[0] = toc.leadOut;
  for (int i = 0; i < count; ++i) {
    // libdiscid wants rising offsets that stay before the lead-out.
    if (toc.offsets[i] < 0 || (i > 0 && toc.offsets[i] <= toc.offsets[i - 1])) return std::nullopt;
    offsets[toc.first + i] = toc.offsets[i];
  }
  if (toc.leadOut <= toc.offsets.back()) return std::nullopt;
  std::unique_ptr<DiscId, void (*)(DiscId*)> disc(discid_new(), discid_free);
  if (!disc || discid_put(disc.get(), toc.first, toc.last, offsets) == 0) return std::nullopt;
  return DiscIds{discid_get_id(disc.get()), discid_get_freedb_id(disc.get())};
}

std::optional<TableOfContents> ParseTocText(const std::string& text) {
  std::istringstream in(text);
  TableOfContents toc;
  if (!(in >> toc.first >> toc.last >> toc.leadOut)) return std::nullopt;
  int offset = 0;
  while (in >> offset) toc.offsets.push_back(offset);
  if (!in.eof() || static_cast<int>(toc.offsets.size()) != toc.last - toc.first + 1) {
    return std::nullopt;
  }
  return toc;
}

}  // namespace discinfo
