// Hears of changes to a playing image's files from the kernel (inotify), so that the helper
// need not look at them on a timer.
//
// Watched are each file (written, its attributes changed, moved or deleted), each folder that
// holds one (names coming and going) and every folder above up to the root (moved or deleted:
// a rename anywhere in the path takes the files away). An event only says "look again": what
// changed is for the caller to find out. Not seen are changes inotify does not report, as on a
// network file system or when a symbolic link in the path is replaced.
//
// Arm and Disarm belong to one thread; Drain, which never blocks, may be called from another.
#pragma once

#include <string>
#include <vector>

namespace cdaudio::helper {

class ImageWatch {
 public:
  ImageWatch();
  ~ImageWatch();
  ImageWatch(const ImageWatch&) = delete;
  ImageWatch& operator=(const ImageWatch&) = delete;

  // The descriptor that turns readable when something may have changed; -1 without inotify.
  int fd() const { return fd_; }

  // Watches the files at paths instead of those watched before; false, with nothing watched,
  // when any watch cannot be set.
  bool Arm(const std::vector<std::string>& paths);
  void Disarm();
  bool Armed() const { return !watches_.empty(); }

  // Reads the events that have arrived; true if there were any.
  bool Drain();

 private:
  bool Add(const std::string& path, unsigned mask);

  int fd_ = -1;
  std::vector<int> watches_;
};

}  // namespace cdaudio::helper
