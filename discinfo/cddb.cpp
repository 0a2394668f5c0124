/*
 * Turns the text of a CDDB answer into matches or a Release. Both parsers split the body into
 * lines, check the status code of the first, and refuse a multi-line answer whose closing "." is
 * missing, since it may be cut short. Text passes through CleanText before it is returned, and the
 * results own their strings, so the body may go away afterwards.
 */
#include "discinfo/cddb.h"

#include <charconv>

#include "discinfo/clean_text.h"

namespace discinfo {
namespace {

// The lines of body without their line ends.
std::vector<std::string_view> Lines(std::string_view body) {
  std::vector<std::string_view> lines;
  while (!body.empty()) {
    std::size_t end = body.find('\n');
    std::string_view line = body.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // A last line without a line end is kept. Going on would remove npos + 1 = 0 bytes and loop
    // forever.
    if (end == std::string_view::npos) break;
    body.remove_prefix(end + 1);
  }
  return lines;
}

int Code(std::string_view line) {
  int code = 0;
  if (line.size() < 3 || std::from_chars(line.data(), line.data() + 3, code).ec != std::errc{}) {
    return 0;
  }
  // The code must stand alone: "210 ok" and "210-ok" give 210, "2100" gives 0.
  return line.size() == 3 || line[3] == ' ' || line[3] == '-' ? code : 0;
}

// "category discid title" into a match.
std::optional<CddbMatch> Match(std::string_view words) {
  // Only the first two blanks separate, so the title keeps its own: "rock 1a2b A / B" gives
  // "rock", "1a2b" and "A / B".
  std::size_t first = words.find(' ');
  if (first == std::string_view::npos) return std::nullopt;
  std::size_t second = words.find(' ', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  CddbMatch match{CleanText(words.substr(0, first), 64),
                  CleanText(words.substr(first + 1, second - first - 1), 64),
                  CleanText(words.substr(second + 1), kTitleBytes)};
  if (match.category.empty() || match.discId.empty()) return std::nullopt;
  return match;
}

// The category and the id go into the next request: only letters and digits pass.
bool Plain(const std::string& word) {
  for (char c : word) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return !word.empty();
}

}  // namespace

std::optional<std::vector<CddbMatch>> ParseCddbQuery(std::string_view body) {
  std::vector<std::string_view> lines = Lines(body);
  if (lines.empty()) return std::nullopt;
  std::vector<CddbMatch> matches;
  switch (Code(lines[0])) {
    case 202:
      // An empty list means the server knows no match; nullopt means the answer is unusable.
      return matches;
    case 200: {
      // The match follows "200 ". A bare "200" is clamped to its own size, because substr past the
      // end throws.
      auto match = Match(lines[0].substr(lines[0].size() > 4 ? 4 : lines[0].size()));
      if (!match || !Plain(match->category) || !Plain(match->discId)) return std::nullopt;
      matches.push_back(*match);
      return matches;
    }
    case 210:
    case 211:
      for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] == ".") return matches;
        auto match = Match(lines[i]);
        // A malformed line costs only itself; the rest of the list still counts.
        if (match && Plain(match->category) && Plain(match->discId)) matches.push_back(*match);
      }
      return std::nullopt;  // the list never ended
    default:
      return std::nullopt;
  }
}

std::optional<Release> ParseCddbRead(std::string_view body, int trackCount) {
  std::vector<std::string_view> lines = Lines(body);
  if (lines.empty() || Code(lines[0]) != 210 || trackCount < 1 || trackCount > 99) {
    return std::nullopt;
  }
  std::string disc;
  std::vector<std::string> tracks(static_cast<std::size_t>(trackCount));
  bool ended = false;
  for (std::size_t i = 1; i < lines.size() && !ended; ++i) {
    std::string_view line = lines[i];
    if (line == ".") {
      ended = true;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view key = line.substr(0, equals);
    std::string_view value = line.substr(equals + 1);
    // Keep the joined text within reach of the limit: the rest would be cut anyway.
    auto append = [value](std::string& to) {
      // At most 4 * kTitleBytes - 1 bytes are there before an append and 4 * kTitleBytes are
      // added, so the text stays below 8 * kTitleBytes.
      if (to.size() < 4 * kTitleBytes) to.append(value.substr(0, 4 * kTitleBytes));
    };
    if (key == "DTITLE") {
      append(disc);
    } else if (key.substr(0, 6) == "TTITLE") {
      int n = -1;
      std::string_view digits = key.substr(6);
      auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
      // The whole rest of the key must be a number in range: "TTITLE0" is the first track, while
      // "TTITLE", "TTITLE1x" and numbers from trackCount up are ignored.
      if (error == std::errc{} && end == digits.data() + digits.size() && n >= 0 &&
          n < trackCount) {
        append(tracks[static_cast<std::size_t>(n)]);
      }
    }
  }
  if (!ended) return std::nullopt;
  Release release;
  // DTITLE is "Artist / Title", or the title alone when artist and title are the same.
  std::size_t slash = disc.find(" / ");
  // The first " / " splits: "A / B / C" gives artist "A" and title "B / C".
  if (slash != std::string::npos) {
    release.artist = CleanText(std::string_view(disc).substr(0, slash), kTitleBytes);
    release.title = CleanText(std::string_view(disc).substr(slash + 3), kTitleBytes);
  } else {
    release.title = CleanText(disc, kTitleBytes);
    release.artist = release.title;
  }
  // Cleaning waits until the pieces are joined: it trims trailing blanks, so "Love " and "Song"
  // cleaned singly would become "LoveSong". A track without a TTITLE line keeps its place with an
  // empty title.
  for (const std::string& track : tracks) release.tracks.push_back(CleanText(track, kTitleBytes));
  return release;
}

}  // namespace discinfo
