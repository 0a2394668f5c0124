/*
 * Answers a few Windows kernel calls on Linux. Time and busy waiting go to the current host, the
 * version and mode flags are constants, and the two directory calls build a path from the
 * environment or the executable's location and copy it into the caller's buffer.
 */
#include "win/kernel.h"

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/host.h"

DWORD GetTickCount() {
  return host::Current().Ticks();
}

DWORD GetCurrentTime() {
  return GetTickCount();
}

DWORD GetVersion() {
  return 0x05000A03u;
}

DWORD GetWinFlags() {
  return WF_PMODE | WF_CPU386 | WF_ENHANCED;
}

void BusyWaitSlice() {
  host::Current().BusyWaitSlice();
}

namespace {

// The result counts the bytes copied without the closing zero and does not tell of a cut: "/usr"
// with size 4 leaves "/us" and returns 3.
UINT CopyOut(const std::string& text, LPSTR buffer, UINT size) {
  if (buffer == nullptr || size == 0) return 0;
  std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<UINT>(n);
}

std::string WindowsDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // A relative or empty XDG_CONFIG_HOME is passed over in favour of HOME.
  if (xdg != nullptr && *xdg == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home != nullptr ? home : "") + "/.config";
  }
  return base + "/spindex";
}

// The folder of the installed drivers: SPINDEX_SYSTEM_DIR when set (tests, the build tree),
// else the library folder beside the executable's bin folder.
std::string SystemDirectory() {
  const char* dir = std::getenv("SPINDEX_SYSTEM_DIR");
  if (dir != nullptr && *dir != '\0') return dir;
  char exe[4096];
  // readlink writes no closing zero, so one byte is kept free for it.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "/usr/lib/spindex";
  exe[n] = '\0';
  std::string path(exe);
  // For example /opt/x/bin/app becomes /opt/x/bin, then /opt/x.
  path = path.substr(0, path.rfind('/'));  // bin
  path = path.substr(0, path.rfind('/'));  // prefix
  return path + "/lib/spindex";
}

}  // namespace

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
  return CopyOut(WindowsDirectory(), buffer, size);
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
  return CopyOut(SystemDirectory(), buffer, size);
}
