#include "cdaudio/helper/image_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace cdaudio::helper {
namespace {

constexpr unsigned kFileEvents =
    IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr unsigned kFolderEvents = IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE;
// A folder above reports only on itself: what happens beside the path makes no events.
constexpr unsigned kAboveEvents = IN_MOVE_SELF | IN_DELETE_SELF;

}  // namespace

ImageWatch::ImageWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

ImageWatch::~ImageWatch() {
  if (fd_ >= 0) ::close(fd_);
}

bool ImageWatch::Arm(const std::vector<std::string>& paths) {
  Disarm();
  if (fd_ < 0) return false;
  for (const std::string& path : paths) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(path, error);
    if (error || !Add(file.string(), kFileEvents)) {
      Disarm();
      return false;
    }
    std::filesystem::path folder = file.parent_path();
    unsigned mask = kFolderEvents | kAboveEvents;
    for (;;) {
      if (!Add(folder.string(), mask)) {
        Disarm();
        return false;
      }
      if (!folder.has_relative_path()) break;
      folder = folder.parent_path();
      mask = kAboveEvents;
    }
  }
  return true;
}

void ImageWatch::Disarm() {
  // A watch the kernel has already dropped (its file deleted) is refused here, harmlessly.
  for (int watch : watches_) inotify_rm_watch(fd_, watch);
  watches_.clear();
}

bool ImageWatch::Drain() {
  alignas(inotify_event) char events[4096];
  bool any = false;
  while (fd_ >= 0 && read(fd_, events, sizeof events) > 0) any = true;
  return any;
}

bool ImageWatch::Add(const std::string& path, unsigned mask) {
  // Several paths may lead to one file or folder: the kernel adds the masks to one watch.
  const int watch = inotify_add_watch(fd_, path.c_str(), mask | IN_MASK_ADD);
  if (watch < 0) return false;
  if (std::find(watches_.begin(), watches_.end(), watch) == watches_.end()) {
    watches_.push_back(watch);
  }
  return true;
}

}  // namespace cdaudio::helper
