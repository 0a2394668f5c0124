#include "shell/settings.h"

#include <cstring>

#include "core/player_state.h"
#include "core/text.h"
#include "shell/shell_globals.h"
#include "shell/startup.h"

WindowPosition standardPos;
WindowPosition miniPos;
LoadedSettings loadedSettings;

namespace {

// Reads key into scratchText; the number of characters read.
int ReadSetting(const char* key) {
  return GetPrivateProfileString(settingsSection, key, "", scratchText, sizeof scratchText,
                                 settingsFile);
}

// One decimal number as "%d" reads it: blanks, an optional sign, digits. Advances text past it and
// returns true when there was a digit. Long digit strings saturate instead of overflowing.
bool ReadNumber(const char*& text, long& value) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (*p < '0' || *p > '9') return false;
  long magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (magnitude < 1000000000L) magnitude = magnitude * 10 + (*p - '0');
  }
  value = negative ? -magnitude : magnitude;
  text = p;
  return true;
}

std::int16_t ToCoordinate(long value) {
  if (value < -32768) return -32768;
  if (value > 32767) return 32767;
  return static_cast<std::int16_t>(value);
}

// A stored position "x,y": a number that cannot be read leaves its coordinate alone, and so does
// the second one when the comma does not follow the first right away. A coordinate beyond the
// screen comes back to a tenth of it.
void LoadPosition(const char* key, WindowPosition& position, long width, long height) {
  if (ReadSetting(key) == 0) {
    position.x = ToCoordinate(width / 10);
    position.y = ToCoordinate(height / 10);
    return;
  }
  long x = position.x;
  long y = position.y;
  const char* text = scratchText;
  if (ReadNumber(text, x) && *text == ',') {
    ++text;
    ReadNumber(text, y);
  }
  if (x > width) x = width / 10;
  if (y > height) y = height / 10;
  position.x = ToCoordinate(x);
  position.y = ToCoordinate(y);
}

// A flag is 1 only for the exact text "TRUE"; absent or empty gives the default.
std::int16_t LoadFlag(const char* key, std::int16_t absent) {
  if (ReadSetting(key) == 0) return absent;
  return std::strcmp(scratchText, "TRUE") == 0 ? 1 : 0;
}

void SaveFlag(const char* key, std::int16_t value, std::int16_t loaded) {
  if (value == loaded) return;
  WritePrivateProfileString(settingsSection, key, value == 1 ? "TRUE" : "FALSE", settingsFile);
}

void SavePosition(const char* key, const WindowPosition& position, std::int16_t loadedX,
                  std::int16_t loadedY) {
  if (position.x == loadedX && position.y == loadedY) return;
  FormatText(scratchText, sizeof scratchText, "%d,%d", position.x, position.y);
  WritePrivateProfileString(settingsSection, key, scratchText, settingsFile);
}

}  // namespace

void LoadSettings() {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  LoadPosition("StandardCDPlayerPosition", standardPos, width, height);
  LoadPosition("MiniCDPlayerPosition", miniPos, width, height);
  PlayerState.miniOnTop = LoadFlag("MiniOnTop", 1);
  if (PlayerState.miniMode == -1) PlayerState.miniMode = LoadFlag("MiniPlayer", 0);
  PlayerState.continuousPlay = LoadFlag("ContinuousPlay", 0);
  PlayerState.shuffle = LoadFlag("Shuffle", 0);

  loadedSettings.standardX = standardPos.x;
  loadedSettings.standardY = standardPos.y;
  loadedSettings.miniX = miniPos.x;
  loadedSettings.miniY = miniPos.y;
  loadedSettings.miniOnTop = PlayerState.miniOnTop;
  loadedSettings.miniMode = PlayerState.miniMode;
  loadedSettings.continuousPlay = PlayerState.continuousPlay;
  loadedSettings.shuffle = PlayerState.shuffle;
}

void SaveSettings() {
  SavePosition("StandardCDPlayerPosition", standardPos, loadedSettings.standardX,
               loadedSettings.standardY);
  SavePosition("MiniCDPlayerPosition", miniPos, loadedSettings.miniX, loadedSettings.miniY);
  SaveFlag("MiniOnTop", PlayerState.miniOnTop, loadedSettings.miniOnTop);
  SaveFlag("MiniPlayer", PlayerState.miniMode, loadedSettings.miniMode);
  SaveFlag("ContinuousPlay", PlayerState.continuousPlay, loadedSettings.continuousPlay);
  SaveFlag("Shuffle", PlayerState.shuffle, loadedSettings.shuffle);
}

void RecordWindowPosition(HWND window, POINT clientOrigin) {
  if (creatingWindow == 1) return;
  if (IsIconic(window)) return;
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  if (PlayerState.miniMode == 0) {
    standardPos.x = static_cast<std::int16_t>(clientOrigin.x - 1);
    standardPos.y =
        static_cast<std::int16_t>(clientOrigin.y - caption - GetSystemMetrics(SM_CYMENU) - 1);
  } else {
    miniPos.x = static_cast<std::int16_t>(clientOrigin.x - 1);
    miniPos.y = static_cast<std::int16_t>(clientOrigin.y - caption);
  }
}
