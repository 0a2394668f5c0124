// What is known of the disc in an MCI CD-audio device: its table of contents, its identities and
// its CD-Text fit to show. Asked again of the device at each query (MCI_INFO), and worked out
// again only when the table of contents changes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "discinfo/disc_id.h"
#include "win/mmsystem.h"

namespace discinfo {

struct DiscFacts {
  TableOfContents toc;
  std::optional<DiscIds> ids;
  // The disc first, then each track: title and performer, cleaned; empty when the disc has none.
  std::vector<std::string> titles;
  std::vector<std::string> performers;
};

class DiscCache {
 public:
  // The facts of the disc in device; null when the device has no disc ready.
  const DiscFacts* Facts(MCIDEVICEID device);

 private:
  MCIDEVICEID device_ = 0;
  std::string tocText_;
  std::optional<DiscFacts> facts_;
};

}  // namespace discinfo
