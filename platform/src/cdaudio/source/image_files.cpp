#include "cdaudio/source/image_files.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <string_view>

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

}  // namespace

int OpenRegularFile(const std::string& path) {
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
  std::vector<std::string> paths{path};
  CueSheet sheet;
  std::string why;
  if (IsCue(path) && ReadCueSheet(path, sheet, why)) {
    for (const CueFile& f : sheet.files) paths.push_back(CueFilePath(path, f));
  }
  for (const std::string& p : paths) {
    FileIdentity file;
    if (!Identify(p, file)) return {};
    identity.files.push_back(file);
  }
  return identity;
}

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
    if (rest.empty()) return true;
    if (rest.front() != ',') return false;
    rest.remove_prefix(1);
  }
  return false;
}

}  // namespace cdaudio
