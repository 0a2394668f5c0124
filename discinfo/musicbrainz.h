// The MusicBrainz answer to a disc id look-up (ws/2/discid/ID?inc=recordings+artist-credits, in
// JSON): the releases that hold a medium with the disc.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "discinfo/release.h"

namespace discinfo {

// The releases of body whose medium is the disc: the medium that lists discId, else the first one
// with trackCount tracks; a release without such a medium is left out. Nothing when body is not
// such an answer.
std::optional<std::vector<Release>> ParseMusicBrainz(std::string_view body,
                                                     const std::string& discId, int trackCount);

}  // namespace discinfo
