#include "cdaudio/source/cue_sheet.h"

#include <libcue.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>

#include "base/shared_library.h"
#include "cdaudio/source/image_files.h"

namespace cdaudio {
namespace {

// No sheet is this long; a bigger file is something else.
constexpr std::size_t kMaxSheetBytes = 1 << 20;
// 99:59:74, the last position a sheet can write.
constexpr long kMaxFrames = 100L * 60 * 75;

// libcue, opened when the first sheet is read. Its cdtext_get is looked up in libcue itself:
// libcdio exports a function of that name too.
struct Libcue {
  decltype(&cue_parse_string) parse_string = nullptr;
  decltype(&cd_delete) delete_cd = nullptr;
  decltype(&cd_get_ntrack) get_ntrack = nullptr;
  decltype(&cd_get_track) get_track = nullptr;
  decltype(&cd_get_cdtext) get_cdtext = nullptr;
  decltype(&track_get_mode) track_mode = nullptr;
  decltype(&track_get_cdtext) track_cdtext = nullptr;
  decltype(&track_get_index) track_index = nullptr;
  decltype(&track_get_zero_pre) track_zero_pre = nullptr;
  decltype(&track_get_zero_post) track_zero_post = nullptr;
  decltype(&::cdtext_get) text_get = nullptr;
};

const Libcue* LoadLibcue(std::string& why) {
  static base::SharedLibrary<Libcue> libcue(
      SPINDEX_LIBCUE, "CUE sheets cannot be read", [](base::SymbolFinder& find, Libcue& f) {
        return find("cue_parse_string", f.parse_string) && find("cd_delete", f.delete_cd) &&
               find("cd_get_ntrack", f.get_ntrack) && find("cd_get_track", f.get_track) &&
               find("cd_get_cdtext", f.get_cdtext) && find("track_get_mode", f.track_mode) &&
               find("track_get_cdtext", f.track_cdtext) && find("track_get_index", f.track_index) &&
               find("track_get_zero_pre", f.track_zero_pre) &&
               find("track_get_zero_post", f.track_zero_post) && find("cdtext_get", f.text_get);
      });
  return libcue.Get(why);
}

// libcue's parser keeps its state in globals.
std::mutex& ParserMutex() {
  static std::mutex mutex;
  return mutex;
}

// What libcue does not report, taken from the lines that start with FILE, TRACK and INDEX: each
// FILE line's type, and the file that holds each track's INDEX 00 and 01 (for a track that
// follows one whose INDEX 01 opens a new file, libcue names the earlier file).
struct FileLines {
  std::vector<CueFile> files;
  std::vector<int> index0File;  // by track, -1 when the track has no INDEX 00
  std::vector<int> index1File;
};

std::string_view Word(std::string_view& line) {
  std::size_t begin = 0;
  while (begin < line.size() && std::isspace(static_cast<unsigned char>(line[begin]))) ++begin;
  std::size_t end = begin;
  if (end < line.size() && line[end] == '"') {
    // A quoted name runs to the next quote that no backslash escapes; libcue keeps it as written.
    for (++end; end < line.size() && line[end] != '"'; ++end) {
      if (line[end] == '\\' && end + 1 < line.size()) ++end;
    }
    std::string_view word = line.substr(begin + 1, end - begin - 1);
    line.remove_prefix(std::min(end + 1, line.size()));
    return word;
  }
  while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
  std::string_view word = line.substr(begin, end - begin);
  line.remove_prefix(end);
  return word;
}

bool Is(std::string_view word, const char* keyword) {
  return word.size() == std::strlen(keyword) && strncasecmp(word.data(), keyword, word.size()) == 0;
}

FileLines ScanFileLines(std::string_view text) {
  FileLines lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    std::string_view keyword = Word(line);
    if (Is(keyword, "FILE")) {
      CueFile file;
      file.name = std::string(Word(line));
      std::string_view type = Word(line);
      file.type = Is(type, "BINARY")     ? CueFile::Type::Binary
                  : Is(type, "MOTOROLA") ? CueFile::Type::Motorola
                                         : CueFile::Type::Audio;
      lines.files.push_back(std::move(file));
    } else if (Is(keyword, "TRACK")) {
      lines.index0File.push_back(-1);
      lines.index1File.push_back(-1);
    } else if (Is(keyword, "INDEX") && !lines.index1File.empty()) {
      std::string_view number = Word(line);
      int file = static_cast<int>(lines.files.size()) - 1;
      if (number == "00" || number == "0") lines.index0File.back() = file;
      if (number == "01" || number == "1") lines.index1File.back() = file;
    }
  }
  return lines;
}

CdText TextOf(const Libcue& cue, const Cdtext* text) {
  CdText result;
  if (text == nullptr) return result;
  if (const char* title = cue.text_get(PTI_TITLE, text)) result.title = title;
  if (const char* performer = cue.text_get(PTI_PERFORMER, text)) result.performer = performer;
  return result;
}

// Files are looked up in the sheet's folder and below it.
bool InsideFolder(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  std::string_view rest = name;
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    if (rest.substr(0, slash) == "..") return false;
    rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
  }
  return true;
}

// The bytes of a sector of a track in this mode, as a raw file holds it.
std::uint32_t SectorBytes(TrackMode mode) {
  switch (mode) {
    case MODE_MODE1:
    case MODE_MODE2_FORM1:
      return 2048;
    case MODE_MODE2:
      return 2336;
    case MODE_MODE2_FORM2:
      return 2324;
    case MODE_MODE2_FORM_MIX:
      return 2332;
    default:
      return 2352;
  }
}

bool Before(const CuePlace& a, const CuePlace& b) {
  return a.file < b.file || (a.file == b.file && a.position < b.position);
}

bool Fail(std::string& why, std::string text) {
  why = std::move(text);
  return false;
}

}  // namespace

bool ParseCueSheet(std::string_view text, CueSheet& sheet, std::string& why) {
  sheet = CueSheet{};
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 byte order mark
  std::string missing;
  const Libcue* libcue = LoadLibcue(missing);
  if (libcue == nullptr) return Fail(why, "CUE sheets cannot be read: " + missing);
  const Libcue& cue = *libcue;
  const std::string copy(text.substr(0, text.find('\0')));
  std::unique_ptr<Cd, decltype(cue.delete_cd)> cd(nullptr, cue.delete_cd);
  {
    std::lock_guard lock(ParserMutex());
    cd.reset(cue.parse_string(copy.c_str()));
  }
  const FileLines lines = ScanFileLines(copy);
  const int count = cd ? cue.get_ntrack(cd.get()) : 0;
  // A sheet libcue read only in part has fewer tracks than TRACK lines.
  if (count <= 0 || count > 99 || static_cast<std::size_t>(count) != lines.index1File.size()) {
    return Fail(why, "the sheet cannot be read as a CUE sheet");
  }
  for (const CueFile& file : lines.files) {
    if (!InsideFolder(file.name)) {
      return Fail(why, "the sheet names \"" + file.name + "\", which is not in its folder");
    }
  }
  sheet.files = lines.files;
  sheet.text = TextOf(cue, cue.get_cdtext(cd.get()));
  for (int i = 0; i < count; ++i) {
    const Track* t = cue.get_track(cd.get(), i + 1);
    CueTrack track;
    track.number = i + 1;
    track.audio = cue.track_mode(t) == MODE_AUDIO;
    track.text = TextOf(cue, cue.track_cdtext(t));
    const std::string number = "track " + std::to_string(i + 1);
    const long index1 = cue.track_index(t, 1);
    const long index0 = cue.track_index(t, 0);
    if (lines.index1File[i] < 0 || index1 < 0 || index1 >= kMaxFrames) {
      return Fail(why, number + " has no usable INDEX 01");
    }
    track.start = {static_cast<std::size_t>(lines.index1File[i]),
                   static_cast<std::uint32_t>(index1)};
    if (index0 >= 0 && index0 < kMaxFrames && lines.index0File[i] >= 0) {
      track.pregapStart = CuePlace{static_cast<std::size_t>(lines.index0File[i]),
                                   static_cast<std::uint32_t>(index0)};
      if (Before(track.start, *track.pregapStart)) {
        return Fail(why, number + "'s INDEX 00 comes after its INDEX 01");
      }
    } else {
      // Without INDEX 00, libcue's pregap is the PREGAP line's; with it, the pregap in the file.
      long pregap = cue.track_zero_pre(t);
      track.pregap = pregap > 0 && pregap < kMaxFrames ? static_cast<std::uint32_t>(pregap) : 0;
    }
    long postgap = cue.track_zero_post(t);
    track.postgap = postgap > 0 && postgap < kMaxFrames ? static_cast<std::uint32_t>(postgap) : 0;
    if (!sheet.tracks.empty()) {
      const CueTrack& previous = sheet.tracks.back();
      const CuePlace& first = track.pregapStart ? *track.pregapStart : track.start;
      if (!Before(previous.start, first))
        return Fail(why, number + " starts before the one before it");
    }
    CueFile& file = sheet.files[track.start.file];
    if (!track.audio && file.type == CueFile::Type::Audio) {
      return Fail(why, number + " is a data track in a sound file");
    }
    // A file's first track gives its sector size; positions in a file of mixed sizes would need
    // each track's own, which no ripper writes.
    const std::uint32_t bytes = SectorBytes(cue.track_mode(t));
    const bool first = sheet.tracks.empty() || sheet.tracks.back().start.file != track.start.file;
    if (first) {
      file.sectorBytes = bytes;
    } else if (file.sectorBytes != bytes) {
      return Fail(why, "\"" + file.name + "\" holds sectors of two sizes");
    }
    sheet.tracks.push_back(std::move(track));
  }
  return true;
}

std::string CueFilePath(const std::string& sheetPath, const CueFile& file) {
  return (std::filesystem::path(sheetPath).parent_path() / file.name).string();
}

bool ReadCueSheet(const std::string& path, CueSheet& sheet, std::string& why) {
  int fd = OpenRegularFile(path);
  if (fd < 0) return Fail(why, "the sheet is missing or not a regular file");
  std::string text;
  char chunk[4096];
  ssize_t n = 0;
  while (text.size() <= kMaxSheetBytes && (n = ::read(fd, chunk, sizeof chunk)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (n < 0) return Fail(why, "the sheet cannot be read");
  if (text.size() > kMaxSheetBytes) return Fail(why, "the sheet is too long to be a CUE sheet");
  return ParseCueSheet(text, sheet, why);
}

}  // namespace cdaudio
