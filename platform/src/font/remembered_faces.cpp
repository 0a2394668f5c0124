/*
 * Stores fontconfig's answers in a small text file, a header line and then one line of
 * tab-separated fields per face, and reads them back. RememberFaces writes the format that
 * ParseLine takes apart, so the two must change together. Each line carries the face file's size
 * and modification time, which StillTheSame compares with the file on disk. CheckRememberedFaces
 * renews the file by putting earlier questions to fontconfig again.
 */
#include "font/remembered_faces.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string_view>

#include "base/cache_folder.h"

namespace font {
namespace {

// A file that starts otherwise counts as holding nothing, so a change to the fields needs a
// different header to keep old files from being misread.
constexpr std::string_view kHeader = "spindex faces 1\n";
constexpr std::size_t kMaxFile = 64 * 1024;  // a few lines are expected

long long MtimeNs(const struct stat& st) {
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// The whole file, or false when it is missing, not a regular file or longer than kMaxFile.
bool ReadSmallFile(const std::string& path, std::string& text) {
  // O_NONBLOCK keeps the open from waiting for a writer if the path is a FIFO; the S_ISREG test
  // then refuses it.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<std::size_t>(st.st_size) <= kMaxFile;
  if (ok) {
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // read may return fewer bytes than asked, so it repeats until the size is reached; a file that
    // shrank meanwhile fails the check after the loop.
    while (got < text.size()) {
      ssize_t n = read(fd, text.data() + got, text.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ok = got == text.size();
  }
  close(fd);
  return ok;
}

template <typename T>
bool Number(std::string_view s, T& out) {
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The number must fill the field: 12x stops after 12 and is refused, as is an empty field.
  return error == std::errc() && end == s.data() + s.size();
}

bool Flag(std::string_view s, bool& out) {
  if (s != "0" && s != "1") return false;
  out = s == "1";
  return true;
}

// One line's nine fields, tab-separated.
bool ParseLine(std::string_view line, RememberedFace& r) {
  std::string_view f[9];
  for (int i = 0; i < 9; ++i) {
    std::size_t tab = line.find('\t');
    // A tab must follow each of the first eight fields and none the ninth: with seven tabs the
    // test fails at i == 7, with nine at i == 8.
    if ((tab == std::string_view::npos) != (i == 8)) return false;
    f[i] = line.substr(0, tab);
    line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
  }
  auto& [family, bold, italic, exact] = r.query;
  family = f[0];
  r.face.path = f[4];
  r.face.family = f[6];
  return !family.empty() && Flag(f[1], bold) && Flag(f[2], italic) && Flag(f[3], exact) &&
         !r.face.path.empty() && r.face.path[0] == '/' && Number(f[5], r.face.index) &&
         Number(f[7], r.size) && Number(f[8], r.mtimeNs);
}

// The line format has no escaping, so RememberFaces leaves out a face whose strings hold a
// separator.
bool Storable(const std::string& s) {
  return s.find_first_of("\t\n") == std::string::npos;
}

}  // namespace

std::string RememberedFacesPath() {
  std::string error;
  std::string folder = base::CacheFolder(error);
  return folder.empty() ? "" : folder + "/faces";
}

std::vector<RememberedFace> ReadRememberedFaces(const std::string& path) {
  std::string text;
  if (!ReadSmallFile(path, text) || !std::string_view(text).starts_with(kHeader)) return {};
  std::vector<RememberedFace> faces;
  std::string_view rest = std::string_view(text).substr(kHeader.size());
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return {};  // cut short
    RememberedFace r;
    if (!ParseLine(rest.substr(0, end), r)) return {};
    faces.push_back(std::move(r));
    rest.remove_prefix(end + 1);
  }
  return faces;
}

bool StillTheSame(const RememberedFace& remembered) {
  struct stat st {};
  return stat(remembered.face.path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         st.st_size == remembered.size && MtimeNs(st) == remembered.mtimeNs;
}

bool RememberFaces(const std::string& path, const FaceAnswers& answers) {
  std::string text(kHeader);
  for (const auto& [query, face] : answers) {
    const auto& [family, bold, italic, exact] = query;
    struct stat st {};
    if (!Storable(family) || !Storable(face.path) || !Storable(face.family) ||
        stat(face.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      continue;
    }
    text += family + '\t' + (bold ? '1' : '0') + '\t' + (italic ? '1' : '0') + '\t' +
            (exact ? '1' : '0') + '\t' + face.path + '\t' + std::to_string(face.index) + '\t' +
            face.family + '\t' + std::to_string(st.st_size) + '\t' + std::to_string(MtimeNs(st)) +
            '\n';
  }
  std::string old;
  if (ReadSmallFile(path, old) && old == text) return true;
  // Another process may be writing its own copy: each writes a file of its own and renames it.
  std::string temporary = path + ".new-" + std::to_string(getpid());
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  // A short write counts as failure, so a truncated file is not renamed into place.
  bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // close stands first in the expression so that it runs even after a failed write.
  ok = close(fd) == 0 && ok;
  // rename swaps the file in one step: a reader opens either the old text or the new, not a
  // mixture.
  if (ok && rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

void CheckRememberedFaces(const std::string& path, const std::vector<FaceQuery>& queries) {
  // This finder is given no remembered answers, so what it finds comes from fontconfig; false
  // keeps its destructor from calling fini.
  FaceFinder finder(false);
  for (const auto& [family, bold, italic, exact] : queries)
    finder.Find(family, bold, italic, exact);
  RememberFaces(path, finder.Answers());
}

}  // namespace font
