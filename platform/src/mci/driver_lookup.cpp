/*
 * Decides from system.ini whether the CD-audio driver is installed and hands out the driver
 * object. LoadDriver reads an entry, compares its first word with the one known file name and
 * checks that the file is in the system directory. The file's content is not read here; the object
 * comes from cdaudio::CurrentDriver. Opening the CD device may first create system.ini, while
 * listing the installed devices only reads it.
 */
#include "mci/driver_lookup.h"

#include <sys/stat.h>

#include <strings.h>
#include <cctype>
#include <optional>

#include "cdaudio/registry.h"
#include "profile/location.h"
#include "win/kernel.h"
#include "win/mmsystem.h"
#include "win/profile.h"

namespace mci {
namespace {

constexpr const char* kSystemIni = "system.ini";
constexpr const char* kCdDriverFile = "mcicda.drv";
constexpr int kValueSize = 350;

// The first word of a system.ini driver entry; later words are the driver's parameters.
std::string DriverFile(const char* value) {
  std::string file;
  for (const char* p = value; *p != '\0' && !std::isspace(static_cast<unsigned char>(*p)); ++p) {
    file += *p;
  }
  return file;
}

bool DriverFileInstalled(const std::string& file) {
  char dir[kValueSize];
  GetSystemDirectory(dir, sizeof dir);
  struct stat st {};
  // stat follows links, so a link to a regular file counts as installed.
  return stat((std::string(dir) + "/" + file).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> Keys(const char* section) {
  std::vector<char> buffer(4096);
  int n = GetPrivateProfileString(section, nullptr, "", buffer.data(),
                                  static_cast<int>(buffer.size()), kSystemIni);
  std::vector<std::string> keys;
  // A null key makes the call return all key names, each ended by a zero: after "CDAudio", i moves
  // from 0 to 8, the start of the next name.
  for (int i = 0; i < n;) {
    std::string key(buffer.data() + i);
    if (key.empty()) break;
    i += static_cast<int>(key.size()) + 1;
    keys.push_back(std::move(key));
  }
  return keys;
}

// Ignores case and allows only digits after the prefix: "cdaudio" and "CDAudio12" pass,
// "cdaudio1x" does not.
bool IsCdAudioKey(const std::string& key) {
  if (key.size() < 7 || strncasecmp(key.c_str(), "cdaudio", 7) != 0) return false;
  for (std::size_t i = 7; i < key.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(key[i]))) return false;
  }
  return true;
}

}  // namespace

DWORD LoadDriver(const char* section, const char* key, const char* def,
                 std::shared_ptr<cdaudio::Driver>& driver) {
  char value[kValueSize];
  GetPrivateProfileString(section, key, def, value, sizeof value, kSystemIni);
  std::string file = DriverFile(value);
  if (strcasecmp(file.c_str(), kCdDriverFile) != 0) return MCIERR_INVALID_DEVICE_NAME;
  // Looks for the constant's spelling, not the entry's: the entry matched in any case, but file
  // names here are case-sensitive.
  if (!DriverFileInstalled(kCdDriverFile)) return MCIERR_FILE_NOT_FOUND;
  driver = cdaudio::CurrentDriver();
  return 0;
}

DWORD LoadCdAudioDriver(std::shared_ptr<cdaudio::Driver>& driver) {
  std::optional<profile::Location> where = profile::Locate(kSystemIni);
  if (where && !profile::FindExisting(*where)) {
    WritePrivateProfileString("mci", "CDAudio", kCdDriverFile, kSystemIni);
  }
  // The default covers a system.ini that lacks the key.
  return LoadDriver("mci", "CDAudio", kCdDriverFile, driver);
}

std::vector<std::string> InstalledCdAudioDevices() {
  std::vector<std::string> names;
  for (std::string& key : Keys("mci")) {
    if (IsCdAudioKey(key)) names.push_back(std::move(key));
  }
  return names;
}

}  // namespace mci
