/*
 * Turns a profile name into a Location and a Location into paths on disk. Locate settles the
 * folder and whether case counts, and the path functions build on that result. No state is kept
 * between calls, so FindExisting looks at the disk again when asked again. The paths of the side
 * files come from the location alone and are the same before and after the profile file exists.
 */
#include "profile/location.h"

#include <dirent.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <memory>

#include "win/kernel.h"

namespace profile {

namespace {

char FoldChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualFolded(const char* a, const std::string& b) {
  std::size_t i = 0;
  for (; a[i] != '\0'; ++i) {
    if (i == b.size() || FoldChar(a[i]) != FoldChar(b[i])) return false;
  }
  // The loop stops at the end of a, so b may still have characters left: "win.in" against
  // "WIN.INI" passes the loop and fails here.
  return i == b.size();
}

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};

}  // namespace

std::optional<Location> Locate(const char* file) {
  if (file == nullptr || *file == '\0') return std::nullopt;
  std::string path(file);
  // "a/b.ini" splits into "a" and "b.ini". For "/b.ini" the part before the slash is empty, so the
  // folder is set to "/" instead.
  std::size_t slash = path.rfind('/');
  Location where;
  if (slash == std::string::npos) {
    char dir[4096];
    UINT n = GetWindowsDirectory(dir, sizeof dir);
    if (n == 0 || n >= sizeof dir - 1) return std::nullopt;
    where.dir.assign(dir, n);
    where.name = path;
    where.fold_case = true;
  } else {
    where.dir = slash == 0 ? "/" : path.substr(0, slash);
    where.name = path.substr(slash + 1);
  }
  if (where.name.empty() || where.name == "." || where.name == "..") return std::nullopt;
  return where;
}

std::optional<std::string> FindExisting(const Location& where) {
  if (!where.fold_case) {
    struct stat st;
    if (stat(NewPath(where).c_str(), &st) != 0) return std::nullopt;
    return NewPath(where);
  }
  std::unique_ptr<DIR, DirCloser> dir(opendir(where.dir.c_str()));
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  // readdir promises no order, so the scan goes on after a match: of "win.ini" and "Win.ini" the
  // second wins, as 'W' sorts before 'w'. The name is copied because the entry may be overwritten
  // by the next readdir.
  while (const dirent* entry = readdir(dir.get())) {
    if (EqualFolded(entry->d_name, where.name) && (!best || *best > entry->d_name)) {
      best = entry->d_name;
    }
  }
  if (!best) return std::nullopt;
  return where.dir + "/" + *best;
}

std::string NewPath(const Location& where) {
  return where.dir == "/" ? "/" + where.name : where.dir + "/" + where.name;
}

namespace {

// A file of ours beside the profile file: a dot, the name (folded when case does not matter,
// so that every spelling shares it) and suffix.
std::string Beside(const Location& where, const char* suffix) {
  std::string name = where.name;
  if (where.fold_case) {
    for (char& c : name) c = FoldChar(c);
  }
  return (where.dir == "/" ? std::string() : where.dir) + "/." + name + suffix;
}

}  // namespace

std::string LockPath(const Location& where) {
  return Beside(where, ".lock");
}

std::string SavedIndexPath(const Location& where) {
  return Beside(where, ".index");
}

std::string JournalPath(const Location& where) {
  return Beside(where, ".journal");
}

bool MakeDirectories(const std::string& dir) {
  struct stat st;
  if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  std::size_t slash = dir.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(dir.substr(0, slash))) {
    return false;
  }
  // EEXIST counts as success: another process may have made the folder since the stat, and for
  // "a/b/" the recursion has just made "a/b".
  return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace profile
