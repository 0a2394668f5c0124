// Looking a disc up: MusicBrainz by its disc id first, then a CDDB server (gnudb) by its freedb
// id when MusicBrainz gives nothing, all within one deadline. Blocking: run it on a worker
// thread.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "discinfo/disc_id.h"
#include "discinfo/release.h"

namespace discinfo {

// The services and how to reach them: settings of section "Disc lookup" of spindex.ini, with the
// public services as defaults.
struct LookupSettings {
  std::string musicBrainz;  // the server's address; requests go to ADDRESS/ws/2/discid/ID
  std::string cddb;         // the CDDB-over-HTTP script's address
  std::string userAgent;
  int timeoutSeconds = 10;
};

// Reads the settings; call on the program's thread.
LookupSettings ReadLookupSettings();

struct LookupOutcome {
  std::vector<Release> releases;  // what was found
  bool stopped = false;           // the stop flag ended it
  std::string problem;            // when nothing was found: what to tell the user
};

LookupOutcome LookUp(const LookupSettings& settings, const TableOfContents& toc, const DiscIds& ids,
                     const std::atomic<bool>& stop);

}  // namespace discinfo
