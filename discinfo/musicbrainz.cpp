/*
 * Turns the JSON answer of a MusicBrainz disc look-up into releases with title, artist, details
 * and track titles. For each release MediumOfDisc picks the medium that is the disc in the drive,
 * and only that medium's tracks are taken; a release without one is left out. The small readers at
 * the top give null or an empty string for a member that is missing or of another type.
 */
#include "discinfo/musicbrainz.h"

#include <nlohmann/json.hpp>

#include "discinfo/clean_text.h"

namespace discinfo {
namespace {

using nlohmann::json;

// Members are looked at only after their type is checked: nothing here may throw.
const json* Member(const json& object, const char* key) {
  // The pointer returned leads into the parsed answer and is good only while that lives.
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it != object.end() ? &*it : nullptr;
}

std::string Text(const json& object, const char* key) {
  const json* value = Member(object, key);
  return value != nullptr && value->is_string()
             ? CleanText(value->get_ref<const std::string&>(), kTitleBytes)
             : std::string();
}

const json* Array(const json& object, const char* key) {
  const json* value = Member(object, key);
  return value != nullptr && value->is_array() ? value : nullptr;
}

// Joins the credits with their own phrases: "A", " & " and "B" give "A & B". The phrase is not
// read through Text, which would drop the blanks at its ends and give "A&B".
std::string Artist(const json& release) {
  std::string artist;
  if (const json* credits = Array(release, "artist-credit")) {
    for (const json& credit : *credits) {
      artist += Text(credit, "name");
      const json* join = Member(credit, "joinphrase");
      if (join != nullptr && join->is_string()) artist += join->get_ref<const std::string&>();
    }
  }
  return CleanText(artist, kTitleBytes);
}

bool ListsDisc(const json& medium, const std::string& discId) {
  if (const json* discs = Array(medium, "discs")) {
    for (const json& disc : *discs) {
      if (Text(disc, "id") == discId) return true;
    }
  }
  return false;
}

std::size_t TrackCount(const json& medium) {
  const json* tracks = Array(medium, "tracks");
  return tracks != nullptr ? tracks->size() : 0;
}

// A medium that lists the disc id wins over one that only has the right number of tracks, so all
// media are tried for the id first. trackCount must be at least 1: the caller relies on the medium
// having a tracks array, and 0 would match one without.
const json* MediumOfDisc(const json& release, const std::string& discId, int trackCount) {
  const json* media = Array(release, "media");
  if (media == nullptr) return nullptr;
  for (const json& medium : *media) {
    if (ListsDisc(medium, discId) && TrackCount(medium) > 0) return &medium;
  }
  for (const json& medium : *media) {
    if (TrackCount(medium) == static_cast<std::size_t>(trackCount)) return &medium;
  }
  return nullptr;
}

std::string Details(const json& release, const json& medium) {
  std::string details;
  for (std::string part :
       {Text(release, "date"), Text(release, "country"), Text(medium, "format")}) {
    // Empty parts leave no stray comma: without a country, "1999" and "CD" give "1999, CD".
    if (part.empty()) continue;
    if (!details.empty()) details += ", ";
    details += part;
  }
  return details;
}

}  // namespace

std::optional<std::vector<Release>> ParseMusicBrainz(std::string_view body,
                                                     const std::string& discId, int trackCount) {
  // The last argument turns exceptions off; text that is not JSON gives a discarded value instead.
  json answer = json::parse(body.begin(), body.end(), nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) return std::nullopt;
  const json* releases = Array(answer, "releases");
  if (releases == nullptr) return std::nullopt;
  std::vector<Release> found;
  for (const json& release : *releases) {
    const json* medium = MediumOfDisc(release, discId, trackCount);
    if (medium == nullptr) continue;
    Release r;
    r.title = Text(release, "title");
    r.artist = Artist(release);
    r.details = Details(release, *medium);
    for (const json& track : *Array(*medium, "tracks")) {
      std::string title = Text(track, "title");
      // A track without a title of its own takes the recording's. If that is empty too, the empty
      // title is still added, so later tracks keep their places.
      if (title.empty()) {
        if (const json* recording = Member(track, "recording")) title = Text(*recording, "title");
      }
      r.tracks.push_back(std::move(title));
    }
    found.push_back(std::move(r));
  }
  return found;
}

}  // namespace discinfo
