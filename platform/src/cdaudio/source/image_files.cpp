/*
 * Lists the files a disc image consists of and fingerprints them by device, inode, size and
 * modification time, so that a replaced file shows as a different identity. The image itself comes
 * first; for a .cue path the files its sheet names follow, in the sheet's order. ImageIdentity and
 * ImageFiles both take those names from FilesOfSheet, whose mutex-guarded cache is keyed by path.
 * FormatIdentity and ParseIdentity carry an identity through text and back.
 */
#include "cdaudio/source/image_files.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

#include "cdaudio/source/cue_sheet.h"

namespace cdaudio {
namespace {

bool IsCue(const std::string& path) {
  return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".cue") == 0;
}

bool Identify(const std::string& path, FileIdentity& file) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  file =
      FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::int64_t>(st.st_size),
                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  return true;
}

// Takes a number off the front of rest, then the separator; with '\0' it stops after the number
// and leaves the caller to judge what follows. A number too large for T fails. On failure rest may
// already be shortened.
template <typename T>
bool Field(std::string_view& rest, char separator, T& value) {
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (ec != std::errc{} || end == rest.data()) return false;
  rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  if (separator == '\0') return true;
  if (rest.empty() || rest.front() != separator) return false;
  rest.remove_prefix(1);
  return true;
}

// The files the sheet at path names, read again only when the sheet itself changes: the disc is
// asked for its identity on every poll, and libcue keeps what it allocated for a sheet it refuses.
std::vector<std::string> FilesOfSheet(const std::string& path, const FileIdentity& sheetFile) {
  static std::mutex mutex;
  static std::map<std::string, std::pair<FileIdentity, std::vector<std::string>>> known;
  std::lock_guard lock(mutex);
  auto [entry, added] = known.try_emplace(path);
  // A sheet that cannot be read is stored with an empty list, so it too is not parsed again until
  // its identity differs.
  if (added || entry->second.first != sheetFile) {
    std::vector<std::string> files;
    CueSheet sheet;
    std::string why;
    if (ReadCueSheet(path, sheet, why)) {
      for (const CueFile& f : sheet.files) files.push_back(CueFilePath(path, f));
    }
    entry->second = {sheetFile, std::move(files)};
  }
  return entry->second.second;
}

}  // namespace

int OpenRegularFile(const std::string& path) {
  // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; it is cleared once the
  // descriptor proves to be a regular file.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

DiscIdentity ImageIdentity(const std::string& path) {
  DiscIdentity identity;
  identity.files.resize(1);
  if (!Identify(path, identity.files[0])) return {};
  if (!IsCue(path)) return identity;
  for (const std::string& p : FilesOfSheet(path, identity.files[0])) {
    FileIdentity file;
    // One absent file empties the whole identity, so a partial set is never returned.
    if (!Identify(p, file)) return {};
    identity.files.push_back(file);
  }
  return identity;
}

std::vector<std::string> ImageFiles(const std::string& path) {
  std::vector<std::string> files{path};
  FileIdentity sheet;
  if (IsCue(path) && Identify(path, sheet)) {
    std::vector<std::string> named = FilesOfSheet(path, sheet);
    files.insert(files.end(), named.begin(), named.end());
  }
  return files;
}

// Two files give "1:20:300:4000,1:21:500:6000": device, inode, size, mtime in nanoseconds.
std::string FormatIdentity(const DiscIdentity& identity) {
  if (identity.Empty()) return "-";
  std::string text;
  for (const FileIdentity& f : identity.files) {
    if (!text.empty()) text += ',';
    text += std::to_string(f.device) + ':' + std::to_string(f.inode) + ':' +
            std::to_string(f.size) + ':' + std::to_string(f.mtimeNs);
  }
  return text;
}

bool ParseIdentity(const std::string& text, DiscIdentity& identity) {
  identity = DiscIdentity{};
  if (text == "-") return true;
  std::string_view rest = text;
  // A sheet names a handful of files; a longer list is no identity we made.
  constexpr std::size_t kMaxFiles = 100;
  while (identity.files.size() < kMaxFiles) {
    FileIdentity f;
    if (!Field(rest, ':', f.device) || !Field(rest, ':', f.inode) || !Field(rest, ':', f.size) ||
        !Field(rest, '\0', f.mtimeNs) || f.size < 0) {
      return false;
    }
    identity.files.push_back(f);
    // Text may end only after a complete file, so a trailing comma fails on the next pass. On
    // false, identity can hold the files read so far.
    if (rest.empty()) return true;
    if (rest.front() != ',') return false;
    rest.remove_prefix(1);
  }
  return false;
}

}  // namespace cdaudio
