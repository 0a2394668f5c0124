// What tells one version of a file from another without reading it, for the facilities that keep
// a decoded copy of a file while it stays the same.
#pragma once

#include <sys/stat.h>

namespace base {

struct FileVersion {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  time_t modifiedSec = 0;
  long modifiedNsec = 0;
  bool operator==(const FileVersion&) const = default;
};

inline FileVersion VersionOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

}  // namespace base
