/*
 * Answers from two folder checks and one line of the kernel's list, and says false wherever the
 * evidence runs out, so that true is given only on a clear sign of no drive.
 */
#include "cdaudio/kernel_drives.h"

#include <sys/stat.h>

#include <fstream>
#include <string_view>

namespace cdaudio {
namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool KernelHasNoCdDrive(const std::string& sysDev) {
  if (!IsFolder(sysDev)) return false;
  const std::string layer = sysDev + "/cdrom";
  if (!IsFolder(layer)) return true;
  std::ifstream info(layer + "/info");
  constexpr std::string_view kNames = "drive name:";
  std::string line;
  while (std::getline(info, line)) {
    if (line.compare(0, kNames.size(), kNames) != 0) continue;
    // Nothing but blanks after the colon means no drive is listed.
    return line.find_first_not_of(" \t", kNames.size()) == std::string::npos;
  }
  return false;
}

}  // namespace cdaudio
