#include "base/cache_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace base {

std::string CacheFolder(std::string& error) {
  std::string base;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && *cache == '/') {
    base = cache;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    base = std::string(home) + "/.cache";
  } else {
    error = "neither XDG_CACHE_HOME nor HOME is set";
    return "";
  }
  mkdir(base.c_str(), 0700);
  // The cache folder itself may be a link (to another disk, say), but it must be the user's.
  struct stat st {};
  if (stat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
      (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    error = base + " is not a private folder of this user";
    return "";
  }
  std::string dir = base + "/spindex";
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    error = "cannot make " + dir + ": " + std::strerror(errno);
    return "";
  }
  return dir;
}

}  // namespace base
