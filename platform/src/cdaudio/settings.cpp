/*
 * Carries the settings struct to and from one section of system.ini through the Windows profile
 * calls. Nothing is kept in memory here, so each ReadSettings asks those calls again.
 */
#include "cdaudio/settings.h"

#include <strings.h>

#include "win/profile.h"

namespace cdaudio {
namespace {

constexpr const char* kSection = "mcicda.drv";
constexpr const char* kSystemIni = "system.ini";

std::string Text(const char* key) {
  char value[1024];
  GetPrivateProfileString(kSection, key, "", value, sizeof value, kSystemIni);
  return value;
}

int Number(const char* key, int def) {
  return static_cast<int>(GetPrivateProfileInt(kSection, key, def, kSystemIni));
}

void Put(const char* key, const std::string& value) {
  // A null value makes the Windows call delete the key, so an empty string leaves no line behind.
  WritePrivateProfileString(kSection, key, value.empty() ? nullptr : value.c_str(), kSystemIni);
}

}  // namespace

Settings ReadSettings() {
  Settings s;
  s.image = Text("Image");
  s.device = Text("Device");
  // Only "analog", in upper or lower case, selects the drive's output; a missing key or another
  // word means digital.
  s.analog = strcasecmp(Text("Playback").c_str(), "analog") == 0;
  s.paranoia = Number("Paranoia", 1);
  s.readSpeed = Number("ReadSpeed", 0);
  return s;
}

void WriteSettings(const Settings& s) {
  Put("Image", s.image);
  Put("Device", s.device);
  Put("Playback", s.analog ? "analog" : "digital");
  Put("Paranoia", std::to_string(s.paranoia));
  Put("ReadSpeed", std::to_string(s.readSpeed));
}

}  // namespace cdaudio
