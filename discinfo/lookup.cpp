/*
 * Asks MusicBrainz and, if that brings no release, a CDDB server, and makes one outcome of both.
 * Each service has a function that builds its requests, sends them through Fetch and has the
 * answer parsed into a SourceResult. A SourceResult with no releases, no stop and no problem means
 * the service does not know the disc. LookUp sets one deadline that all requests share, and words
 * the message when nothing was found.
 */
#include "discinfo/lookup.h"

#include <chrono>

#include "discinfo/cddb.h"
#include "discinfo/http.h"
#include "discinfo/musicbrainz.h"
#include "win/profile.h"

namespace discinfo {
namespace {

constexpr char kFile[] = "spindex.ini";
constexpr char kSection[] = "Disc lookup";
// Each match costs a request of its own: of 8 matches the first 5 are read.
constexpr std::size_t kMostCddbReads = 5;

std::string Setting(const char* key, const char* fallback) {
  char text[1024];
  GetPrivateProfileString(kSection, key, fallback, text, sizeof text, kFile);
  // The fallback passed above serves a missing key; this test gives it to a key with an empty
  // value too.
  return text[0] != '\0' ? text : fallback;
}

// What one service gave: releases, or nothing found, or a problem to name.
struct SourceResult {
  std::vector<Release> releases;
  bool stopped = false;
  std::string problem;  // empty: nothing found
};

// Fetch calls this only for answers that are neither Ok nor Stopped, so the default case stands
// for Failed.
std::string Problem(const HttpAnswer& answer, int timeoutSeconds) {
  switch (answer.outcome) {
    case HttpAnswer::Outcome::HttpError:
      return "the server answered with HTTP error " + std::to_string(answer.status);
    case HttpAnswer::Outcome::Timeout:
      return "no answer within " + std::to_string(timeoutSeconds) + " seconds";
    case HttpAnswer::Outcome::NoConnection:
      return "no connection to the server (" + answer.error + ")";
    default:
      return answer.error;
  }
}

// One request; false (with the problem or stop noted) unless it brought a body.
bool Fetch(const std::string& url, const LookupSettings& settings,
           std::chrono::steady_clock::time_point deadline, const std::atomic<bool>& stop,
           SourceResult& result, std::string& body, bool notFoundIsNothing) {
  HttpAnswer answer = HttpGet(url, settings.userAgent, deadline, stop);
  if (answer.outcome == HttpAnswer::Outcome::Ok) {
    body = std::move(answer.body);
    return true;
  }
  // A stop is no problem to tell the user, so it is noted apart and no text is made for it.
  result.stopped = answer.outcome == HttpAnswer::Outcome::Stopped;
  // MusicBrainz answers 404 for a disc id it does not know. With the flag set this leaves problem
  // empty, which reads as nothing found; CDDB passes false, so there a 404 is an error.
  bool nothing =
      notFoundIsNothing && answer.outcome == HttpAnswer::Outcome::HttpError && answer.status == 404;
  if (!result.stopped && !nothing) result.problem = Problem(answer, settings.timeoutSeconds);
  return false;
}

SourceResult AskMusicBrainz(const LookupSettings& settings, const TableOfContents& toc,
                            const DiscIds& ids, std::chrono::steady_clock::time_point deadline,
                            const std::atomic<bool>& stop) {
  SourceResult result;
  std::string body;
  // The recordings bring the track lists and the artist credits the names that ParseMusicBrainz
  // reads, and it can read only JSON.
  std::string url = settings.musicBrainz + "/ws/2/discid/" + ids.musicBrainz +
                    "?inc=recordings+artist-credits&fmt=json";
  if (!Fetch(url, settings, deadline, stop, result, body, true)) return result;
  auto releases = ParseMusicBrainz(body, ids.musicBrainz, static_cast<int>(toc.offsets.size()));
  // No value means the answer was not of the expected form. An empty list is a good answer without
  // a fitting release and leaves problem empty.
  if (!releases) {
    result.problem = "its answer could not be read";
  } else {
    result.releases = std::move(*releases);
  }
  return result;
}

SourceResult AskCddb(const LookupSettings& settings, const TableOfContents& toc, const DiscIds& ids,
                     std::chrono::steady_clock::time_point deadline,
                     const std::atomic<bool>& stop) {
  SourceResult result;
  // The protocol wants user, host, program and version with its commands, so the query and each
  // read end with this. A plus sign stands for a space in the URL.
  const std::string hello = "&hello=anonymous+localhost+spindex+" SPINDEX_VERSION "&proto=6";
  std::string query =
      settings.cddb + "?cmd=cddb+query+" + ids.freedb + "+" + std::to_string(toc.offsets.size());
  for (int offset : toc.offsets) query += "+" + std::to_string(offset);
  // The query ends with the disc's length in whole seconds, at 75 frames each. Two tracks at 150
  // and 20000 with lead-out 45000 give "+2+150+20000+600" after the freedb id.
  query += "+" + std::to_string(toc.leadOut / 75) + hello;
  std::string body;
  if (!Fetch(query, settings, deadline, stop, result, body, false)) return result;
  auto matches = ParseCddbQuery(body);
  if (!matches) {
    result.problem = "its answer could not be read";
    return result;
  }
  for (std::size_t i = 0; i < matches->size() && i < kMostCddbReads; ++i) {
    const CddbMatch& match = (*matches)[i];
    std::string read =
        settings.cddb + "?cmd=cddb+read+" + match.category + "+" + match.discId + hello;
    // Releases read before a failure stay in the result. If the third read fails, LookUp still
    // offers the first two and does not show the problem.
    if (!Fetch(read, settings, deadline, stop, result, body, false)) return result;
    auto release = ParseCddbRead(body, static_cast<int>(toc.offsets.size()));
    if (!release) {
      result.problem = "its answer could not be read";
      return result;
    }
    // The category tells entries with the same artist and title apart in the list of choices.
    release->details = match.category;
    result.releases.push_back(std::move(*release));
  }
  return result;
}

}  // namespace

LookupSettings ReadLookupSettings() {
  LookupSettings settings;
  settings.musicBrainz = Setting("MusicBrainz", "https://musicbrainz.org");
  settings.cddb = Setting("CDDB", "http://gnudb.gnudb.org/~cddb/cddb.cgi");
  settings.userAgent = Setting("UserAgent", "spindex/" SPINDEX_VERSION " (audio CD player)");
  int seconds = GetPrivateProfileInt(kSection, "Timeout", 10, kFile);
  // Outside 1 to 600 the default is taken, not the nearest limit: 0 and 601 both give 10.
  settings.timeoutSeconds = seconds >= 1 && seconds <= 600 ? seconds : 10;
  return settings;
}

LookupOutcome LookUp(const LookupSettings& settings, const TableOfContents& toc, const DiscIds& ids,
                     const std::atomic<bool>& stop) {
  LookupOutcome outcome;
  // Fixed once for both services. If MusicBrainz takes 7 of 10 seconds, the CDDB query and its
  // reads share the other 3; if it takes them all, HttpGet returns Timeout without sending
  // anything.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(settings.timeoutSeconds);
  SourceResult musicBrainz = AskMusicBrainz(settings, toc, ids, deadline, stop);
  // CDDB is asked after a failure as well as after an empty answer, but not after a stop.
  if (!musicBrainz.releases.empty() || musicBrainz.stopped) {
    outcome.releases = std::move(musicBrainz.releases);
    outcome.stopped = musicBrainz.stopped;
    return outcome;
  }
  SourceResult cddb = AskCddb(settings, toc, ids, deadline, stop);
  outcome.releases = std::move(cddb.releases);
  outcome.stopped = cddb.stopped;
  if (!outcome.releases.empty() || outcome.stopped) return outcome;
  // The disc is called unknown only when neither service reports a problem. Otherwise both are
  // listed, so that "nothing found" from one can stand beside a timeout of the other.
  if (musicBrainz.problem.empty() && cddb.problem.empty()) {
    outcome.problem = "Nothing is known of this disc at MusicBrainz or CDDB.";
  } else {
    outcome.problem = "The disc could not be looked up.\n\nMusicBrainz: " +
                      (musicBrainz.problem.empty() ? "nothing found" : musicBrainz.problem) +
                      "\nCDDB: " + (cddb.problem.empty() ? "nothing found" : cddb.problem);
  }
  return outcome;
}

}  // namespace discinfo
