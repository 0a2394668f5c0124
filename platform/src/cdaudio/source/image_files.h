// The files a disc image consists of: opening them safely, and knowing an image by them.
//
// OpenRegularFile is how every file of an image is opened: a FIFO, a device or a folder in place
// of a CUE sheet or its samples would block open() or read() (and with them the window or the
// helper's loop), so only a regular file is opened. DiscIdentity tells whether the image at a
// path is still the one that was loaded: the helper refuses to answer a play of one disc with
// another's sound, and a play stops when the files it reads are replaced or gone.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace cdaudio {

// Opens path read-only (close-on-exec) without blocking; -1 unless it is a regular file (after
// following symbolic links). The descriptor is in blocking mode again when returned.
int OpenRegularFile(const std::string& path);

// One file of an image as the file system knows it.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t mtimeNs = 0;  // modification time, in nanoseconds since the epoch
  bool operator==(const FileIdentity&) const = default;
};

// The files of an image, the image file itself first. Empty for no image (a drive) or an image
// whose files are not all there and regular.
struct DiscIdentity {
  std::vector<FileIdentity> files;
  bool Empty() const { return files.empty(); }
  bool operator==(const DiscIdentity&) const = default;
};

// The identity of the image at path: the image file, and for a CUE sheet every file it names (a
// sheet that cannot be read: the sheet alone).
DiscIdentity ImageIdentity(const std::string& path);

// The paths of the files ImageIdentity looks at: path, and for a CUE sheet that can be read
// every file it names.
std::vector<std::string> ImageFiles(const std::string& path);

// The identity as text of digits, ':' and ',' ("-" when empty), and back; Parse is false for
// anything else.
std::string FormatIdentity(const DiscIdentity& identity);
bool ParseIdentity(const std::string& text, DiscIdentity& identity);

}  // namespace cdaudio
