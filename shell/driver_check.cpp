// Opening the device at start-up. Before version 4 a failed open is diagnosed from the driver
// layout: the driver file in the system directory, and the system.ini entry of every installed
// CD-audio device.
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/cd_device.h"
#include "core/device_poll.h"
#include "core/text.h"
#include "shell/startup.h"

namespace {

constexpr char kDriverFile[] = "mcicda.drv";
constexpr int kPathSize = 350;

// Whether the CD-audio driver file is in the system directory. A path that does not fit its buffer
// counts as missing.
bool DriverFilePresent() {
  char directory[kPathSize] = {};
  const UINT length = GetSystemDirectory(directory, sizeof directory);
  if (length == 0 || length >= sizeof directory - 1) return false;
  char path[kPathSize] = {};
  const int total = FormatText(path, sizeof path, "%s/%s", directory, kDriverFile);
  if (total != static_cast<int>(length + 1 + std::strlen(kDriverFile))) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// 1 when the system.ini entry of the last installed CD-audio device does not start with the driver
// file's name; 0 with no device. The queries' result codes are not looked at: a count query that
// fails leaves the count at 0, and a name that fails or is cut is looked up as the buffer holds it.
std::int16_t LastDeviceEntryMismatch() {
  DWORD count = 0;
  sysinfoParms = MCI_SYSINFO_PARMS{};
  sysinfoParms.lpstrReturn = reinterpret_cast<LPSTR>(&count);
  sysinfoParms.dwRetSize = sizeof count;
  sysinfoParms.wDeviceType = MCI_DEVTYPE_CD_AUDIO;
  mciSendCommand(0, MCI_SYSINFO, MCI_SYSINFO_QUANTITY, reinterpret_cast<DWORD_PTR>(&sysinfoParms));
  std::int16_t mismatch = 0;
  for (DWORD i = 1; i <= count; ++i) {
    char name[10] = {};
    sysinfoParms = MCI_SYSINFO_PARMS{};
    sysinfoParms.lpstrReturn = name;
    sysinfoParms.dwRetSize = sizeof name;
    sysinfoParms.dwNumber = i;
    sysinfoParms.wDeviceType = MCI_DEVTYPE_CD_AUDIO;
    mciSendCommand(0, MCI_SYSINFO, MCI_SYSINFO_NAME, reinterpret_cast<DWORD_PTR>(&sysinfoParms));
    name[sizeof name - 1] = '\0';
    char entry[kPathSize] = {};
    GetPrivateProfileString("mci", name, "", entry, sizeof entry, "system.ini");
    mismatch = std::strncmp(entry, kDriverFile, sizeof kDriverFile - 1) != 0 ? 1 : 0;
  }
  return mismatch;
}

}  // namespace

std::int16_t OpenDeviceAtStartUp() {
  if (LOBYTE(LOWORD(GetVersion())) >= 4) {
    OpenCdDevice();
    return 0;
  }
  cdaDriverMissing = DriverFilePresent() ? 0 : 1;
  if (OpenCdDevice() != 0) return 0;
  return LastDeviceEntryMismatch();
}
