#include "discdb/program_dialog.h"

#include <string>

#include "core/cd_device.h"
#include "core/play_order.h"
#include "core/playback.h"
#include "core/player_state.h"
#include "core/text.h"
#include "discdb/dialog_flags.h"
#include "discdb/disc_db.h"
#include "discdb/play_list.h"
#include "display/readout.h"
#include "resources/resource.h"
#include "shell/help_requests.h"
#include "shell/shell_globals.h"
#include "shell/startup.h"
#include "win/discinfo.h"

std::uint32_t programDiscId = 0;
std::int16_t programTrackCount = 0;
DWORD lastListTick = 0;
std::int16_t lastWasDblClick = 0;

namespace {

// Room for the play list's 100 entries and one more, as the selection queries ask.
constexpr int kSelectionRoom = kOrderSlots;
constexpr int kProgramHelpContext = 37;
// The look-up button, made only where an addition offers look-ups, joins the column of OK,
// Cancel and Help, which then close up to make room above the play list's frame.
constexpr int kLookupId = 1022;
constexpr int kColumnX = 200;
constexpr int kColumnWidth = 41;
constexpr int kColumnPitch = 14;
constexpr int kColumnTop = 4;
constexpr int kColumnButtonHeight = 13;

HWND Item(HWND dialog, int id) {
  return GetDlgItem(dialog, id);
}

int Count(HWND list) {
  return static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
}

void Warn(HWND dialog, int stringId) {
  LoadString(appInstance, stringId, scratchText, sizeof scratchText);
  MessageBox(dialog, scratchText, appName, MB_ICONEXCLAMATION | MB_OK);
}

// The main window of the current mode, where playback and the read-outs are addressed.
HWND MainWindow() {
  return PlayerState.miniMode == 1 ? PlayerState.miniWindow : PlayerState.mainDialog;
}

// The first index of order (length entries) holding track, or -1.
int Find(const std::int16_t* order, int length, int track) {
  for (int k = 0; k < length; ++k) {
    if (order[k] == track) return k;
  }
  return -1;
}

void Fill(HWND dialog) {
  char text[kDiscValueSize];
  if (!ReadDiscTitle(text)) CopyText(text, sizeof text, untitledText);
  SetDlgItemText(dialog, IDC_DISC_TITLE, text);
  SendDlgItemMessage(dialog, IDC_DISC_TITLE, EM_SETSEL, 0, MAKELPARAM(0, -1));

  HWND tracks = Item(dialog, IDC_TRACK_LIST);
  SendMessage(tracks, LB_RESETCONTENT, 0, 0);
  for (int n = 1; n <= programTrackCount; ++n) {
    ReadTrackTitle(n, text);
    SendMessage(tracks, LB_INSERTSTRING, static_cast<WPARAM>(n - 1),
                reinterpret_cast<LPARAM>(text));
  }

  HWND play = Item(dialog, IDC_PLAY_LIST);
  SendMessage(play, LB_RESETCONTENT, 0, 0);
  for (int k = 0; k < kMaxTracks && PlayerState.programOrder[k] >= 0; ++k) {
    const int track = PlayerState.programOrder[k];
    ReadListEntry(tracks, track, text, sizeof text);
    auto index =
        static_cast<WPARAM>(SendMessage(play, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    SendMessage(play, LB_SETITEMDATA, index, track);
  }
}

// A list's button follows whether anything in the list is selected; with nothing selected the
// caret goes back to the first entry.
void EnableForSelection(HWND dialog, int listId, int buttonId) {
  HWND list = Item(dialog, listId);
  HWND button = Item(dialog, buttonId);
  const auto selected = static_cast<int>(SendMessage(list, LB_GETSELCOUNT, 0, 0));
  if (IsWindowEnabled(button) == 0) {
    if (selected != 0 && selected != LB_ERR) {
      EnableWindow(button, TRUE);
    } else if (selected == 0) {
      SendMessage(list, LB_SETCARETINDEX, 0, 0);
    }
  } else if (selected == 0 || selected == LB_ERR) {
    EnableWindow(button, FALSE);
  }
}

void AddSelectedTracks(HWND dialog) {
  HWND tracks = Item(dialog, IDC_TRACK_LIST);
  HWND play = Item(dialog, IDC_PLAY_LIST);
  char text[kDiscValueSize];
  for (int i = 0; i < programTrackCount; ++i) {
    if (SendMessage(tracks, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0) continue;
    if (Count(play) >= kMaxTracks) {
      Warn(dialog, IDS_LIST_FULL);
      return;
    }
    ReadListEntry(tracks, i, text, sizeof text);
    auto index =
        static_cast<WPARAM>(SendMessage(play, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    SendMessage(play, LB_SETITEMDATA, index, i);
    SendMessage(play, LB_SETTOPINDEX, index, 0);
  }
}

// Selection and double-click notifications of the track list are timed: the two that one double
// click sends, less than 3 ms apart, add the selected tracks once. Focus changes are not timed,
// since a click that focuses the list sends one of them right before its selection change. Tick 0
// stands for no notification yet, so the first one of a run that starts its clock at 0 is never
// taken for the second half of a double click.
void TimeTrackListNotification(HWND dialog, int code) {
  if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return;
  const DWORD now = GetTickCount();
  const bool timedBefore = lastListTick != 0;
  const DWORD since = now - lastListTick;
  lastListTick = now;
  if (timedBefore && since < 3 && lastWasDblClick == 0) {
    lastWasDblClick = 1;
    AddSelectedTracks(dialog);
  } else {
    lastWasDblClick = 0;
  }
}

void SelectAllTracks(HWND dialog) {
  SendDlgItemMessage(dialog, IDC_TRACK_LIST, LB_SETSEL, TRUE, -1);
  EnableWindow(Item(dialog, IDC_ADD), TRUE);
}

void RemoveSelectedEntries(HWND dialog) {
  HWND play = Item(dialog, IDC_PLAY_LIST);
  int selected[kSelectionRoom] = {};
  auto n = static_cast<int>(
      SendMessage(play, LB_GETSELITEMS, kSelectionRoom, reinterpret_cast<LPARAM>(selected)));
  for (int k = 0; k < n; ++k) {
    SendMessage(play, LB_DELETESTRING, static_cast<WPARAM>(selected[k] - k), 0);
  }
  SendMessage(play, LB_SETSEL, FALSE, -1);
  EnableWindow(Item(dialog, IDC_REMOVE), FALSE);
  SetFocus(Item(dialog, IDC_DISC_TITLE));
}

void ClearPlayList(HWND dialog) {
  SendDlgItemMessage(dialog, IDC_PLAY_LIST, LB_RESETCONTENT, 0, 0);
  EnableWindow(Item(dialog, IDC_REMOVE), FALSE);
}

void OpenTitleDialog(HWND dialog) {
  int selected[kSelectionRoom] = {};
  auto n = static_cast<int>(SendDlgItemMessage(dialog, IDC_TRACK_LIST, LB_GETSELITEMS,
                                               kSelectionRoom, reinterpret_cast<LPARAM>(selected)));
  DialogBoxParam(appInstance, "SETITLEBOX", dialog, titleProcInstance, n > 0 ? selected[0] : 0);
}

void AddLookupButton(HWND dialog) {
  const int column[] = {IDOK, IDCANCEL, IDC_PROGRAM_HELP};
  const int lookupTop = kColumnTop + kColumnPitch * 3;
  if (CreateDiscLookupButton(dialog, kLookupId, kColumnX, lookupTop, kColumnWidth,
                             kColumnButtonHeight) == 0) {
    return;
  }
  for (int i = 0; i < 3; ++i) {
    RECT place{kColumnX, kColumnTop + kColumnPitch * i, kColumnX + kColumnWidth,
               kColumnTop + kColumnPitch * i + kColumnButtonHeight};
    MapDialogRect(dialog, &place);
    MoveWindow(Item(dialog, column[i]), place.left, place.top, place.right - place.left,
               place.bottom - place.top, TRUE);
  }
}

// Titles found by a look-up replace what the dialog shows; nothing is stored before OK.
void ShowLookupResult(HWND dialog, LPARAM request) {
  static DISCLOOKUPRESULT result;
  if (FinishDiscLookup(dialog, request, &result) == FALSE) return;
  if (result.title[0] != '\0') {
    SetDlgItemText(dialog, IDC_DISC_TITLE, result.title);
    SendDlgItemMessage(dialog, IDC_DISC_TITLE, EM_SETSEL, 0, MAKELPARAM(0, -1));
  }
  const int count = static_cast<int>(result.trackCount) < programTrackCount
                        ? static_cast<int>(result.trackCount)
                        : programTrackCount;
  for (int k = 0; k < count; ++k) {
    if (result.tracks[k][0] != '\0') RenameTrack(dialog, k, result.tracks[k]);
  }
}

void ShowHelp(HWND dialog) {
  WinHelp(dialog, helpFile, HELP_CONTEXT, kProgramHelpContext);
  DrawMenuBar(dialog);
}

// The lists belong to the disc the dialog was filled from; once it is gone, or another disc has
// been read meanwhile, nothing of them may be stored.
bool SameDiscReady() {
  return PlayerState.discReady == 1 && PlayerState.discId == programDiscId &&
         PlayerState.trackCount == programTrackCount;
}

// The new play list is in programOrder: rebuild the shuffle and keep a playing track playing
// where it is, now governed by the new order; otherwise select its first entry.
void Reposition() {
  HWND main = MainWindow();
  const int length = PlayerState.programLength;
  const bool playing = PlayerState.isPlaying == 1;
  if (PlayerState.shuffle == 1) {
    int kept = playing ? Find(PlayerState.programOrder, length, PlayerState.currentTrack) : -1;
    BuildShuffleOrder(kept >= 0 ? kept : kNoKeptPosition);
  }
  if (playing) {
    const int i = Find(ActiveOrder(), length, PlayerState.currentTrack);
    if (i >= 0) {
      PlayerState.playIndex = static_cast<std::int16_t>(i);
      const DWORD position = QueryStatus(MCI_STATUS_POSITION);
      PlayFrom(main, MCI_TMSF_TRACK(position), MCI_TMSF_MINUTE(position), MCI_TMSF_SECOND(position),
               MCI_TMSF_FRAME(position));
      return;
    }
    PlayerState.playIndex = 0;
    PlayerState.currentTrack = static_cast<std::int16_t>(ActiveEntry(0));
    PlayFrom(main, PlayerState.currentTrack + 1, 0, 0, 1);
  } else {
    PlayerState.playIndex = 0;
    PlayerState.currentTrack = static_cast<std::int16_t>(ActiveEntry(0));
  }
  UpdateDisplay(main, PlayerState.currentTrack + 1,
                PlayerState.trackSeconds[PlayerState.currentTrack], 0, 0);
}

BOOL Close(HWND dialog) {
  CancelDiscLookup(dialog);
  PlayerState.currentTrack = static_cast<std::int16_t>(ActiveEntry(PlayerState.playIndex));
  ShowTrackTitle();
  programDialogOpen = 0;
  EndDialog(dialog, 0);
  return TRUE;
}

BOOL Store(HWND dialog) {
  if (!SameDiscReady()) return Close(dialog);
  char text[kDiscValueSize];
  GetDlgItemText(dialog, IDC_DISC_TITLE, text, sizeof text);
  WriteDiscTitle(text);
  HWND tracks = Item(dialog, IDC_TRACK_LIST);
  for (int n = 1; n <= programTrackCount; ++n) {
    ReadListEntry(tracks, n - 1, text, sizeof text);
    WriteTrackTitle(n, text);
  }
  WriteDiscIdentity();

  HWND play = Item(dialog, IDC_PLAY_LIST);
  const int entries = Count(play);
  if (entries <= 0) {
    Warn(dialog, IDS_LIST_EMPTY);
    return FALSE;
  }
  const int length = entries < kMaxTracks ? entries : kMaxTracks;
  for (int k = 0; k < length; ++k) {
    PlayerState.programOrder[k] =
        static_cast<std::int16_t>(SendMessage(play, LB_GETITEMDATA, static_cast<WPARAM>(k), 0));
  }
  PlayerState.programOrder[length] = -1;
  PlayerState.programLength = static_cast<std::int16_t>(length);
  if (StorePlayList(FormatPlayList())) Reposition();
  return Close(dialog);
}

BOOL Command(HWND dialog, int id, int code) {
  switch (id) {
    case IDC_TRACK_LIST:
      EnableForSelection(dialog, IDC_TRACK_LIST, IDC_ADD);
      TimeTrackListNotification(dialog, code);
      return FALSE;
    case IDC_PLAY_LIST:
      EnableForSelection(dialog, IDC_PLAY_LIST, IDC_REMOVE);
      return FALSE;
    case IDC_ADD:
      AddSelectedTracks(dialog);
      return FALSE;
    case IDC_SELECT_ALL:
      SelectAllTracks(dialog);
      return FALSE;
    case IDC_REMOVE:
      RemoveSelectedEntries(dialog);
      return FALSE;
    case IDC_CLEAR_ALL:
      ClearPlayList(dialog);
      return FALSE;
    case IDC_SET_TITLE:
      OpenTitleDialog(dialog);
      return FALSE;
    case IDC_PROGRAM_HELP:
      ShowHelp(dialog);
      return FALSE;
    case kLookupId:
      PressDiscLookup(dialog, PlayerState.deviceId);
      return FALSE;
    case IDOK:
      return Store(dialog);
    case IDCANCEL:
      return Close(dialog);
    default:
      return FALSE;
  }
}

}  // namespace

int ReadListEntry(HWND list, int index, char* text, int size) {
  text[0] = '\0';
  const auto length =
      static_cast<int>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0));
  if (length <= 0) return 0;
  std::string whole(static_cast<std::size_t>(length) + 1, '\0');
  if (SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index),
                  reinterpret_cast<LPARAM>(whole.data())) <= 0) {
    return 0;
  }
  return CopyText(text, size, whole.c_str());
}

BOOL PROGRAMDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      PlayerState.programDialog = dialog;
      programDialogOpen = 1;
      programDiscId = PlayerState.discId;
      programTrackCount = PlayerState.trackCount;
      Fill(dialog);
      AddLookupButton(dialog);
      SetFocus(Item(dialog, IDC_DISC_TITLE));
      return FALSE;
    case WM_COMMAND:
      return Command(dialog, static_cast<int>(wParam), HIWORD(lParam));
    case kHelpRequest:
      ShowHelp(dialog);
      return FALSE;
    case WM_DISCLOOKUP:
      ShowLookupResult(dialog, lParam);
      return FALSE;
    default:
      return FALSE;
  }
}

void RenameTrack(HWND dialog, int k, const char* text) {
  HWND tracks = Item(dialog, IDC_TRACK_LIST);
  HWND play = Item(dialog, IDC_PLAY_LIST);
  const auto entry = reinterpret_cast<LPARAM>(text);
  SendMessage(tracks, LB_DELETESTRING, static_cast<WPARAM>(k), 0);
  SendMessage(tracks, LB_INSERTSTRING, static_cast<WPARAM>(k), entry);
  const int entries = Count(play);
  for (int j = 0; j < entries; ++j) {
    const auto at = static_cast<WPARAM>(j);
    if (SendMessage(play, LB_GETITEMDATA, at, 0) != k) continue;
    SendMessage(play, LB_DELETESTRING, at, 0);
    SendMessage(play, LB_INSERTSTRING, at, entry);
    SendMessage(play, LB_SETITEMDATA, at, k);
  }
}
