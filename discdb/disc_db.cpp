#include "discdb/disc_db.h"

#include "core/player_state.h"
#include "core/text.h"
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "win/dialog.h"
#include "win/profile.h"

char discSection[11] = {};

namespace {

char trackKey[31] = {};

const char* CurrentSection() {
  return FormatDiscSection(PlayerState.discId);
}

}  // namespace

const char* FormatDiscSection(std::uint32_t discId) {
  FormatText(discSection, sizeof discSection, "%lu", static_cast<unsigned long>(discId));
  return discSection;
}

const char* FormatTrackKey(int n) {
  FormatText(trackKey, sizeof trackKey, trackKeyFormat, n);
  return trackKey;
}

bool ReadTrackTitle(int n, char* text) {
  const char* key = FormatTrackKey(n);
  if (GetPrivateProfileString(CurrentSection(), key, "", text, kDiscValueSize, discDbFile) > 0) {
    return true;
  }
  CopyText(text, kDiscValueSize, key);
  return false;
}

void ShowTrackTitle() {
  if (PlayerState.miniMode == 1 || PlayerState.mainDialog == 0) return;
  const int track = PlayerState.currentTrack;
  if (PlayerState.discReady == 0 || track < 0 || track >= PlayerState.trackCount) {
    SetDlgItemText(PlayerState.mainDialog, IDC_TITLE, "");
    return;
  }
  char title[kDiscValueSize];
  ReadTrackTitle(track + 1, title);
  SetDlgItemText(PlayerState.mainDialog, IDC_TITLE, title);
}

bool ReadDiscTitle(char* text) {
  return GetPrivateProfileString(CurrentSection(), "title", "", text, kDiscValueSize, discDbFile) >
         0;
}

void WriteDiscTitle(const char* text) {
  WritePrivateProfileString(CurrentSection(), "title", text != nullptr ? text : "", discDbFile);
}

void WriteTrackTitle(int n, const char* text) {
  WritePrivateProfileString(CurrentSection(), FormatTrackKey(n), text != nullptr ? text : "",
                            discDbFile);
}
