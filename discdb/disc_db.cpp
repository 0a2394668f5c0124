/*
 * Reads and writes the per-disc values in the profile file, with the section name formatted afresh
 * from PlayerState.discId for each access. Reads go through ReadDiscValue, which first checks that
 * the section belongs to the disc in the drive; titles then fall back to the text on the disc.
 * Section and key names are built in static buffers that the next call overwrites.
 */
#include "discdb/disc_db.h"

#include <cstring>

#include "core/player_state.h"
#include "core/player_view.h"
#include "core/text.h"
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "win/dialog.h"
#include "win/discinfo.h"
#include "win/profile.h"

// Ten digits and the terminator: the largest 32-bit identifier is 4294967295.
char discSection[11] = {};

namespace {

char trackKey[31] = {};
constexpr char kIdentityKey[] = "discid";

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

int ReadDiscValue(const char* key, char* text) {
  const char* section = CurrentSection();
  char identity[kDiscValueSize];
  if (GetDiscIdentity(PlayerState.deviceId, identity, sizeof identity) != FALSE) {
    char stored[kDiscValueSize];
    // Only a stored identity that differs rejects the section. One without an identity is
    // accepted, as is any section when the drive gives no identity to compare.
    if (GetPrivateProfileString(section, kIdentityKey, "", stored, sizeof stored, discDbFile) > 0 &&
        std::strcmp(stored, identity) != 0) {
      text[0] = '\0';
      return 0;
    }
  }
  return static_cast<int>(
      GetPrivateProfileString(section, key, "", text, kDiscValueSize, discDbFile));
}

bool ReadTrackTitle(int n, char* text) {
  const char* key = FormatTrackKey(n);
  if (ReadDiscValue(key, text) > 0) return true;
  if (GetDiscText(PlayerState.deviceId, static_cast<UINT>(n), DISCTEXT_TITLE, text,
                  kDiscValueSize) != FALSE) {
    return true;
  }
  // key still points to the static buffer FormatTrackKey filled; nothing called since has
  // formatted another track's key.
  CopyText(text, kDiscValueSize, key);
  return false;
}

void ShowTrackTitle() {
  MarkViewTitlesStale();
  // Done before the mini mode return below, so that the view is refreshed in either mode.
  if (HWND main = PlayerState.miniMode == 1 ? PlayerState.miniWindow : PlayerState.mainDialog)
    RefreshPlayerView(main);
  if (PlayerState.miniMode == 1 || PlayerState.mainDialog == 0) return;
  const int track = PlayerState.currentTrack;
  if (PlayerState.discReady == 0 || track < 0 || track >= PlayerState.trackCount) {
    SetDlgItemText(PlayerState.mainDialog, IDC_TITLE, "");
    return;
  }
  char title[kDiscValueSize];
  // currentTrack counts from 0, titles from 1. The result can be ignored: without a title the
  // buffer holds the key, such as "Track 01".
  ReadTrackTitle(track + 1, title);
  SetDlgItemText(PlayerState.mainDialog, IDC_TITLE, title);
}

bool ReadDiscTitle(char* text) {
  return ReadDiscValue("title", text) > 0 ||
         GetDiscText(PlayerState.deviceId, 0, DISCTEXT_TITLE, text, kDiscValueSize) != FALSE;
}

void WriteDiscTitle(const char* text) {
  // Null is stored as an empty title, which reads back with length 0, so ReadDiscTitle then turns
  // to the disc's own text.
  WritePrivateProfileString(CurrentSection(), "title", text != nullptr ? text : "", discDbFile);
}

void WriteDiscIdentity() {
  char identity[kDiscValueSize];
  if (GetDiscIdentity(PlayerState.deviceId, identity, sizeof identity) == FALSE) return;
  WritePrivateProfileString(CurrentSection(), kIdentityKey, identity, discDbFile);
}

void WriteTrackTitle(int n, const char* text) {
  WritePrivateProfileString(CurrentSection(), FormatTrackKey(n), text != nullptr ? text : "",
                            discDbFile);
}
