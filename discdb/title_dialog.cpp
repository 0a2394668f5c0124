/*
 * Steps through the tracks of the open Program dialog and collects their titles in titleSlots.
 * Initialise fills the slots from that dialog's track list, typing goes into the slot of
 * titleTrack, and stepping changes which slot is shown. The lists behind the dialog stay untouched
 * until Done runs CopyBack; Cancel closes without it.
 */
#include "discdb/title_dialog.h"

#include "core/text.h"
#include "discdb/dialog_flags.h"
#include "discdb/program_dialog.h"
#include "resources/resource.h"
#include "shell/help_requests.h"

char titleSlots[kMaxTracks][kDiscValueSize] = {};
int titleTrack = 1;

namespace {

constexpr int kTitleHelpContext = 38;

// The tracks the dialog steps through: those of the Program dialog's track list, never more
// than the slots.
int TrackCount() {
  return programTrackCount < kMaxTracks ? programTrackCount : kMaxTracks;
}

char* Slot(int track) {
  return titleSlots[track - 1];
}

HWND ProgramList(int id) {
  return GetDlgItem(PlayerState.programDialog, id);
}

void ShowTrack(HWND dialog) {
  char number[8];
  FormatText(number, sizeof number, "%2d", titleTrack);
  SetDlgItemText(dialog, IDC_TITLE_NUMBER, number);
  SetDlgItemText(dialog, IDC_TITLE_EDIT, Slot(titleTrack));
  SendDlgItemMessage(dialog, IDC_TITLE_EDIT, EM_SETSEL, 0, MAKELPARAM(0, -1));
  SetFocus(GetDlgItem(dialog, IDC_TITLE_EDIT));
}

void Initialise(HWND dialog, LPARAM first) {
  titleDialogOpen = 1;
  PlayerState.titleDialog = dialog;
  HWND tracks = ProgramList(IDC_TRACK_LIST);
  char text[kDiscValueSize];
  for (int k = 0; k < TrackCount(); ++k) {
    if (ReadListEntry(tracks, k, text, sizeof text) > 0)
      CopyText(titleSlots[k], kDiscValueSize, text);
  }
  // The caller's index is 0-based and titleTrack 1-based: 4 shows track 5. An index outside the
  // list falls back to track 1.
  titleTrack = first >= 0 && first < TrackCount() ? static_cast<int>(first) + 1 : 1;
  ShowTrack(dialog);
}

// Every change the user makes goes into the slot at once, up to the typed-title limit.
void TakeTyping(HWND dialog) {
  HWND edit = GetDlgItem(dialog, IDC_TITLE_EDIT);
  // ShowTrack filling the edit control also leads here, but with the flag clear; without this test
  // a stored title longer than 39 bytes would be cut just by being shown.
  if (SendMessage(edit, EM_GETMODIFY, 0, 0) == 0) return;
  char typed[kTypedTitleLength + 1];
  GetWindowText(edit, typed, sizeof typed);
  CopyText(Slot(titleTrack), kDiscValueSize, typed);
  SendMessage(edit, EM_SETMODIFY, FALSE, 0);
}

void Step(HWND dialog, int delta) {
  titleTrack += delta;
  // Wraps at both ends: with 12 tracks, a step from 12 gives 13 and shows 1, a step back from 1
  // gives 0 and shows 12.
  if (titleTrack < 1) {
    titleTrack = TrackCount();
  } else if (titleTrack > TrackCount()) {
    titleTrack = 1;
  }
  ShowTrack(dialog);
}

void CopyBack() {
  for (int k = 0; k < TrackCount(); ++k) RenameTrack(PlayerState.programDialog, k, titleSlots[k]);
}

BOOL Close(HWND dialog) {
  titleDialogOpen = 0;
  EnableWindow(ProgramList(IDC_REMOVE), FALSE);
  EnableWindow(ProgramList(IDC_ADD), FALSE);
  EndDialog(dialog, 0);
  return TRUE;
}

void ShowHelp(HWND dialog) {
  WinHelp(dialog, helpFile, HELP_CONTEXT, kTitleHelpContext);
  DrawMenuBar(dialog);
}

BOOL Command(HWND dialog, int id) {
  switch (id) {
    case IDC_TITLE_EDIT:
      TakeTyping(dialog);
      return FALSE;
    case IDC_TITLE_PREV:
      Step(dialog, -1);
      return FALSE;
    case IDC_TITLE_NEXT:
    // IDOK steps on like Next; only Done and Cancel close the dialog.
    case IDOK:
      Step(dialog, 1);
      return FALSE;
    case IDC_TITLE_DONE:
      CopyBack();
      return Close(dialog);
    case IDCANCEL:
      return Close(dialog);
    case IDC_TITLE_HELP:
      ShowHelp(dialog);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

BOOL SETITLEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Initialise(dialog, lParam);
      // FALSE keeps the focus that ShowTrack has set; TRUE would let the system choose the
      // control.
      return FALSE;
    case WM_COMMAND:
      return Command(dialog, static_cast<int>(wParam));
    case kHelpRequest:
      ShowHelp(dialog);
      return FALSE;
    default:
      return FALSE;
  }
}
