#include "discdb/track_menu.h"

#include <cstring>

#include "core/play_order.h"
#include "core/player_state.h"
#include "core/text.h"
#include "discdb/disc_db.h"
#include "display/readout.h"
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "win/menu.h"

namespace {

constexpr int kItemsPerColumn = 25;

// Copies title into out with every ampersand written twice, as far as limit bytes allow; a
// doubled pair and a UTF-8 sequence are never split.
void DoubleAmpersands(const char* title, char* out, int limit) {
  int length = 0;
  int k = 0;
  for (; title[k] != '\0'; ++k) {
    const int need = title[k] == '&' ? 2 : 1;
    if (length + need > limit) break;
    for (int copy = 0; copy < need; ++copy) out[length++] = title[k];
  }
  // Cut short inside a character: drop its bytes already copied.
  if ((static_cast<unsigned char>(title[k]) & 0xC0) == 0x80) {
    while (length > 0 && (static_cast<unsigned char>(out[length - 1]) & 0xC0) == 0x80) --length;
    if (length > 0) --length;
  }
  out[length] = '\0';
}

}  // namespace

void FormatTrackMenuItem(int i, char* buffer) {
  constexpr int kItemSize = sizeof scratchText;
  const int track = ActiveEntry(i);
  char title[kDiscValueSize];
  const bool found = ReadTrackTitle(track + 1, title);
  char column[kItemSize];
  FormatText(column, kItemSize, trackMenuFormat, track + 1,
             FormatMinSec(PlayerState.trackSeconds[track]));
  if (found) {
    // The copy also fits what the item leaves after the column and its blank, so the item is
    // never cut inside a doubled pair.
    char doubled[kDiscValueSize];
    const int room = kItemSize - 1 - static_cast<int>(std::strlen(column)) - 1;
    DoubleAmpersands(title, doubled, room < kDiscValueSize - 1 ? room : kDiscValueSize - 1);
    FormatText(buffer, kItemSize, "%s %s", column, doubled);
    return;
  }
  char name[80];
  LoadString(appInstance, IDS_TRACK_NAME, name, sizeof name);
  FormatText(buffer, kItemSize, "%s %s%02d", column, name, track + 1);
}

HMENU BuildTrackMenu() {
  HMENU menu = CreatePopupMenu();
  for (int i = 0; i < PlayerState.programLength; ++i) {
    FormatTrackMenuItem(i, scratchText);
    const UINT flags = i > 0 && i % kItemsPerColumn == 0 ? MF_STRING | MF_MENUBARBREAK : MF_STRING;
    AppendMenu(menu, flags, static_cast<UINT>(IDM_TRACK_FIRST + i), scratchText);
  }
  return menu;
}

void ShowTrackMenu(HWND window, POINT point) {
  if (PlayerState.discReady == 0) return;
  HMENU menu = BuildTrackMenu();
  ClientToScreen(window, &point);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y, 0, window, nullptr);
  DestroyMenu(menu);
}
